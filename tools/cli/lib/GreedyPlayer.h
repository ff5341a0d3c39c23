#pragma once

#include <vector>

#include "tools/cli/lib/ReplayRun.h"

// A simple player for tests and benchmarks: taps the largest group, preferring colours a
// goal still needs; a lone special when nothing else can be blasted.
class GreedyPlayer {
public:
    // Records each tap in `taps` (when given), which must outlive the chooser.
    static ReplayRun::Chooser chooser(std::vector<ReplayOptions::Tap>* taps = nullptr);
};

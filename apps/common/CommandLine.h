#pragma once

#include <string>
#include <vector>

#include "apps/common/AppOptions.h"

// The desktop command line. A faulty argument never stops the game: it is reported (what,
// where, and what is done instead) and the rest is used.
class CommandLine {
public:
    static AppOptions parse(const std::vector<std::string>& args,
                            std::vector<std::string>* warnings);
    static std::string usage(const std::string& program);

    static constexpr int kMaxLevel = 100000;
    static constexpr int kMaxFrames = 100000;
    static constexpr int kMaxBooster = 5;
};

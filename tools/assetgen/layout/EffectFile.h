#pragma once

#include <string>

#include "tools/assetgen/core/Rng.h"
#include "tools/assetgen/layout/EffectKit.h"

namespace assetgen {

// An effect layout in the making: the file with its root and timeline, and the random
// stream its particles draw from. Effects play once from frame 0 and end with everything
// faded out, since the board removes them a little after their last frame.
struct EffectFile {
    LayoutFile file;
    Rng rng;

    EffectFile(const std::string& path, const std::string& comment);
    LNode& root() { return file.root; }
    Timeline& tl() { return file.timeline; }
};

// The usual parts of a blast, all around (0, 0) in effect units (a board cell is 81).
void addColourFlash(EffectFile& e, int colour, double size, int end);
void addRing(EffectFile& e, const std::string& name, int start, int end, double toScale);
void addSmoke(EffectFile& e, int count, double distance, int start, int end, int r = 255,
              int g = 255, int b = 255);
void addBits(EffectFile& e, const std::string& prefix, const std::string& frame, int count,
             double distance, int start, int end, double rise);
void addSparks(EffectFile& e, int count, double distance, int start, int end);

}  // namespace assetgen

#pragma once

#include <string>

class PlayProbe;

// What the probe sees, as lines of text a test driving the desktop window reads from the
// file named by --probe-file:
//   scene <name>             "title", "map", "loading", "play" or "-"
//   top <level>  coins <n>  moves <n>
//   ui <name> <x> <y>        every tappable thing on screen (PlayProbe::uiPoint), design points
//   cell <row> <col> <kind> <x> <y>   every cell of the running board
class ProbeReport {
public:
    // The map's levels named in the report.
    static constexpr int kMapLevels = 3;

    static std::string describe(const PlayProbe& probe);
};

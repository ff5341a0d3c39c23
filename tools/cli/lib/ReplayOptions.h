#pragma once

#include <string>
#include <vector>

// The command line of `jellomere-cli replay`, read into plain values.
struct ReplayOptions {
    struct Tap {
        int row;
        int col;
    };

    static constexpr const char* kDefaultLevels = "assets/level/levels.json";
    // Ten minutes of game time at 60 frames a second.
    static constexpr int kDefaultMaxFrames = 36000;

    int level = 0;
    std::string levelsFile = kDefaultLevels;
    unsigned seed = 1;
    std::vector<Tap> taps;
    int maxFrames = kDefaultMaxFrames;
    // The coins the player has when the play starts.
    static constexpr int kDefaultCoins = 50;
    int coins = kDefaultCoins;
    // Take the extra-moves offer with coins whenever they suffice; otherwise turn it down.
    bool buyMoves = false;

    // Reads the arguments after "replay". False with a message in `error` naming the
    // option (and, for a tap, its place in the list) when something cannot be used.
    bool parse(const std::vector<std::string>& args, std::string& error);

    // "r,c;r,c;..." with rows 0..9 and columns 0..8; spaces around the numbers and an
    // empty list are allowed.
    static bool parseTaps(const std::string& text, std::vector<Tap>& taps, std::string& error);
};

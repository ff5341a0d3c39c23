#pragma once

#include <string>
#include <vector>

// The command line of `jellomere-cli replay`, read into plain values.
struct ReplayOptions {
    struct Tap {
        int row;
        int col;
        // 1 to 5: the booster chosen on the bar for this tap; 0 for a plain tap.
        int booster = 0;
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
    static constexpr int kMaxBooster = 5;

    // Reads the arguments after "replay". False with a message in `error` naming the
    // option (and, for a tap, its place in the list) when something cannot be used.
    bool parse(const std::vector<std::string>& args, std::string& error);

    // "r,c;r,c;..." with rows 0..9 and columns 0..8; an entry "b@r,c" uses booster b
    // (1..5) on that cell. Spaces around the numbers and an empty list are allowed.
    static bool parseTaps(const std::string& text, std::vector<Tap>& taps, std::string& error);
};

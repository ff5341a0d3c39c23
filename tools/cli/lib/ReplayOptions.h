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
        // From a recording: the frame of the play (0 for the first) at which the finger
        // touched, whether or not the board was waiting then; -1 to wait for the board.
        int frame = -1;
        // From a recording: a touch the board took outside its cells.
        bool offBoard = false;
    };

    static constexpr const char* kDefaultLevels = "assets/level/levels.json";
    static constexpr int kFramesPerSecond = 60;
    // Ten minutes of game time.
    static constexpr int kDefaultMaxSeconds = 600;
    static constexpr int kDefaultMaxFrames = kDefaultMaxSeconds * kFramesPerSecond;

    int level = 0;
    std::string levelsFile = kDefaultLevels;
    // --levels was given (a recording names its own level file otherwise).
    bool levelsGiven = false;
    // Filled from a recording: the digest its level file had.
    std::string levelsDigest;
    // --recording FILE: the level, seed and taps (with their frames) come from a recording.
    std::string recordingFile;
    // Filled from a recording: the extra-moves offers its player took (-1: none recorded).
    int offersToTake = -1;
    unsigned seed = 1;
    std::vector<Tap> taps;
    int maxFrames = kDefaultMaxFrames;
    // The coins the player has when the play starts.
    static constexpr int kDefaultCoins = 50;
    int coins = kDefaultCoins;
    // Take the extra-moves offer with coins whenever they suffice; otherwise turn it down.
    bool buyMoves = false;
    static constexpr int kMaxBooster = 5;
    // --help: print the usage and nothing else.
    bool help = false;

    // Reads the arguments after "replay". False with a message in `error` naming the
    // option (and, for a tap, its place in the list) when something cannot be used.
    // Options take their value as the next argument or after "=". --tap and --taps may be
    // given several times and mixed: their taps are played in the order written.
    bool parse(const std::vector<std::string>& args, std::string& error);

    // "r,c;r,c;..." with rows 0..9 and columns 0..8; an entry "b@r,c" uses booster b
    // (1..5) on that cell. Spaces around the numbers, a ";" after the last entry and an
    // empty list are allowed. Appends to `taps`; `first` numbers the first entry in
    // messages.
    static bool parseTaps(const std::string& text, std::vector<Tap>& taps, std::string& error,
                          int first = 1);
    // One entry "r,c" or "b@r,c".
    static bool parseTap(const std::string& entry, Tap& tap, std::string& error, int index);
};

#pragma once

#include <cstdint>
#include <string>

// What the player or a designer asked for on the command line (desktop) or in the page
// address (web).
struct AppOptions {
    // Where the assets are; empty means the build's own asset folder.
    std::string assetsDir;
    // Opens this level straight in the play scene; 0 for the normal start.
    int level = 0;
    // Shows the engine demo (the renderer tests' known scene) instead of the game.
    bool demo = false;
    // Chooses this booster (1 to 5) on the booster bar when a play starts; 0 for none.
    int booster = 0;
    bool hasSeed = false;
    uint32_t seed = 0;
    // Renders `frames` frames, writes the last one to this PNG file and exits.
    std::string screenshotPath;
    // Shows this dialog (by class name) over the first play, to review how it looks.
    std::string dialog;
    int frames = 1;
    // For tests that drive the desktop window: keeps what the probe sees in this file.
    std::string probePath;
    bool help = false;
    // Plays the levels of this file (any path) instead of the shipped level file.
    std::string levelsFile;
    // Writes a recording of the first play to this file (see PlayRecording).
    std::string recordPath;
    // Shows this layout file alone instead of the game, playing `layoutClip` (all its
    // frames when empty) in a loop.
    std::string layoutFile;
    std::string layoutClip;
    // Draws the fall paths and the portal numbers over every board (--show-paths).
    bool showPaths = false;
    // Advertisements drawn by the ads simulator instead of being left out (--ads simulate,
    // ?ads=simulate).
    bool simulateAds = false;
};

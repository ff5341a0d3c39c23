#pragma once

// The demo draws only what it makes itself: a sprite sheet and a digits-only bitmap font,
// encoded as PNG and placed among the engine's in-memory files, so it loads through the
// same caches and parsers as the game's assets and runs with any asset folder.
namespace demo {

inline constexpr const char* kSheet = "demo/pieces.plist";
inline constexpr const char* kGreenFrame = "demo_green.png";
inline constexpr const char* kBlueFrame = "demo_blue.png";
inline constexpr const char* kBarFrame = "demo_bar.png";
inline constexpr const char* kDigitsFont = "demo/digits.fnt";

// Swaps red and blue; `u_gain` scales the result and is set by the demo to 1.
extern const char* const kSwapFragmentShader;
// Deliberately wrong GLSL: the renderer must log it and draw with the standard program.
extern const char* const kBrokenFragmentShader;

// Puts the files in place (once) and loads the sheet; false when something failed,
// after the engine logged why.
bool installDemoAssets();

}  // namespace demo

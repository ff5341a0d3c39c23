#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

// Where the engine demo puts things, in design points (768 x 1356, origin bottom-left).
// The screenshot and browser tests read the same numbers, so changing the demo means
// changing what they expect in one place.
namespace demo {

inline constexpr engine::Color3B kBackground{20, 24, 48};

// A plain colour layer.
inline constexpr engine::Rect kColorLayer{40, 1150, 200, 150};
inline constexpr engine::Color3B kColorLayerColor{230, 40, 40};

// The sheet built in memory: 32 x 32 pieces with a 3-pixel darker rim.
inline constexpr int kPieceSize = 32;
inline constexpr int kPieceRim = 3;
inline constexpr engine::Color3B kGreen{40, 200, 80};
inline constexpr engine::Color3B kBlue{40, 90, 230};
inline constexpr engine::Color3B kYellow{240, 210, 40};

// One big piece from the sheet, scaled 4 times.
inline constexpr engine::Vec2 kBigPieceCentre{384, 1225};
inline constexpr float kBigPieceScale = 4;

// The same blue piece through a fragment shader that swaps red and blue...
inline constexpr engine::Vec2 kShaderPieceCentre{560, 1225};
inline constexpr engine::Color3B kShaderPieceColor{230, 90, 40};
// ...and through one that does not compile, which must look like the plain piece.
inline constexpr engine::Vec2 kBrokenShaderPieceCentre{680, 1225};
inline constexpr float kSmallPieceScale = 3;

// A TrueType title on the background.
inline constexpr engine::Vec2 kTitleCentre{384, 1075};
inline constexpr float kTitleFontSize = 56;

// The board: 9 columns by 10 rows of 64-point cells, bottom-left corner here. Row 0 is
// the top row. Tapping a piece turns it from green to blue and back.
inline constexpr int kColumns = 9;
inline constexpr int kRows = 10;
inline constexpr float kCell = 64;
inline constexpr engine::Vec2 kBoardOrigin{96, 370};
inline engine::Vec2 cellCentre(int column, int row) {
    return {kBoardOrigin.x + (column + 0.5f) * kCell,
            kBoardOrigin.y + (kRows - 1 - row + 0.5f) * kCell};
}

// A loading bar at 50 %, filling from the left.
inline constexpr engine::Vec2 kBarCentre{384, 315};
inline constexpr float kBarScaleX = 12;
inline constexpr float kBarScaleY = 4;
inline constexpr float kBarWidth = 32 * kBarScaleX;
inline constexpr float kBarPercent = 50;

// A scroll view whose magenta content is taller than the view, and inside it a second
// scroll view with cyan content that pokes out of the first one's right edge.
inline constexpr engine::Rect kOuterView{80, 40, 300, 220};
inline constexpr float kOuterContentHeight = 600;
inline constexpr engine::Color3B kMagenta{200, 40, 200};
inline constexpr engine::Vec2 kInnerViewOrigin{200, 60};  // in the outer content
inline constexpr engine::Size kInnerViewSize{200, 100};
inline constexpr engine::Color3B kCyan{40, 220, 220};

// Taps so far, kept in the store under kTapsKey, in the bitmap font (5 x 7 dot digits in
// 6 x 8 cells). counterDot is the centre of one dot of a one-digit count, rows from the top.
inline constexpr const char* kTapsKey = "demo_taps";
inline constexpr engine::Vec2 kCounterCentre{600, 150};
inline constexpr float kCounterScale = 6;
inline engine::Vec2 counterDot(int column, int row) {
    return {kCounterCentre.x + (column + 0.5f - 3) * kCounterScale,
            kCounterCentre.y + (4 - row - 0.5f) * kCounterScale};
}

}  // namespace demo

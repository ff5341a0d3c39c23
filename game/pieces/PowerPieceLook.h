#pragma once

class CandySprite;

// How rubics, rockets and bombs look: their animated layout on a clear picture, slightly
// smaller than a cell, with the "blue_right" highlight lit when the special can combine.
class PowerPieceLook {
public:
    static constexpr const char* kHighlight = "blue_right";
    static constexpr float kScale = 0.9f;

    // Rebuilds the look of `piece`; `backed` lights the highlight.
    static void show(CandySprite& piece, bool backed);
};

#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

class Board;

// A designer's view of how pieces move on a board (desktop --show-paths): every fall path
// as a line from where new pieces enter above its top cell down to its lowest cell, with an
// arrow on each stretch pointing the way pieces fall, and each portal's exit and entrance
// labelled with the portal's number from the level file. A jump through a portal has no
// line; the two equal numbers show where it goes.
//
// It reads the board's own paths once, when it is made: they never change during a play.
// Ownership: the board's root node holds it as a child, like the board's other layers.
class FallPathOverlay : public engine::Node {
public:
    // Above every layer of the board.
    static constexpr int kZOrder = 20;
    static constexpr float kLineWidth = 6;
    static const engine::Color4B kLineColor;
    // The number labels stand on squares of this colour, so they read over any piece.
    static const engine::Color4B kLabelBackColor;
    static constexpr const char* kFont = "Font/fnt_commen.fnt";

    struct Segment {
        engine::Vec2 from;  // the upper end, in board coordinates
        engine::Vec2 to;    // where pieces fall to
    };

    // Adds an overlay for `board`'s paths over its pieces; null when the board has no root.
    static FallPathOverlay* attachTo(Board* board);
    static FallPathOverlay* create(const Board& board);

    const std::vector<Segment>& segments() const { return mSegments; }
    // How many portal numbers are drawn (one per portal cell).
    int labelCount() const { return mLabelCount; }

    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform) override;

private:
    bool initWithBoard(const Board& board);
    void addLabel(int number, engine::Vec2 at, float side);

    std::vector<Segment> mSegments;
    int mLabelCount = 0;
};

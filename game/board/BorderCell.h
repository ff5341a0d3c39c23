#pragma once

#include "engine/scene/Node.h"

namespace engine {
class SpriteFrame;
}

// The outline pieces of one playable cell: edges on the sides that face the outside and
// corner pieces where the outside meets the cell diagonally or on two sides. The values
// are 1 for an outside neighbour and 0 otherwise.
class BorderCell : public engine::Node {
public:
    static constexpr const char* kSheet = "images/plist/10001.plist";

    // The pictures of the outline pieces, null where the sheet has none. A board has a
    // border cell for every playable cell, all drawn from the same few frames: it looks them
    // up once. The frames are the sprite-frame cache's; the sprites made from them hold
    // their own references.
    struct Frames {
        static constexpr int kCount = 14;
        engine::SpriteFrame* frame[kCount] = {};
    };
    // Loads the sheet (the cache reads it once) and looks every frame up.
    static Frames lookUpFrames();

    // Neighbour values in the order up-left, up, up-right, right, down-right, down,
    // down-left, left.
    static BorderCell* create(int upLeft, int up, int upRight, int right, int downRight, int down,
                              int downLeft, int left);
    // The same with frames looked up already.
    static BorderCell* create(int upLeft, int up, int upRight, int right, int downRight, int down,
                              int downLeft, int left, const Frames& frames);

    BorderCell();
    // The three flags are kept for the call shape and are always false.
    bool initWithBorderInfo(int upLeft, int up, int upRight, int right, int downRight, int down,
                            int downLeft, int left, bool flag1, bool flag2, bool flag3);
    // The value of the neighbour in direction (dx, dy), dy = +1 meaning up; 0 for anything
    // that is not one of the eight neighbours.
    int getNeiborValue(int dx, int dy) const;

    int mUpLeft = 0;
    int mUp = 0;
    int mUpRight = 0;
    int mRight = 0;
    int mDownRight = 0;
    int mDown = 0;
    int mDownLeft = 0;
    int mLeft = 0;

private:
    void addEdges(const Frames& frames);
    void addCorner(int corner, const Frames& frames);
    // A sprite of `frame` (an empty one for null) added to this node.
    engine::Node* addPiece(engine::SpriteFrame* frame, const engine::Vec2& anchor,
                           const engine::Vec2& position);
};

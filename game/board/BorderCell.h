#pragma once

#include "engine/scene/Node.h"

// The outline pieces of one playable cell: edges on the sides that face the outside and
// corner pieces where the outside meets the cell diagonally or on two sides. The values
// are 1 for an outside neighbour and 0 otherwise.
class BorderCell : public engine::Node {
public:
    static constexpr const char* kSheet = "images/plist/10001.plist";

    // Neighbour values in the order up-left, up, up-right, right, down-right, down,
    // down-left, left.
    static BorderCell* create(int upLeft, int up, int upRight, int right, int downRight, int down,
                              int downLeft, int left);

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
    void addEdges();
    void addCorner(int corner);
    // A sprite of `frame` (an empty one when the frame is unknown) added to this node.
    engine::Node* addPiece(const char* frame, const engine::Vec2& anchor,
                           const engine::Vec2& position);
};

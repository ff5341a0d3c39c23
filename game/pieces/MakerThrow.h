#pragma once

#include <functional>

#include "game/level/CandyAndTargetID.h"

class CandySprite;
class Cell;

namespace engine {
class Node;
}

// What the three makers share when they are hit: they stay (a maker never dies), pick a
// cell for their product, and throw the product there in one hop. The maker's own class
// says what the product does when it lands.
class MakerThrow {
public:
    static constexpr float kJumpHeight = 40;
    static constexpr float kPaperJumpDuration = 0.3f;
    static constexpr float kPieceJumpDuration = 0.5f;

    // The maker takes the hit and stays; returns the cell its product goes to, or null when
    // nothing is to be thrown. A product that lands on a piece needs a live piece there.
    static Cell* takeHit(CandySprite& maker, CandyAndTargetID product, bool landsOnPiece);
    // The piece standing on `target` is given up for the product on its way: nothing else
    // may use it any more, and area effects pass over the cell until the product lands.
    static void claim(Cell& target);
    // `product`, already on its layer at the maker's position, hops to `target` and then
    // `landed` runs.
    static void launch(CandySprite& product, const Cell& target, float duration,
                       std::function<void()> landed);
    // Moves `piece` to `layer` without stopping what it is doing.
    static void moveToLayer(CandySprite& piece, engine::Node* layer);
    // The product has landed on `target` and takes the place of the piece it replaces: that
    // piece goes without dying and without counting for any goal.
    static void replacePiece(CandySprite& product, Cell& target);
};

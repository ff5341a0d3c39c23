#pragma once

#include <string>
#include <vector>

#include "tests/game/pieces/FakeGoalTracker.h"
#include "tests/game/pieces/PieceFixture.h"

// Boards of any size for the obstacles, makers and collectables, and small helpers to look
// at what their rules leave on the board.
class BlockerFixture : public PieceFixture {
protected:
    using Grid = std::vector<std::vector<int>>;

    // A `rows` x `cols` board of the piece values given row by row (0: a colour drawn from
    // colours 1-3) on the cell values given (default: every cell playable).
    Board* makeLevel(int rows, int cols, const Grid& candies, const Grid& cells = {}) {
        std::string level = "{\"Height\":" + std::to_string(rows) +
                            ",\"Width\":" + std::to_string(cols) + ",\"movecount\":12,\"color\":7,";
        level += "\"cells\":" + leveltext::grid(cells) + ",\"candies\":" + leveltext::grid(candies);
        level += ",\"scores\":[500,1000,1500],\"targets\":" + leveltext::targets({{1, 10}}) + "}";
        return makeBoard(level);
    }

    CandySprite* at(int row, int col) { return mBoard->mCells[row][col].mCandy; }
    Cell& cell(int row, int col) { return mBoard->mCells[row][col]; }

    // Children of `layer` whose name is `name` (effects made from our in-memory layouts
    // carry their file's name).
    static int countNamed(engine::Node* layer, const std::string& name) {
        int n = 0;
        for (engine::Node* child : layer->getChildren()) {
            n += child->getName() == name ? 1 : 0;
        }
        return n;
    }

    // Children of `layer` that are pieces of `kind`.
    static std::vector<CandySprite*> piecesOn(engine::Node* layer, int kind) {
        std::vector<CandySprite*> found;
        for (engine::Node* child : layer->getChildren()) {
            auto* piece = dynamic_cast<CandySprite*>(child);
            if (piece != nullptr && piece->mType == kind) {
                found.push_back(piece);
            }
        }
        return found;
    }
};

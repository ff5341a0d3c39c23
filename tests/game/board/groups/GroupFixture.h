#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "game/board/Board.h"
#include "game/board/List.h"
#include "game/level/Level.h"

namespace engine {
class Scene;
}

namespace groupstest {

using Grid = std::vector<std::vector<int>>;
using Place = std::pair<int, int>;

// Piece values of the level file: a lock on top of the piece, and the cell value of a
// cell that does not exist.
constexpr int kLocked = 10000;
constexpr int kVoid = 1;

// A board built from a tiny inline level whose every cell names its piece, so that nothing
// is drawn at random. The director, layouts and log are fresh for every test.
class GroupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // `pieces` row by row from the top; the board is as large as the grid. Cells listed in
    // `voids` do not exist.
    Board* build(const Grid& pieces, const std::vector<Place>& voids = {});
    // The group a tap on (row, col) collects: the tapped piece, then what the search adds.
    List<CandySprite*> groupFrom(int row, int col);
    // Where each piece of the group stands, in group order.
    std::vector<Place> places(const List<CandySprite*>& group) const;
    // Takes the piece off (row, col) as a fall would, leaving the cell empty.
    void empty(int row, int col);

    std::unique_ptr<Level> mLevel;
    engine::RefPtr<Board> mBoard;
    engine::Scene* mScene = nullptr;
    std::vector<std::string> mLog;

private:
    engine::LogSink mPreviousSink;
};

}  // namespace groupstest

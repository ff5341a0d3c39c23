/*
 * Turns small grids of piece numbers into a live board and reads piece groups back as cell
 * positions. The grids become level JSON, the JSON becomes a Level, and a Board made from it joins
 * the scene that SetUp started. Tests call build first, since groupFrom, places and empty use
 * mBoard without a null check.
 */
#include "tests/game/board/groups/GroupFixture.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace groupstest {

namespace {

// Pads the grid with 0 up to the full Level::kRows by Level::kCols, so {{1, 2}} gives a first row
// of 1, 2, 0 and so on. Values beyond that size are dropped silently.
std::string gridJson(const Grid& rows) {
    std::string out = "[";
    for (int r = 0; r < Level::kRows; ++r) {
        out += r ? ",[" : "[";
        for (int c = 0; c < Level::kCols; ++c) {
            const bool given =
                r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size());
            out += (c ? "," : "") + std::to_string(given ? rows[r][c] : 0);
        }
        out += "]";
    }
    return out + "]";
}

}  // namespace

void GroupTest::SetUp() {
    // The sink captures this, so TearDown has to put the previous one back before the fixture is
    // destroyed.
    mPreviousSink = engine::setLogSink([this](const std::string& line) { mLog.push_back(line); });
    engine::Director::reset();
    engine::LayoutReader::purgeCache();
    mScene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(mScene);
    engine::Director::getInstance()->mainLoop(1.0f / 60);
}

void GroupTest::TearDown() {
    if (mBoard) {
        mBoard->removeFromParent();
        mBoard.reset();
    }
    engine::Director::reset();
    engine::AutoreleasePool::getInstance().clear();
    // The level goes after the board reference, the director and the pool, so objects released by
    // those steps are destroyed while it still exists.
    mLevel.reset();
    engine::setLogSink(mPreviousSink);
}

Board* GroupTest::build(const Grid& pieces, const std::vector<Place>& voids) {
    if (mBoard) {
        mBoard->removeFromParent();
        mBoard.reset();
    }
    const int height = static_cast<int>(pieces.size());
    int width = 0;
    for (const auto& row : pieces) {
        // The longest row sets the width; shorter rows reach the level padded with 0.
        width = std::max(width, static_cast<int>(row.size()));
    }
    Grid cells(height, std::vector<int>(width, 0));
    for (const Place& p : voids) {
        cells[p.first][p.second] = kVoid;
    }
    const std::string json =
        "{\"Height\":" + std::to_string(height) + ",\"Width\":" + std::to_string(width) +
        ",\"movecount\":20,\"color\":63,\"cells\":" + gridJson(cells) +
        ",\"candies\":" + gridJson(pieces) + ",\"scores\":[100,200,300],\"targets\":[]}";
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    EXPECT_FALSE(doc.HasParseError());
    mLevel = std::make_unique<Level>();
    EXPECT_TRUE(mLevel->init(1, doc));

    auto* board = new Board();
    mBoard = board;
    // Drops the reference that came with new; mBoard holds its own, which keeps the board alive
    // from here.
    board->release();
    EXPECT_TRUE(board->initWithLevel(mLevel.get()));
    mScene->addChild(board);
    return board;
}

List<CandySprite*> GroupTest::groupFrom(int row, int col) {
    List<CandySprite*> group(Board::kRows * Board::kCols);
    std::fill(std::begin(mBoard->CheckPath), std::end(mBoard->CheckPath), 0);
    // The start is marked and added by hand, so the tapped piece comes first in the group and the
    // search does not add it again.
    mBoard->CheckPath[row * Board::kCols + col] = 1;
    group.add(mBoard->mCells[row][col].mCandy);
    mBoard->findSamePath(row, col, group);
    return group;
}

std::vector<Place> GroupTest::places(const List<CandySprite*>& group) const {
    std::vector<Place> out;
    for (CandySprite* piece : group) {
        // A null piece, or one that stands on no cell, is reported as (-1, -1).
        Place where{-1, -1};
        for (int r = 0; r < mBoard->mRows; ++r) {
            for (int c = 0; c < mBoard->mCols; ++c) {
                if (piece != nullptr && mBoard->mCells[r][c].mCandy == piece) {
                    where = {r, c};
                }
            }
        }
        out.push_back(where);
    }
    return out;
}

void GroupTest::empty(int row, int col) {
    Cell& cell = mBoard->mCells[row][col];
    cell.mCandy = nullptr;
    cell.mCandyType = CandyNone;
}

}  // namespace groupstest

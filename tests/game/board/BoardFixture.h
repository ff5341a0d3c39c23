#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "game/board/Board.h"
#include "game/level/Level.h"

namespace boardtest {

using Grid = std::vector<std::vector<int>>;

// A level of `height` x `width` from rows of cell values and piece values (row 0 at the
// top; missing entries are 0). Colour mask 1 allows only red, so random fills are
// predictable.
std::string levelJson(int height, int width, const Grid& cells, const Grid& candies,
                      int colorMask = 1, const std::string& targets = "[]");
std::unique_ptr<Level> makeLevel(int height, int width, const Grid& cells = {},
                                 const Grid& candies = {}, int colorMask = 1);

// A tiny board-effect layout: the file's root holds "root", and the timeline has a short
// "normal" clip.
extern const char* const kBoardLayout;

// Every test gets a fresh director with a running scene, the asset folders on the search
// paths, the sprite sheets loaded, and the board layout in memory. Log lines are kept.
class BoardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    void SetUp() override;
    void TearDown() override;

    // A new board in the running scene, set up from `level`, with its frame step off; null
    // when set-up refused.
    Board* build(Level& level);
    // Takes the board off the scene and lets it go.
    void destroyBoard();
    void frames(int n, float dt = 1.0f / 60);
    bool logged(const std::string& part) const;

    engine::Scene* mScene = nullptr;
    engine::RefPtr<Board> mBoard;
    std::vector<std::string> mLog;

private:
    static std::vector<std::string> sLoadedSheets;
    std::vector<std::string> mSavedSearchPaths;
};

}  // namespace boardtest

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/board/Board.h"
#include "game/hud/TargetBar.h"
#include "game/level/Level.h"

namespace engine {
class Scene;
}
class CandySprite;

namespace explodetest {

// Rows of piece kinds (row 0 at the top); cells without an entry get red pieces (kind 1).
using Grid = std::vector<std::vector<int>>;
using Place = std::pair<int, int>;

// A score label as it first appeared on the board's top effect layer.
struct LabelShown {
    std::string text;
    engine::Vec2 position;
    engine::Color3B color;
    float time = 0;
};

// A board in a running scene, with a goal panel for its score and goals, and a frame step
// that only does what the turn cycle does for the explosion queue: count the delays down
// and explode what is due, once per frame of 1/60 s. Gravity never runs, so what a blast
// leaves stays as it is. Labels and sounds are recorded as they happen.
class ExplodeTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override;
    void TearDown() override;
    // The generated art and layouts instead of the in-memory board layout: effects, lines
    // and the board's animations are then the real ones. Call before build.
    void useShippedAssets();
    // A fresh start inside one test, for tables of cases that each need their own board.
    void restart();

    // A `height` x `width` board; `cells` holds raw cell values (locks, voids), `targets`
    // the level's goals as (kind, count).
    Board* build(int height, int width, const Grid& candies, const Grid& cells = {},
                 const std::vector<std::pair<int, int>>& targets = {});

    CandySprite* at(int row, int col) const;
    Cell& cell(int row, int col) const;
    int kindAt(int row, int col) const;
    // Queues the pieces at `places` as the group a tap on the first one built.
    CandyList* tap(const std::vector<Place>& places);
    // A group as `places` lists it, not queued.
    std::unique_ptr<CandyList> group(const std::vector<Place>& places, ExplosionReason reason,
                                     float delay);

    void frames(int n);
    // Runs frames until `seconds` more of game time have passed.
    void run(float seconds);
    float now() const { return mTime; }

    int score() const;
    std::vector<std::string> labelTexts() const;
    std::vector<std::string> sounds() const;
    bool queueHasDoneGroup() const;

    engine::Scene* mScene = nullptr;
    engine::RefPtr<Board> mBoard;
    engine::RefPtr<TargetBar> mBar;
    std::unique_ptr<Level> mLevel;
    std::vector<LabelShown> mLabels;
    std::vector<std::string> mLog;

private:
    void recordLabels();

    std::vector<std::string> mSavedSearchPaths;
    bool mPathsSaved = false;
    std::vector<std::string> mMemoryFiles;
    std::vector<std::string> mSheets;
    std::vector<engine::Node*> mLabelsOnLayer;
    std::vector<std::string> mLabelTextsOnLayer;
    float mTime = 0;
};

}  // namespace explodetest

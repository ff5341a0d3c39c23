#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/resources/SpriteFrame.h"
#include "game/level/Level.h"

namespace engine {
class Scene;
}

namespace hudtest {

// Layout files written to docs/layout-format.md with the node names the goal panel looks up.
// Positions are chosen so that every derived place is a round number.
extern const char* const kTargetBarLayout;
extern const char* const kTargetNodeLayout;
extern const char* const kStarEffectLayout;

// Width of the score bar picture, and where the placeholder bar stands on the panel.
constexpr int kScoreBarWidth = 420;
constexpr float kScoreBarX = 400;
// Panel "ui_table" at (384, 1256) with size 768 x 200 and "TargetBox" at (384, 120): the
// panel's position less half its size, plus the box's position.
const engine::Vec2 kGoalOrigin(384, 1276);

// A running scene on a fresh director, only in-memory files on the search path (so that the
// built asset folder cannot change what a test sees), the layouts above and the sprite
// frames the panel and its icons ask for. Everything is undone afterwards.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void frames(int n, float dt = 1.0f / 60);
    void addLayout(const std::string& name, const std::string& json);
    void removeLayout(const std::string& name);
    // A w x h opaque frame in the sprite-frame cache.
    void addFrame(const std::string& name, int w, int h);

    // A level record with the given goals (kind, count), moves and star thresholds.
    static void setUpLevel(Level& level, const std::vector<LevelTarget>& goals, int moves, int s1,
                           int s2, int s3);

    engine::Scene* mScene = nullptr;
    // What the code under test logged (missing fonts of the fixture layouts included).
    std::vector<std::string> mLog;

private:
    engine::LogSink mPreviousSink;
    std::vector<std::string> mSavedSearchPaths;
    std::vector<std::string> mFiles;
    // Frames the fixture replaced, put back afterwards (other suites load the real sheets
    // once per process).
    std::vector<std::pair<std::string, engine::RefPtr<engine::SpriteFrame>>> mFrames;
};

}  // namespace hudtest

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/KeyCode.h"
#include "game/level/Level.h"
#include "tests/game/shell/FakeWallClock.h"

namespace engine {
class Node;
class RecordingAudioBackend;
class Scene;
}  // namespace engine

namespace dialogtest {

// What the dialogs asked of the Java part, and what it answers: the availability queries
// answer what the test sets.
struct BridgeRecord {
    bool rewardVideoReady = false;
    bool interstitialReady = false;
    bool nativeAdsReady = false;
    bool bigBanner = false;
    std::vector<std::string> calls;  // "method" or "method:arg"
    int count(const std::string& call) const;
};

// A running scene on a design-sized screen with the generated layouts and sprite sheets,
// a fresh settings store under a clock the test moves, the recording audio backend and a
// bridge that answers as the test says. Behind everything stands a catcher that records
// the touches and keys that reach the scene.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void frames(int n, float dt = 1.0f / 60);
    // Enough frames for any slide in or out to end.
    void settle() { frames(20); }
    // A tap at a point of the screen, in design points.
    void tapAt(const engine::Vec2& point);
    // A tap at the centre of a node.
    void tap(engine::Node* node);
    void pressBack();
    static engine::Vec2 centreOf(engine::Node* node);

    // A level record with the given goals; `left` gives the counts still to collect (the
    // goals' own counts when empty).
    static void setUpLevel(Level& level, int number, const std::vector<LevelTarget>& goals,
                           const std::vector<int>& left = {});

    engine::Scene* mScene = nullptr;
    std::shared_ptr<BridgeRecord> mBridge;
    engine::RecordingAudioBackend* mAudio = nullptr;
    FakeWallClock mClock;
    int mTouchesBehind = 0;
    int mKeysBehind = 0;
    std::vector<std::string> mLog;

private:
    std::string mSavedRoot;
    std::vector<std::string> mSavedPaths;
};

}  // namespace dialogtest

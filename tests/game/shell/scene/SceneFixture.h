#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/shell/GamePlayScene.h"
#include "tests/game/board/turn/TurnFixture.h"
#include "tests/game/shell/FakeWallClock.h"

namespace scenetest {

using turntest::LevelPlan;
using turntest::noMoves;

// One call into the Java part, with the frame it came in.
struct BridgeCall {
    uint64_t frame;
    std::string method;
    float delay;  // for the delayed calls, else 0
    int value;    // the int argument, else 0
};

// A play in the real play scene with the generated layouts and sprite sheets, a fresh
// progress store, and a Java part that records what it was asked and has no
// advertisement loaded. The harness leaves the extra-moves offer to the test.
class SceneTest : public turntest::TurnTest {
protected:
    void SetUp() override;
    void TearDown() override;

    GamePlayScene* scene() const { return GamePlayScene::getInstance(); }
    // A plan with one pair at (0, 4) and (1, 4), on no other group.
    static LevelPlan pairLevel(int moves = 20);
    // Taps cells in reading order until one spends a move; false when none does.
    bool spendMove();
    void pressBack();
    // A tap at the centre of a node, on the screen.
    void tapNode(engine::Node* node);
    // Calls of `method` recorded so far.
    std::vector<BridgeCall> calls(const std::string& method) const;
    std::shared_ptr<std::vector<BridgeCall>> mCalls;
    FakeWallClock mClock;
    GamePlayScene::Exit mExit = GamePlayScene::Exit::None;
    float mExitFade = 0;

private:
    std::string mSavedRoot;
};

}  // namespace scenetest

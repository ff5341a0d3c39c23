/*
 * Checks how timelines stored in layouts play: clips, values between keys, callbacks, and the
 * matching of tracks to nodes by path. The fixture reads one JSON layout twice, as a node tree and
 * as a timeline, and the two are joined only when a test calls runAction. From then on frames(n)
 * steps the game, after which the tests read the timeline's current frame and the properties it
 * wrote to the nodes. The first step after a play from outside the timeline shows the start frame
 * without advancing, so reaching frame 10 from frame 0 takes eleven steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Scene.h"
#include "tests/engine/content/layout/LayoutTestSupport.h"

using engine::ActionTimeline;
using engine::LayoutReader;
using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {

// Frame numbers are chosen so that one game frame (1/60 s) is one timeline frame.
const char* kAnimated = R"({
  "version": 1,
  "root": { "type": "Node", "name": "root", "children": [
    { "type": "Sprite", "name": "star" },
    { "type": "Node", "name": "holder", "children": [ { "type": "Node", "name": "dot" } ] }
  ] },
  "timeline": {
    "fps": 60,
    "duration": 30,
    "clips": [ { "name": "stand", "start": 0, "end": 10 },
               { "name": "loop", "start": 20, "end": 23 },
               { "name": "still", "start": 25, "end": 25 } ],
    "tracks": [
      { "node": "star", "property": "position",
        "keys": [ { "frame": 0, "value": [0, 0] },
                  { "frame": 10, "value": [100, 50], "ease": "sineIn" },
                  { "frame": 20, "value": [200, 50] } ] },
      { "node": "star", "property": "visible",
        "keys": [ { "frame": 0, "value": true }, { "frame": 5, "value": false } ] },
      { "node": "holder/dot", "property": "opacity",
        "keys": [ { "frame": 20, "value": 0 }, { "frame": 23, "value": 255 } ] },
      { "node": "", "property": "rotation",
        "keys": [ { "frame": 0, "value": 0 }, { "frame": 30, "value": 90 } ] }
    ]
  }
})";

// Holds the loaded tree and its timeline unjoined, so that each test decides whether to run, seek
// or play first.
class ActionTimelineTest : public jmtest::LayoutTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, since the layout and the scene used below come
        // from it.
        LayoutTest::SetUp();
        const std::string file = addLayout("anim.csb", kAnimated);
        mRoot = LayoutReader::createNode(file);
        // A fatal failure in SetUp keeps the test body from running with null pointers.
        ASSERT_NE(mRoot, nullptr);
        mScene->addChild(mRoot);
        mTimeline = LayoutReader::createTimeline(file);
        ASSERT_NE(mTimeline, nullptr);
        mStar = mRoot->getChildByName("star");
        // The same route as the track path "holder/dot", which is relative to the node the
        // timeline runs on.
        mDot = mRoot->getChildByName("holder")->getChildByName("dot");
    }

    // These are plain pointers. Tests that take the timeline or a node off its owner hold a RefPtr
    // to it first.
    Node* mRoot = nullptr;
    ActionTimeline* mTimeline = nullptr;
    Node* mStar = nullptr;
    Node* mDot = nullptr;
};

TEST_F(ActionTimelineTest, AClipPlayedOnceCallsItsEndOnceAndStopsOnItsLastFrame) {
    mRoot->runAction(mTimeline);
    int ends = 0;
    int lastFrames = 0;
    mTimeline->setAnimationEndCallFunc("stand", [&] { ++ends; });
    mTimeline->setLastFrameCallFunc([&] { ++lastFrames; });
    ASSERT_TRUE(mTimeline->play("stand", false));
    EXPECT_EQ(mTimeline->getCurrentFrame(), 0);
    EXPECT_EQ(mStar->getPosition(), Vec2(0, 0));

    // The frame the play starts in shows frame 0; each later one advances a frame.
    frames(1);
    EXPECT_EQ(mTimeline->getCurrentFrame(), 0);
    frames(5);
    EXPECT_EQ(mTimeline->getCurrentFrame(), 5);
    // Halfway from (0, 0) to (100, 50). The stretch is linear because an ease shapes the stretch
    // after its key, and sineIn sits on the key at frame 10.
    EXPECT_EQ(mStar->getPosition(), Vec2(50, 25));
    // A held value switches on the very frame of its key, here frame 5.
    EXPECT_FALSE(mStar->isVisible());
    frames(4);
    // Ten steps have passed but the first did not advance, so the clip is at frame 9 and the next
    // step ends it.
    EXPECT_EQ(ends, 0);
    frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(mTimeline->getCurrentFrame(), 10);
    EXPECT_FALSE(mTimeline->isPlaying());
    EXPECT_EQ(mStar->getPosition(), Vec2(100, 50));

    // Further steps must neither repeat the callbacks nor move on into the frames behind the clip.
    frames(30);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(mTimeline->getCurrentFrame(), 10);
    // The timeline stays on its node, ready for the next play.
    EXPECT_EQ(mRoot->getNumberOfRunningActions(), 1u);
    mTimeline->resume();
    frames(2);
    EXPECT_EQ(ends, 1) << "resuming a finished play once does not end it again";
}

TEST_F(ActionTimelineTest, ALoopingClipKeepsGoingAndReportsEachPass) {
    mRoot->runAction(mTimeline);
    int ends = 0;
    int lastFrames = 0;
    mTimeline->setAnimationEndCallFunc("loop", [&] { ++ends; });
    mTimeline->setLastFrameCallFunc([&] { ++lastFrames; });
    mTimeline->play("loop", true);
    frames(1);
    std::vector<int> seen;
    for (int i = 0; i < 9; ++i) {
        frames(1);
        seen.push_back(mTimeline->getCurrentFrame());
    }
    // Both ends belong to the clip, so one pass from 20 to 23 lasts four frames. The nine samples
    // reach 23 twice, which gives two last-frame calls.
    EXPECT_EQ(seen, (std::vector<int>{21, 22, 23, 20, 21, 22, 23, 20, 21}));
    EXPECT_EQ(lastFrames, 2);
    // A clip's end callback is not called while it loops; only the last-frame callback reports the
    // passes.
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(mTimeline->isPlaying());
    // The loop stands at frame 21, a third of the way from opacity 0 at 20 to 255 at 23.
    EXPECT_EQ(mDot->getOpacity(), 85);
}

TEST_F(ActionTimelineTest, ValuesFollowTheEaseAndHoldOutsideTheKeys) {
    mRoot->runAction(mTimeline);
    // Between frames 10 and 20 the sine-in curve gives 1 - cos(pi / 4) at the middle.
    mTimeline->gotoFrameAndPause(15);
    const float eased = 1 - std::cos(3.14159265f / 4);
    // The eased share is about 0.293, so x is about 129.3 where a linear move would give 150.
    EXPECT_NEAR(mStar->getPositionX(), 100 + 100 * eased, 1e-3);
    EXPECT_FALSE(mTimeline->isPlaying());
    // Before its first key (frame 20) the dot's track holds the first value...
    EXPECT_EQ(mDot->getOpacity(), 0);
    // ...and after the last key it holds the last one.
    mTimeline->gotoFrameAndPause(28);
    EXPECT_EQ(mStar->getPosition(), Vec2(200, 50));
    EXPECT_EQ(mDot->getOpacity(), 255);
    // Rotation runs from 0 to 90 over 30 frames, so frame 28 gives 28 / 30 * 90 = 84.
    EXPECT_FLOAT_EQ(mRoot->getRotation(), 84);
    // Pausing means standing still.
    frames(5);
    EXPECT_EQ(mTimeline->getCurrentFrame(), 28);
    // Held properties take the key at or before the frame, whatever came before.
    mTimeline->gotoFrameAndPause(4);
    EXPECT_TRUE(mStar->isVisible());
    mTimeline->gotoFrameAndPause(5);
    EXPECT_FALSE(mStar->isVisible());
}

TEST_F(ActionTimelineTest, AStartedTimelineAppliesItsFrameAtOnce) {
    mStar->setPosition(Vec2(-1, -1));
    // Without a target the seek only stores the frame; runAction then applies it without waiting
    // for a step.
    mTimeline->gotoFrameAndPause(10);
    EXPECT_EQ(mStar->getPosition(), Vec2(-1, -1)) << "nothing to apply to before it runs";
    mRoot->runAction(mTimeline);
    EXPECT_EQ(mStar->getPosition(), Vec2(100, 50));
}

TEST_F(ActionTimelineTest, AnEndCallbackCanStartTheNextClip) {
    mRoot->runAction(mTimeline);
    mTimeline->setAnimationEndCallFunc("stand", [this] { mTimeline->play("loop", true); });
    mTimeline->play("stand", false);
    // One step shows frame 0 and ten more reach frame 10, where the callback starts the loop. Its
    // first frame is applied within that same step, hence the position of the key at 20.
    frames(11);
    EXPECT_EQ(mTimeline->getCurrentFrame(), 20);
    EXPECT_TRUE(mTimeline->isPlaying());
    EXPECT_EQ(mStar->getPosition(), Vec2(200, 50));
    // Since frame 20 was already shown in the step of the callback, this step advances at once
    // instead of showing the start frame again.
    frames(1);
    EXPECT_EQ(mTimeline->getCurrentFrame(), 21);
}

TEST_F(ActionTimelineTest, AnEndCallbackMayRemoveTheNode) {
    // Removing the node from inside the callback also lets go of its action, so this reference
    // keeps the timeline alive for the check of its target.
    RefPtr<ActionTimeline> timeline(mTimeline);
    mRoot->runAction(mTimeline);
    bool ended = false;
    mTimeline->setAnimationEndCallFunc("stand", [&] {
        ended = true;
        mRoot->removeFromParent();
    });
    mTimeline->play("stand", false);
    // The clip ends on the eleventh step; the twelfth shows that stepping goes on without the
    // removed node.
    frames(12);
    EXPECT_TRUE(ended);
    EXPECT_EQ(mScene->getChildrenCount(), 0u);
    EXPECT_EQ(timeline->getTarget(), nullptr);
}

TEST_F(ActionTimelineTest, AOneFrameClipEndsAtTheNextFrame) {
    mRoot->runAction(mTimeline);
    int ends = 0;
    // The clip starts and ends on frame 25, so it has no frame to advance to. The first step shows
    // it and the second reports the end.
    mTimeline->setAnimationEndCallFunc("still", [&] { ++ends; });
    mTimeline->play("still", false);
    EXPECT_EQ(ends, 0) << "never from inside play";
    frames(1);
    EXPECT_EQ(ends, 0);
    frames(1);
    EXPECT_EQ(ends, 1);
    frames(3);
    EXPECT_EQ(ends, 1);
}

TEST_F(ActionTimelineTest, AGameFrameLongerThanATimelineFrameJumpsButStillReports) {
    mRoot->runAction(mTimeline);
    int lastFrames = 0;
    int ends = 0;
    mTimeline->setLastFrameCallFunc([&] { ++lastFrames; });
    mTimeline->setAnimationEndCallFunc("stand", [&] { ++ends; });
    mTimeline->play("stand", false);
    frames(1);
    // Half a second is 30 timeline frames, far past the end of the clip, yet playback stops on
    // frame 10 and reports once.
    frames(1, 0.5f);
    EXPECT_EQ(mTimeline->getCurrentFrame(), 10);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(lastFrames, 1);

    lastFrames = 0;
    mTimeline->play("loop", true);
    frames(1);
    // 40 frames of a 4-frame loop: ten passes, at least one of them reported.
    frames(1, 40.0f / 60);
    EXPECT_GE(lastFrames, 1);
    // 40 is a multiple of the four-frame pass, so the loop lands on its start again.
    EXPECT_EQ(mTimeline->getCurrentFrame(), 20);
}

TEST_F(ActionTimelineTest, PlayFromAFrameRunsToTheEndOfTheTimeline) {
    mRoot->runAction(mTimeline);
    int lastFrames = 0;
    mTimeline->setLastFrameCallFunc([&] { ++lastFrames; });
    // No clip is named, so the range runs from frame 28 to the timeline's duration of 30. The
    // first step shows 28, and two more reach 30.
    mTimeline->gotoFrameAndPlay(28, true);
    frames(1);
    frames(2);
    EXPECT_EQ(mTimeline->getCurrentFrame(), 30);
    EXPECT_EQ(lastFrames, 1);
    frames(1);
    EXPECT_EQ(mTimeline->getCurrentFrame(), 28) << "a loop starts again where the play began";
}

TEST_F(ActionTimelineTest, ClipsCanBeQueried) {
    EXPECT_TRUE(mTimeline->IsAnimationInfoExists("loop"));
    EXPECT_FALSE(mTimeline->IsAnimationInfoExists("nope"));
    const engine::AnimationInfo info = mTimeline->getAnimationInfo("loop");
    EXPECT_EQ(info.name, "loop");
    EXPECT_EQ(info.startIndex, 20);
    EXPECT_EQ(info.endIndex, 23);
    // An unknown clip gives an info with an empty name, so callers can test the name.
    EXPECT_TRUE(mTimeline->getAnimationInfo("nope").name.empty());
    EXPECT_EQ(mTimeline->getDuration(), 30);

    jmtest::LogCapture log;
    // Playing an unknown clip returns false and logs one line that quotes the missing name.
    EXPECT_FALSE(mTimeline->play("nope", false));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"nope\""), std::string::npos);
}

TEST_F(ActionTimelineTest, ClonesAndSeparateLoadsAnimateIndependently) {
    Node* second = LayoutReader::createNode("anim.csb");
    mScene->addChild(second);
    // The clone is made before either timeline runs and is bound to its own tree, so seeking one
    // must not move the other's star.
    ActionTimeline* copy = mTimeline->clone();
    mRoot->runAction(mTimeline);
    second->runAction(copy);
    mTimeline->gotoFrameAndPause(10);
    copy->gotoFrameAndPause(20);
    EXPECT_EQ(mStar->getPosition(), Vec2(100, 50));
    EXPECT_EQ(second->getChildByName("star")->getPosition(), Vec2(200, 50));
}

TEST_F(ActionTimelineTest, RunningOnANodeWithoutSomePathsSkipsThoseTracks) {
    // A node that holds only "star": code moved it out of the layout's root.
    Node* other = Node::create();
    other->setName("board");
    mScene->addChild(other);
    // Keeps the star alive while it has no parent.
    RefPtr<Node> star(mStar);
    mStar->removeFromParent();
    other->addChild(mStar);

    jmtest::LogCapture log;
    // Paths are matched against the new node when the action starts. The star is found, while the
    // missing "holder/dot" costs one log line and only its own track.
    other->runAction(mTimeline);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("holder/dot"), std::string::npos) << log.lines()[0];
    mTimeline->gotoFrameAndPause(10);
    EXPECT_EQ(mStar->getPosition(), Vec2(100, 50));
    // An empty path means the node the timeline runs on, so this node gets the rotation of frame
    // 10: 10 / 30 * 90 = 30.
    EXPECT_FLOAT_EQ(other->getRotation(), 30);
}

TEST_F(ActionTimelineTest, ATimelineAtHalfTheGameRateAdvancesEveryOtherFrame) {
    const std::string file = addLayout("slow.csb", R"({"version": 1,
        "root": {"type": "Node"},
        "timeline": {"fps": 30, "clips": [{"name": "a", "start": 0, "end": 4}],
                     "tracks": [{"node": "", "property": "opacity",
                                 "keys": [{"frame": 0, "value": 0}, {"frame": 4, "value": 200}]}]}})");
    Node* node = LayoutReader::createNode(file);
    mScene->addChild(node);
    ActionTimeline* t = LayoutReader::createTimeline(file);
    node->runAction(t);
    int ends = 0;
    t->setAnimationEndCallFunc("a", [&] { ++ends; });
    t->play("a", false);
    frames(1);
    // At 30 fps a timeline frame takes two game steps, so these two move from frame 0 to 1, where
    // opacity is 200 / 4 = 50.
    frames(2);
    EXPECT_EQ(t->getCurrentFrame(), 1);
    EXPECT_EQ(node->getOpacity(), 50);
    // Seven steps after the first one make three and a half timeline frames, so frame 4 is reached
    // only on the eighth.
    frames(5);
    EXPECT_EQ(ends, 0);
    frames(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(ActionTimelineTest, FrameTracksSwitchTheSpriteFrame) {
    engine::SpriteFrame* a = addFrame("a.png", 10, 10);
    engine::SpriteFrame* b = addFrame("b.png", 20, 30);
    const std::string file = addLayout("frames.csb", R"({"version": 1,
        "root": {"type": "Node", "children": [{"type": "Sprite", "name": "s",
                                               "image": {"frame": "a.png"}}]},
        "timeline": {"tracks": [{"node": "s", "property": "frame",
            "keys": [{"frame": 0, "value": {"frame": "a.png"}},
                     {"frame": 3, "value": {"frame": "b.png"}}]}]}})");
    Node* node = LayoutReader::createNode(file);
    mScene->addChild(node);
    auto* sprite = dynamic_cast<engine::Sprite*>(node->getChildByName("s"));
    ActionTimeline* t = LayoutReader::createTimeline(file);
    node->runAction(t);
    // This timeline names neither clips, fps nor duration, and still plays from frame 0 far enough
    // to reach its last key at frame 3.
    t->gotoFrameAndPlay(0, false);
    EXPECT_TRUE(sprite->isFrameDisplayed(a));
    frames(4);
    EXPECT_TRUE(sprite->isFrameDisplayed(b));
    // The sprite takes over the size of the new frame along with its picture.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(20, 30));
    // Seeking backwards brings the earlier picture back, because the key at or before frame 1 is
    // the one at 0.
    t->gotoFrameAndPause(1);
    EXPECT_TRUE(sprite->isFrameDisplayed(a));
}

TEST_F(ActionTimelineTest, ATimelineTakenOffItsNodeCanRunAgain) {
    // What a booster button does with the timeline its layout attached: stop the node's
    // actions, then run the same timeline again with another clip.
    RefPtr<ActionTimeline> timeline(mTimeline);
    mTimeline->setTag(7);
    mRoot->runAction(mTimeline);
    mTimeline->play("loop", true);
    frames(3);
    ASSERT_EQ(mRoot->getActionByTag(7), mTimeline);
    // Stopping the actions makes the node let go of the timeline and clears its target; the
    // reference above is what keeps it usable.
    mRoot->stopAllActions();
    EXPECT_EQ(mRoot->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(timeline->getTarget(), nullptr);

    int ends = 0;
    timeline->setAnimationEndCallFunc("stand", [&] { ++ends; });
    // The clip is chosen while the timeline has no target, so its first frame reaches the star
    // only when runAction binds it again.
    timeline->play("stand", false);
    mRoot->runAction(timeline.get());
    EXPECT_EQ(mStar->getPosition(), Vec2(0, 0));
    frames(11);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(mStar->getPosition(), Vec2(100, 50));
}

}  // namespace

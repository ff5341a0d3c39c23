/*
 * Follows keyed skeletons from JSON text to posed bones. SkeletonData::parse reads the text, the
 * result is joined with an atlas into a SkeletonAnimation, and update moves its tracks on; the
 * pose is then read back bone by bone, either relative to the parent or as a whole transform. The
 * parsing tests look at sampled keys, at atlas regions and at the place an error message names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

using engine::SkeletonAnimation;
using engine::SkeletonAtlas;
using engine::SkeletonData;

// A root, an arm on it and a hand on the arm; the arm's animation moves it up 40 points in
// the first second (linear) and turns it 90 degrees over two (sine in-out).
const char* const kSkeleton = R"({
  "bones": [
    {"name": "root", "x": 100, "y": 50},
    {"name": "arm", "parent": "root", "x": 10, "scaleX": 2, "scaleY": 2},
    {"name": "hand", "parent": "arm", "x": 5}
  ],
  "slots": [{"name": "hand", "bone": "hand", "region": "dot"}],
  "animations": {
    "start": {"duration": 2, "bones": {"arm": {
      "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 40}],
      "rotate": [{"time": 0, "angle": 0, "ease": "sineInOut"}, {"time": 2, "angle": 90}]}}},
    "grow": {"duration": 1, "bones": {"arm": {
      "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 3}]}}}
  }
})";

// Fixes the file name, so that the tests pass only the text. A refused text gives null and its
// reason in error.
std::shared_ptr<const SkeletonData> parse(const std::string& text, std::string* error) {
    return SkeletonData::parse(text, "test.json", error);
}

// Makes a fresh animation for each call. The atlas lists no regions, which is enough because the
// tests using it read only bones and tracks.
SkeletonAnimation* player() {
    std::string error;
    auto data = parse(kSkeleton, &error);
    // ASSERT needs a function that returns void, so failures are only noted here and the callers
    // check the pointer for null.
    EXPECT_TRUE(data) << error;
    auto atlas =
        SkeletonAtlas::parse(R"({"image": "a.png", "regions": {}})", "ani/a.atlas", &error);
    EXPECT_TRUE(atlas) << error;
    return SkeletonAnimation::createWithData(
        data, std::shared_ptr<const SkeletonAtlas>(std::move(atlas)));
}

TEST(SkeletonData, KeysAreEasedBetweenAndHeldOutside) {
    std::string error;
    auto data = parse(kSkeleton, &error);
    ASSERT_TRUE(data) << error;
    // The animation lists only the bones it moves: entry 0 is the arm, although the root is the
    // skeleton's first bone.
    const auto& keys = data->findAnimation("start")->bones[0].keys[SkeletonData::ROTATE];
    float a = 0, unused = 0;
    struct Case {
        float t;
        float angle;
    };
    // sineInOut: half way at t = 1, a quarter of the way at t = 2/3.
    for (const Case& c :
         {Case{-1, 0}, Case{0, 0}, Case{2.0f / 3, 22.5f}, Case{1, 45}, Case{2, 90}, Case{5, 90}}) {
        // The easing is (1 - cos(pi * p)) / 2, where p is the share of the two seconds. At t =
        // 2/3, p is 1/3 and the cosine 0.5, which gives 0.25 * 90 = 22.5 degrees. The times -1 and
        // 5 lie outside the keys and take the value of the nearest one.
        ASSERT_TRUE(SkeletonData::sample(keys, c.t, &a, &unused));
        EXPECT_NEAR(a, c.angle, 1e-3) << "t " << c.t;
    }
}

TEST(SkeletonAnimation, TheArmMovesAndTurnsAndTheHandFollowsIt) {
    SkeletonAnimation* s = player();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->setAnimation(0, "start", true));
    s->update(0.5f);
    float arm[5];
    ASSERT_TRUE(s->getBoneLocal("arm", arm));
    // Keyed moves are added to the bone's own position: x is 10 + 0, y is 0 + half of 40.
    EXPECT_FLOAT_EQ(arm[0], 10);
    EXPECT_FLOAT_EQ(arm[1], 20);
    // The hand stands 5 points along the arm, which is scaled by 2 and turned clockwise.
    s->update(0.5f);  // t = 1: up 40, turned 45
    // The arm's origin is the root (100, 50) plus (10, 40), so (110, 90). The hand is 5 * 2 = 10
    // points away from it; at 45 degrees each axis gets 10 * 0.70711, and y goes down because the
    // turn is clockwise.
    const engine::Vec2 hand = s->getBoneTransform("hand").apply(engine::Vec2(0, 0));
    EXPECT_NEAR(hand.x, 110 + 10 * 0.70711f, 1e-3);
    EXPECT_NEAR(hand.y, 90 - 10 * 0.70711f, 1e-3);
    // Looping wraps at the duration.
    s->update(1.25f);
    // 0.5 + 0.5 + 1.25 = 2.25 seconds, less the duration of 2. Passing the end does not make a
    // looping track complete.
    EXPECT_NEAR(s->getTrackTime(0), 0.25f, 1e-5);
    EXPECT_EQ(s->getCurrentAnimation(0), "start");
    EXPECT_FALSE(s->isTrackComplete(0));
}

TEST(SkeletonAnimation, AHigherTrackAddsItsChannelsAndAPlayOnceStopsOnItsEnd) {
    SkeletonAnimation* s = player();
    ASSERT_NE(s, nullptr);
    s->setAnimation(0, "start", true);
    s->setAnimation(1, "grow", false);
    // The looping track is now at 3 - 2 = 1 second, while the one-second track has stopped on its
    // last key.
    s->update(3);
    float arm[5];
    s->getBoneLocal("arm", arm);
    EXPECT_FLOAT_EQ(arm[3], 6);  // setup 2 times the keyed 3
    EXPECT_TRUE(s->isTrackComplete(1));
    s->clearTrack(1);
    // No update comes in between: clearing the track must show in the pose at once.
    s->getBoneLocal("arm", arm);
    EXPECT_FLOAT_EQ(arm[3], 2);
    // An unknown name is refused and leaves the running animation in place.
    EXPECT_FALSE(s->setAnimation(0, "missing", true));
    EXPECT_EQ(s->getCurrentAnimation(0), "start");
}

TEST(SkeletonData, BrokenFilesNameThePlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    // Places are paths into the JSON with indices from 0; text that is no JSON gets a line and
    // column instead. The last text has 11 characters, so column 12 is where it breaks off. A
    // parent must stand before its child, which is why "b" is refused although it is in the list.
    const Case cases[] = {
        {R"({"bones": []})", "bones: must be a list of at least one bone"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
         "bones[0].parent: \"b\" is not a bone listed before this one"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bones[1].name: \"a\" is named twice"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z", "region": "r"}]})",
         "slots[0].bone"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate":
            [{"time": 1, "angle": 0}, {"time": 0.5, "angle": 1}]}}}}})",
         "animations.x.bones.a.rotate[1].time: keys must be in time order"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"scale":
            [{"time": 0, "ease": "wobbly"}]}}}}})",
         "scale[0].ease: unknown easing \"wobbly\""},
        {R"({"bones": [{"name": "a", "x": "left"}]})", "bones[0].x: must be a number"},
        {"{\"bones\": [", "line 1, column 12: JSON syntax error"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.place), std::string::npos) << error;
    }
}

TEST(SkeletonAtlas, RegionsAreWholePixelsAndTheImageIsBesideTheAtlas) {
    std::string error;
    auto atlas = SkeletonAtlas::parse(
        R"({"image": "skeleton.png", "regions": {"logo": {"x": 0, "y": 4, "w": 50, "h": 30}}})",
        "ani/skeleton.atlas", &error);
    ASSERT_TRUE(atlas) << error;
    // The image name is taken relative to the folder of the atlas, not to the working folder.
    EXPECT_EQ(atlas->getImagePath(), "ani/skeleton.png");
    engine::Rect r;
    ASSERT_TRUE(atlas->findRegion("logo", &r));
    EXPECT_EQ(r.origin.y, 4);
    EXPECT_EQ(r.size.width, 50);
    EXPECT_FALSE(atlas->findRegion("nope", &r));
    EXPECT_FALSE(SkeletonAtlas::parse(
        R"({"image": "a.png", "regions": {"x": {"x": 0.5, "y": 0, "w": 1, "h": 1}}})", "a.atlas",
        &error));
    EXPECT_NE(error.find("regions.x: needs whole pixel numbers"), std::string::npos) << error;
}

}  // namespace

// The effect tables, effects built from their files, and the score-label pool.
#include <string>

#include "engine/layout/ActionTimeline.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/pieces/EffectTable.h"
#include "tests/game/pieces/PieceFixture.h"

namespace {

// Follows an effect from a piece kind or animation type to an effect number, from the number to a
// file name, and from the name to a node; number 0, or one without a name, ends in no node. Layout
// tests register in-memory files whose root carries the file's name, so the node's name tells
// which file was used. Label tests take score labels from a pool and give them back, the last one
// returned being the next one out. The fixture destroys the shared SpawnManager after each test,
// so the pool starts empty.
class SpawnManagerTest : public PieceFixture {
protected:
    SpawnManager* factory() { return SpawnManager::getInstance(); }

    // The name of the layout an effect node was built from (our test layouts name their
    // root after the file), or "none".
    static std::string shown(engine::Node* effect) { return effect ? effect->getName() : "none"; }
};

// Many coloured kinds keep just their ones digit: 24 gives 4, 82 gives 2, 104 gives 4. Others,
// such as 61 and 119, use the kind itself as the number. The digit alone does not decide it, since
// 91 and 96 give 0.
TEST_F(SpawnManagerTest, TheDeathEffectFollowsTheKind) {
    struct Case {
        int kind;
        int effect;
    };
    const Case cases[] = {
        {1, 1},     {6, 6},     {24, 4},    {36, 6},  {46, 6},    {47, 0},    {51, 51},
        {56, 56},   {57, 0},    {61, 61},   {66, 66}, {71, 71},   {76, 76},   {82, 2},
        {91, 0},    {96, 0},    {104, 4},   {110, 0}, {111, 111}, {117, 117}, {119, 119},
        {121, 121}, {126, 126}, {127, 0},   {134, 0}, {135, 0},   {136, 136}, {140, 140},
        {141, 0},   {143, 0},   {144, 144}, {145, 0}, {146, 0},   {149, 149}, {150, 150},
        {152, 0},   {155, 155}, {157, 157}, {158, 0}, {171, 0},   {172, 172}, {176, 176},
        {177, 177}, {203, 0},   {204, 0},   {0, 0},   {-5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpawnManager::getDeathEffectNumber(c.kind), c.effect) << c.kind;
    }
}

// AnimDie follows the kind as the death effect does. AnimDieColor gives a number just for kinds
// that reduce to a colour, so 103 gives 3 while 61 and 119 give 0 although their plain death has
// an effect. Types such as AnimBomb have a fixed number: 119, even with kind 5.
TEST_F(SpawnManagerTest, TheEffectFollowsTheAnimationType) {
    struct Case {
        // An int, so that values without an effect, such as 6 or 18, can be cast in and shown to
        // give 0.
        int anim;
        int kind;
        int effect;
    };
    const Case cases[] = {
        {AnimDie, 24, 4},
        {AnimDie, 91, 0},
        {AnimDieColor, 24, 4},
        {AnimDieColor, 103, 3},
        {AnimDieColor, 61, 0},
        {AnimDieColor, 119, 0},
        {AnimRocketH, 0, 117},
        {AnimRocketV, 0, 118},
        {AnimBomb, 5, 119},
        {AnimBigCross, 0, 201},
        {AnimBigBomb, 83, 202},
        {AnimRocketV2, 0, 212},
        {AnimRubicAll, 0, 204},
        {AnimRubicHit, 0, 205},
        {AnimCup, 0, 217},
        {AnimBox, 0, 220},
        {AnimRemainAlarm, 0, 221},
        {AnimDoneStar, 0, 222},
        {AnimNone, 1, 0},
        {6, 1, 0},
        {7, 1, 0},
        {8, 1, 0},
        {18, 1, 0},
        {-1, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            SpawnManager::getExplosionEffectNumber(static_cast<ExplosionAnimType>(c.anim), c.kind),
            c.effect)
            << "anim " << c.anim << " kind " << c.kind;
    }
}

// Several numbers share a file: 16, 45 and 84 name the layouts of colours 6, 5 and 4, and 122 and
// 126 name the same one.
TEST_F(SpawnManagerTest, TheEffectTableNamesItsFiles) {
    struct Case {
        int number;
        const char* file;
    };
    const Case cases[] = {
        {1, "efx_die_Candy_1_1.csb"},
        {16, "efx_die_Candy_1_6.csb"},
        {45, "efx_die_Candy_1_5.csb"},
        {84, "efx_die_Candy_1_4.csb"},
        {106, "efx_die_Candy_1_6.csb"},
        {52, "efxRainboxBlast_2.csb"},
        {63, "efx_die_Candy_7_3.csb"},
        {74, "efx_die_Candy_10_4_1.csb"},
        {116, "efx_die_Candy_32_0.csb"},
        {117, "efxCrush_S_H.csb"},
        {119, "efxCrush_S_Bomb.csb"},
        {121, "efx_die_Candy_7_0_2.csb"},
        {122, "efx_die_Candy_10_0_1.csb"},
        {124, "efx_die_Candy_10_0_2.csb"},
        {126, "efx_die_Candy_10_0_1.csb"},
        {137, "Goal_Piggy.csb"},
        {139, "efx_die_Candy_1_1.csb"},
        {140, "efx_die_Candy_33_0_2.csb"},
        {150, "efx_die_Candy_Nelumbo.csb"},
        {157, "Goal_swapPiggy.csb"},
        {177, "efx_die_Candy_1_1.csb"},
        {199, "my_noinit.png"},
        {205, "efx_die_Candy_ByFiveFive.csb"},
        {211, "efx_Boost_Fork.csb"},
        {215, "efxCrush_L_Cross_1.csb"},
        {216, "efx_Boost_Glove.csb"},
        {222, "efx_done_star.csb"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(SpawnManager::getEffectFileName(c.number), nullptr) << c.number;
        EXPECT_STREQ(SpawnManager::getEffectFileName(c.number), c.file) << c.number;
    }
    // Gaps inside the table, such as 7 and 198, give null, and so does -1, which must not be used
    // as an index.
    for (int empty : {0,   7,   10,  50,  57,  77,  91,  110, 127, 135, 141,
                      145, 151, 158, 171, 178, 198, 200, 206, 210, 223, -1}) {
        EXPECT_EQ(SpawnManager::getEffectFileName(empty), nullptr) << empty;
    }
    int files = 0;
    for (int n = 0; n < kEffectNameCount; ++n) {
        files += SpawnManager::getEffectFileName(n) != nullptr ? 1 : 0;
    }
    // The sum is 108. The cases above are samples, so this total is what notices an entry gained
    // or lost elsewhere, and it has to change with the table.
    EXPECT_EQ(files, 42 + 6 * 4 + 3 + 2 + 5 + 3 + 2 + 1 + 2 + 3 + 1 + 2 + 1 + 5 + 5 + 1 + 6);
}

TEST_F(SpawnManagerTest, EffectsAreBuiltFromTheirLayouts) {
    for (const char* file : {"efx_die_Candy_1_4.csb", "efxCrush_S_H.csb", "efxCrush_L_Bomb.csb",
                             "efx_die_Candy_32_0.csb"}) {
        addLayout(file);
    }
    EXPECT_EQ(shown(factory()->spawnCandyExplosionEffect(AnimDie, CandyAndTargetID(24))),
              "efx_die_Candy_1_4.csb");
    // Kind 91 maps to number 0, so no file is looked up and the null node reads as "none".
    EXPECT_EQ(shown(factory()->spawnCandyExplosionEffect(AnimDie, CandyAndTargetID(91))), "none");
    EXPECT_EQ(shown(factory()->spawnCandyExplosionEffect(AnimDieColor, CandyAndTargetID(61))),
              "none");
    EXPECT_EQ(shown(factory()->spawnCandyExplosionEffect(AnimDie, CandyAndTargetID(114))),
              "efx_die_Candy_32_0.csb");
    EXPECT_EQ(shown(factory()->spawnFiveExplosionEffect(AnimRocketH)), "efxCrush_S_H.csb");
    // This call takes no kind, so the two death types have nothing to choose an effect by.
    EXPECT_EQ(shown(factory()->spawnFiveExplosionEffect(AnimDie)), "none");
    EXPECT_EQ(shown(factory()->spawnFiveExplosionEffect(AnimDieColor)), "none");
    EXPECT_EQ(shown(factory()->spawnBoosterUseEffect(BoosterArea)), "efxCrush_L_Bomb.csb");
    EXPECT_EQ(shown(factory()->spawnBoosterUseEffect(BoosterNone)), "none");
    EXPECT_EQ(shown(factory()->spawnEffect(0)), "none");
    // 206 and 223 have no name in the table and -4 lies below it; none of them may reach the
    // layout reader as a file.
    EXPECT_EQ(shown(factory()->spawnEffect(206)), "none");
    EXPECT_EQ(shown(factory()->spawnEffect(223)), "none");
    EXPECT_EQ(shown(factory()->createEffect(-4, true)), "none");
}

TEST_F(SpawnManagerTest, AnEffectWhoseFileIsMissingIsNone) {
    // This also purges the layout cache; with the search path changed alone, a layout read earlier
    // could still be found.
    useNoAssets();
    EXPECT_EQ(factory()->spawnEffect(201), nullptr);
    EXPECT_EQ(factory()->spawnCandyExplosionEffect(AnimDie, CandyAndTargetID(3)), nullptr);
}

TEST_F(SpawnManagerTest, AnEffectPlaysItsTimelineOnceFromTheStart) {
    addLayout("efxCrush_S_V.csb");
    engine::Node* effect = factory()->spawnEffect(212);
    ASSERT_NE(effect, nullptr);
    // The timeline hangs on the effect as an action under a fixed tag and is already playing
    // before the node joins a scene.
    auto* timeline = dynamic_cast<engine::ActionTimeline*>(
        effect->getActionByTag(SpawnManager::kEffectTimelineTag));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_FALSE(timeline->isLooping());
    EXPECT_EQ(timeline->getStartFrame(), 0);
    EXPECT_EQ(timeline->getEndFrame(), timeline->getDuration());

    // On screen it runs to its last frame and stands there.
    mScene->addChild(effect);
    // The test layout lasts 10 frames at 60 a second, about 0.17 seconds, so a looping timeline
    // would still be playing after this.
    run(0.5f);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), timeline->getDuration());
}

TEST_F(SpawnManagerTest, AFrameEffectIsASpriteOfThatFrame) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName("my_noinit.png");
    ASSERT_NE(frame, nullptr);
    // Entry 199 names a picture instead of a layout, so the node is a plain Sprite.
    auto* sprite = dynamic_cast<engine::Sprite*>(factory()->spawnEffect(199));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
}

TEST_F(SpawnManagerTest, ANewScoreLabelShowsTheScoreSmall) {
    engine::RefPtr<engine::Label> label(factory()->spawnScoreLabel(150));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "150");
    EXPECT_EQ(label->getBMFontFilePath(), SpawnManager::kScoreFont);
    EXPECT_EQ(label->getTextAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_FLOAT_EQ(label->getScale(), SpawnManager::kScoreLabelScale);
    // Drops references still pending in the autorelease pool, which would otherwise inflate the
    // count below.
    engine::AutoreleasePool::getInstance().clear();
    // Ours and the pool's, which travels with the label.
    EXPECT_EQ(label->getReferenceCount(), 2u);
    factory()->returnScoreLabel(label.get());
}

TEST_F(SpawnManagerTest, ReturnedLabelsComeBackInReverseOrder) {
    engine::Label* first = factory()->spawnScoreLabel(50);
    engine::Label* second = factory()->spawnScoreLabel(100);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    // Opacities other than 255 let the later checks show that spawning resets a reused label.
    first->setOpacity(0);
    second->setOpacity(30);
    factory()->returnScoreLabel(first);
    factory()->returnScoreLabel(second);
    // From here the pool's own references keep both labels alive, as the test holds just raw
    // pointers.
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(factory()->getPooledLabelCount(), 2);

    engine::Label* again = factory()->spawnScoreLabel(250);
    EXPECT_EQ(again, second);
    EXPECT_EQ(again->getString(), "250");
    EXPECT_EQ(again->getOpacity(), 255);
    engine::Label* last = factory()->spawnScoreLabel(300);
    EXPECT_EQ(last, first);
    EXPECT_EQ(last->getString(), "300");
    EXPECT_EQ(last->getOpacity(), 255);
    // The pool is empty now: the next one is new.
    engine::Label* fresh = factory()->spawnScoreLabel(350);
    // `first` and `second` are both still out, so a different address means a different label.
    EXPECT_NE(fresh, first);
    EXPECT_NE(fresh, second);
    for (engine::Label* label : {again, last, fresh}) {
        factory()->returnScoreLabel(label);
    }
}

TEST_F(SpawnManagerTest, ThePoolGrowsPastItsFirstRoom) {
    std::vector<engine::Label*> labels;
    // The labels are taken before the first goes back; returning them inside this loop would reuse
    // a single label and the pool would not grow.
    for (int i = 0; i < SpawnManager::kLabelPoolCapacity + 20; ++i) {
        labels.push_back(factory()->spawnScoreLabel(i));
    }
    for (engine::Label* label : labels) {
        factory()->returnScoreLabel(label);
    }
    // The capacity is room set aside at the start, not a limit: the 20 labels beyond it are kept
    // too.
    EXPECT_EQ(factory()->getPooledLabelCount(), SpawnManager::kLabelPoolCapacity + 20);
    EXPECT_EQ(factory()->spawnScoreLabel(1), labels.back());
    factory()->returnScoreLabel(labels.back());
}

TEST_F(SpawnManagerTest, TheFactoryIsOnePerProcess) {
    SpawnManager* first = SpawnManager::getInstance();
    EXPECT_EQ(SpawnManager::getInstance(), first);
    SpawnManager::destroyInstance();
    // Not compared with `first`: that object is gone, and the new one may be given the same
    // address.
    EXPECT_NE(SpawnManager::getInstance(), nullptr);
}

}  // namespace

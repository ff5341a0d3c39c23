// The time bomb's counter and its time-out.
#include <string>

#include "engine/ui/TextBMFont.h"
#include "game/pieces/TimebombCandySprite.h"
#include "tests/game/pieces/blockers/BlockerFixture.h"

namespace {

// Registers a small in-memory layout for each of the six colours before a test runs, so that a
// spawned bomb finds a txt_timer label to write its number on. A test that wants a bomb without a
// label calls useNoAssets() before spawning it.
class TimebombTest : public BlockerFixture {
protected:
    void SetUp() override {
        BlockerFixture::SetUp();
        for (int color = 1; color <= 6; ++color) {
            addTimerLayout("Candy_Init_12_" + std::to_string(color) + ".csb");
        }
    }

    // A time bomb's layout: its counter is a bitmap-font text child of the root.
    static void addTimerLayout(const std::string& file) {
        std::string json = "{\"version\":1,\"root\":{\"type\":\"Node\",\"name\":\"" + file +
                           "\",\"children\":[{\"type\":\"TextBMFont\",\"name\":\"txt_timer\","
                           "\"font\":\"Font/fnt_commen.fnt\",\"text\":\"\"}]},"
                           "\"timeline\":{\"fps\":60,\"duration\":10,\"clips\":"
                           "[{\"name\":\"animation0\",\"start\":0,\"end\":10}]}}";
        engine::FileUtils::getInstance().addMemoryFile(std::string(JM_ASSET_DIR) + "/" + file,
                                                       json);
    }

    // Reads the number back from the label and not from getTime(), so a bomb that counts without
    // redrawing fails. A missing label, or a node of another type, gives "<no label>", which fails
    // as a readable mismatch.
    static std::string shown(TimebombCandySprite* bomb) {
        auto* label = dynamic_cast<engine::ui::TextBMFont*>(bomb->getTimeLabel());
        return label != nullptr ? label->getString() : "<no label>";
    }
};

TEST_F(TimebombTest, TheCounterCountsDownOnItsLabel) {
    auto* bomb = dynamic_cast<TimebombCandySprite*>(spawnLoose(CandyTimebomb + 3));
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(bomb->getTimeLabel(), nullptr) << "the layout's txt_timer";
    EXPECT_EQ(shown(bomb), "0");
    EXPECT_TRUE(bomb->isTimeOver());

    bomb->setTime(3);
    EXPECT_EQ(shown(bomb), "3");
    EXPECT_FALSE(bomb->isTimeOver());
    // decTime() answers whether any time is left after the step: from 3 it is true at 2, true at 1
    // and false at 0.
    EXPECT_TRUE(bomb->decTime());
    EXPECT_TRUE(bomb->decTime());
    EXPECT_EQ(shown(bomb), "1");
    EXPECT_FALSE(bomb->decTime());
    EXPECT_EQ(bomb->getTime(), 0);
    EXPECT_EQ(shown(bomb), "0");
    EXPECT_TRUE(bomb->isTimeOver());
}

TEST_F(TimebombTest, ARebuiltPictureStillShowsTheCounter) {
    auto* bomb = dynamic_cast<TimebombCandySprite*>(spawnLoose(CandyTimebomb + 1));
    ASSERT_NE(bomb, nullptr);
    bomb->setTime(7);
    // Kept for its address alone: it is compared below and not dereferenced, since the rebuild
    // puts another label in its place.
    engine::Node* before = bomb->getTimeLabel();
    bomb->updateImage(true);
    // A fresh layout, one child, the plain form, and the counter on it.
    EXPECT_EQ(bomb->getChildrenCount(), 1u);
    ASSERT_NE(bomb->getTimeLabel(), nullptr);
    EXPECT_NE(bomb->getTimeLabel(), before);
    EXPECT_EQ(bomb->getTimeLabel()->getParent(), bomb->getChildren().front());
    EXPECT_EQ(shown(bomb), "7");
    // Counting on after the rebuild shows that the bomb writes to the new label and not to the
    // replaced one.
    bomb->decTime();
    EXPECT_EQ(shown(bomb), "6");
}

TEST_F(TimebombTest, WithoutItsLayoutTheBombStillCounts) {
    // Has to come before the spawn: SetUp has registered a layout for this colour too, and the
    // null label below depends on its being gone.
    useNoAssets();
    auto* bomb = dynamic_cast<TimebombCandySprite*>(spawnLoose(CandyTimebomb + 2));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->getTimeLabel(), nullptr);
    bomb->setTime(1);
    EXPECT_FALSE(bomb->decTime());
    EXPECT_TRUE(bomb->isTimeOver());
}

TEST_F(TimebombTest, ATimeOutGoesOffWithTheBigBombEffect) {
    addLayout("efxCrush_L_Bomb.csb");
    addLayout("efx_die_Candy_1_4.csb");
    // Two pieces of the same kind, so that a time-out and an ordinary hit can be compared on one
    // board.
    Board* board = makeLevel(3, 3, {{84, 84}});
    ASSERT_NE(board, nullptr);
    CandySprite* timedOut = at(0, 0);
    // Read before the blast, because the effect is expected where the piece stood.
    const engine::Vec2 where = timedOut->getPosition();
    EXPECT_TRUE(timedOut->explode(ReasonTimeout));
    EXPECT_TRUE(timedOut->mDead);
    EXPECT_EQ(cell(0, 0).mCandy, nullptr);
    ASSERT_EQ(countNamed(board->mFrontLayer, "efxCrush_L_Bomb.csb"), 1);
    EXPECT_EQ(board->mFrontLayer->getChildByName("efxCrush_L_Bomb.csb")->getPosition(), where);
    // Its colour's death effect plays as well, as for any piece of that colour.
    EXPECT_EQ(countNamed(board->mFrontLayer, "efx_die_Candy_1_4.csb"), 1);

    // Any other hit is an ordinary colour piece's.
    EXPECT_TRUE(at(0, 1)->explode(ReasonSpecial));
    // The big effect stays at one while the colour's effect rises from one to two, so the reason
    // decides and not the kind.
    EXPECT_EQ(countNamed(board->mFrontLayer, "efxCrush_L_Bomb.csb"), 1);
    EXPECT_EQ(countNamed(board->mFrontLayer, "efx_die_Candy_1_4.csb"), 2);
    // A dead bomb does not go off again.
    EXPECT_TRUE(timedOut->explode(ReasonTimeout));
    // The repeated call returns true as well, so only the unchanged count tells that nothing went
    // off.
    EXPECT_EQ(countNamed(board->mFrontLayer, "efxCrush_L_Bomb.csb"), 1);
}

}  // namespace

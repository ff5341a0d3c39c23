// Specials tapped together: they merge into the tapped piece and play one combined blast.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramState.h"
#include "game/board/ExplosionRules.h"
#include "game/level/CandyKind.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/SoundManager.h"
#include "tests/game/board/explode/ExplodeFixture.h"

namespace explodetest {
namespace {

using CombinationTest = ExplodeTest;

bool played(const std::vector<std::string>& sounds, SoundManager::SoundEffect effect) {
    const std::string file = SoundManager::getEffectFileName(effect);
    return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
}

// Which of the board's cells still hold a piece, as rows of 0 and 1.
std::vector<std::string> standing(const ExplodeTest& test, const Board& board) {
    (void)test;
    std::vector<std::string> rows;
    for (int r = 0; r < board.mRows; ++r) {
        std::string row;
        for (int c = 0; c < board.mCols; ++c) {
            row += board.mCells[r][c].mCandy != nullptr ? '1' : '0';
        }
        rows.push_back(row);
    }
    return rows;
}

// A board of plain pieces in rotating colours, with the given specials placed.
Grid plainBoard(int height, int width, const std::vector<std::pair<Place, int>>& specials) {
    Grid grid(height, std::vector<int>(width));
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            grid[r][c] = (r + 2 * c) % 5 + 1;
        }
    }
    for (const auto& s : specials) {
        grid[s.first.first][s.first.second] = s.second;
    }
    return grid;
}

TEST_F(CombinationTest, TwoRocketsMergeThenBlastTheirFullRowAndColumn) {
    build(5, 5, plainBoard(5, 5, {{{2, 2}, CandyRocketH}, {{2, 3}, CandyRocketV}}));
    CandySprite* first = at(2, 2);
    CandySprite* second = at(2, 3);
    const engine::Vec2 centre = first->getPosition();
    const engine::Vec2 start = second->getPosition();
    tap({{2, 2}, {2, 3}});
    frames(1);
    EXPECT_EQ(score(), 300);
    ASSERT_EQ(labelTexts(), std::vector<std::string>{"300"});
    EXPECT_EQ(mLabels[0].color, ExplosionRules::getLabelColor(CandyRocketH % 7));
    EXPECT_EQ(first->mAnimType, AnimBigCross);
    EXPECT_EQ(second->mAnimType, AnimNone);
    ASSERT_EQ(mBoard->mExplodeQueue.count(), 1);
    // Row 2 and column 2 without the two rockets.
    EXPECT_EQ(mBoard->mExplodeQueue.first()->mCandies.count(), 3 + 4);
    EXPECT_NEAR(mBoard->mExplodeQueue.first()->mDelay, 0.75f - kFrame, 1e-4);

    run(0.1f);
    EXPECT_NEAR(second->getPosition().x, start.x + 20, 0.5);
    run(0.2f);
    EXPECT_NEAR(second->getPosition().x, centre.x, 0.5);
    EXPECT_TRUE(second->mDead);
    EXPECT_FALSE(first->mDead);
    float highest = mBoard->getPositionY();
    for (int i = 0; i < 24; ++i) {
        frames(1);
        highest = std::max(highest, mBoard->getPositionY());
    }
    // 0.7 s: the tapped rocket has gone, the board has jumped, the lines are still to come.
    EXPECT_TRUE(first->mDead);
    EXPECT_GT(highest, Board::kPositionY + 5);
    EXPECT_NE(at(2, 0), nullptr);
    EXPECT_TRUE(played(sounds(), SoundManager::sound_die_candy_2));
    run(0.1f);
    EXPECT_EQ(standing(*this, *mBoard),
              (std::vector<std::string>{"11011", "11011", "00000", "11011", "11011"}));
    EXPECT_EQ(score(), 300 + 7 * 50);
    EXPECT_EQ(labelTexts(), (std::vector<std::string>{"300", "350"}));
    // No rocket fired on its own.
    EXPECT_FALSE(played(sounds(), SoundManager::sound_die_candy_7));
    run(0.5f);
    EXPECT_FLOAT_EQ(mBoard->getPositionY(), Board::kPositionY);
}

struct BombRocketCase {
    int tapped;
    int other;
    std::vector<std::string> afterFirstWave;
};

TEST_F(CombinationTest, BombAndRocketBlastThreeLinesThenThreeCrossLines) {
    const std::vector<std::string> rowsGone = {"1111111", "1111111", "0000000", "0000000",
                                               "0000000", "1111111", "1111111"};
    const std::vector<std::string> colsGone = {"1100011", "1100011", "1100011", "1100011",
                                               "1100011", "1100011", "1100011"};
    const std::vector<BombRocketCase> cases = {
        // A tapped row rocket sends its rows first.
        {CandyRocketH, CandyBomb, rowsGone},
        // A tapped bomb (or column rocket) sends the columns first.
        {CandyBomb, CandyRocketH, colsGone},
        {CandyRocketV, CandyBomb, colsGone},
    };
    for (const BombRocketCase& c : cases) {
        SCOPED_TRACE(c.tapped);
        build(7, 7, plainBoard(7, 7, {{{3, 3}, c.tapped}, {{3, 4}, c.other}}));
        tap({{3, 3}, {3, 4}});
        frames(1);
        EXPECT_EQ(score(), 250);
        EXPECT_EQ(labelTexts(), std::vector<std::string>{"250"});
        ASSERT_EQ(mBoard->mExplodeQueue.count(), 2);
        EXPECT_NEAR(mBoard->mExplodeQueue[0]->mDelay, 0.75f, 1e-4);
        EXPECT_NEAR(mBoard->mExplodeQueue[1]->mDelay, 1.55f, 1e-4);
        run(0.7f);
        EXPECT_NE(at(2, 0), nullptr);
        EXPECT_NE(at(0, 2), nullptr);
        run(0.1f);
        EXPECT_EQ(standing(*this, *mBoard), c.afterFirstWave);
        run(0.7f);
        EXPECT_EQ(standing(*this, *mBoard), c.afterFirstWave);
        run(0.1f);
        EXPECT_EQ(standing(*this, *mBoard),
                  (std::vector<std::string>{"1100011", "1100011", "0000000", "0000000", "0000000",
                                            "1100011", "1100011"}));
        restart();
    }
}

TEST_F(CombinationTest, ThreeBombsStillGiveTheFiveByFiveBlast) {
    build(7, 7, plainBoard(7, 7, {{{3, 3}, CandyBomb}, {{3, 4}, CandyBomb}, {{2, 3}, CandyBomb}}));
    tap({{3, 3}, {2, 3}, {3, 4}});
    frames(1);
    EXPECT_EQ(score(), 300);
    run(0.85f);
    EXPECT_NE(at(1, 1), nullptr);
    run(0.1f);
    EXPECT_EQ(standing(*this, *mBoard),
              (std::vector<std::string>{"1111111", "1000001", "1000001", "1000001", "1000001",
                                        "1000001", "1111111"}));
    // 24 pieces around the tapped bomb, the two others merged into it.
    EXPECT_EQ(score(), 300 + 22 * 50);
    EXPECT_TRUE(played(sounds(), SoundManager::sound_die_candy_5x5));
}

TEST_F(CombinationTest, RubicAndRocketWithoutItsColourWaitOneSecondAndScoreNothing) {
    build(3, 3, {{1, 2, 3}, {5, CandyRubic + 4, CandyRocketH}, {6, 1, 2}});
    CandySprite* rubic = at(1, 1);
    CandySprite* rocket = at(1, 2);
    CandyList* tapped = tap({{1, 1}, {1, 2}});
    frames(1);
    // The tapped group itself stays queued as the wait.
    ASSERT_EQ(mBoard->mExplodeQueue.count(), 1);
    EXPECT_EQ(mBoard->mExplodeQueue.first(), tapped);
    EXPECT_TRUE(tapped->mDone);
    run(0.6f);
    EXPECT_TRUE(rocket->mDead);
    EXPECT_TRUE(rubic->mDead);
    EXPECT_NE(at(1, 0), nullptr);
    run(0.3f);
    EXPECT_FALSE(mBoard->mExplodeQueue.empty());
    run(0.15f);
    EXPECT_TRUE(mBoard->mExplodeQueue.empty());
    EXPECT_EQ(score(), 0);
    EXPECT_TRUE(mLabels.empty());
}

TEST_F(CombinationTest, TwoRubicsSweepEveryPieceButMakersAndNothingFires) {
    build(4, 4,
          {{CandyRubic + 1, CandyRubic + 3, 2, 3},
           {4, 5, 6, 1},
           {2, 3, CandyRocketH, 5},
           {CandyBubbleMaker, 6, 1, CandyBomb}});
    CandySprite* first = at(0, 0);
    CandySprite* rocket = at(2, 2);
    tap({{0, 0}, {0, 1}});
    frames(1);
    // 200 and 50 for the second rubic; the label counts every piece to be swept.
    EXPECT_EQ(score(), 250);
    EXPECT_EQ(labelTexts(), std::vector<std::string>{std::to_string(400 + 14 * 50 + 200)});
    ASSERT_EQ(mBoard->mExplodeQueue.count(), 1);
    EXPECT_EQ(mBoard->mExplodeQueue.first()->mReason, ReasonRubicSweep);
    run(1.4f);
    EXPECT_NE(at(1, 1), nullptr);
    EXPECT_FALSE(first->mDead);
    run(0.15f);
    EXPECT_EQ(standing(*this, *mBoard), (std::vector<std::string>{"0000", "0000", "0000", "1000"}));
    EXPECT_EQ(kindAt(3, 0), CandyBubbleMaker);
    EXPECT_TRUE(rocket->mDead);
    EXPECT_EQ(first->mAnimType, AnimRubicHit);
    // Swept specials queue no blast of their own.
    EXPECT_TRUE(mBoard->mExplodeQueue.empty());
    EXPECT_FALSE(played(sounds(), SoundManager::sound_die_candy_7));
    EXPECT_EQ(score(), 250 + 14 * 50);
}

TEST_F(CombinationTest, RubicAndRocketTurnEveryPieceOfItsColourIntoAPendingRocket) {
    build(4, 4, {{CandyRubic + 2, CandyRocketV, 2, 3}, {2, 3, 2, 1}, {1, 2, 3, 2}, {2, 1, 2, 22}});
    const std::vector<Place> targets = {{0, 2}, {1, 0}, {1, 2}, {2, 1},
                                        {2, 3}, {3, 0}, {3, 2}, {3, 3}};
    std::vector<CandySprite*> old;
    for (const Place& p : targets) {
        old.push_back(at(p.first, p.second));
    }
    tap({{0, 0}, {0, 1}});
    frames(1);
    EXPECT_EQ(score(), 250);
    EXPECT_EQ(labelTexts(), std::vector<std::string>{std::to_string(300 + 7 * 50 + 200)});
    ASSERT_EQ(mBoard->mPendingList.count(), 8);

    // The lines fan out 0.05 s apart from 0.5 s on.
    run(0.675f);
    int shown = 0;
    for (engine::Node* child : mBoard->mFrontLayer->getChildren()) {
        shown += dynamic_cast<CandySprite*>(child) == nullptr && child->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(shown, 4);

    run(1.0f);
    // Every target is a rocket now, in its own cell, and waits in the pending list in the
    // order the targets were found.
    for (size_t i = 0; i < targets.size(); ++i) {
        CandySprite* special = at(targets[i].first, targets[i].second);
        ASSERT_NE(special, nullptr);
        EXPECT_NE(special, old[i]);
        EXPECT_TRUE(CandyKind::isRocket(special->mType)) << special->mType;
        EXPECT_EQ(mBoard->mPendingList[static_cast<int>(i)], special);
    }
    run(1.0f);
    // The targets' group found the old pieces gone; the rockets have not fired.
    EXPECT_TRUE(mBoard->mExplodeQueue.empty());
    for (size_t i = 0; i < targets.size(); ++i) {
        CandySprite* special = at(targets[i].first, targets[i].second);
        ASSERT_NE(special, nullptr);
        EXPECT_FALSE(special->mDead);
        EXPECT_TRUE(old[i]->mDead);
    }
    EXPECT_EQ(score(), 250);
    // The board still holds every pending special, none of them on its way out.
    for (int i = 0; i < mBoard->mPendingList.count(); ++i) {
        EXPECT_TRUE(mBoard->getPieceKeeper().holds(mBoard->mPendingList[i]));
        EXPECT_FALSE(mBoard->getPieceKeeper().isRetired(mBoard->mPendingList[i]));
    }
    EXPECT_EQ(mBoard->mPendingList.count(), 8);
}

struct ShippedCase {
    const char* name;
    Grid candies;
};

// With the real effect layouts, lines and board animations every combination plays out and
// leaves nothing behind on the effect layers, and the pieces come out of their blur.
TEST_F(CombinationTest, CombinationsWithTheShippedArtLeaveNothingBehind) {
    const std::vector<ShippedCase> cases = {
        {"rubic and rocket",
         {{CandyRubic + 2, CandyRocketV, 2, 3}, {2, 3, 2, 1}, {1, 2, 3, 2}, {2, 1, 2, 22}}},
        {"rubic and bomb", {{CandyRubic + 1, CandyBomb, 1, 3}, {1, 3, 4, 1}, {5, 1, 3, 2}}},
        {"two rubics", {{CandyRubic + 1, CandyRubic + 3, 2, 3}, {4, 5, 6, 1}, {2, 3, 4, 5}}},
        {"bomb and rocket", {{CandyBomb, CandyRocketH, 2, 3}, {4, 5, 6, 1}, {2, 3, 4, 5}}},
        {"two rockets", {{CandyRocketV, CandyRocketH, 2, 3}, {4, 5, 6, 1}, {2, 3, 4, 5}}},
    };
    for (const ShippedCase& c : cases) {
        SCOPED_TRACE(c.name);
        useShippedAssets();
        ASSERT_TRUE(engine::FileUtils::getInstance().isFileExist("EfxRainbow_line.csb"))
            << "the generated assets are needed: build the jm_assets target";
        build(static_cast<int>(c.candies.size()), 4, c.candies);
        tap({{0, 0}, {0, 1}});
        run(0.7f);
        EXPECT_FALSE(mBoard->mFrontLayer->getChildren().empty());
        run(3.5f);
        EXPECT_TRUE(mBoard->mExplodeQueue.empty());
        EXPECT_TRUE(mBoard->mFrontLayer->getChildren().empty());
        EXPECT_TRUE(mBoard->mTopEffectLayer->getChildren().empty());
        EXPECT_FALSE(mBoard->mBlurMode);
        for (engine::Node* child : mBoard->mCandyLayer->getChildren()) {
            auto* piece = dynamic_cast<CandySprite*>(child);
            ASSERT_NE(piece, nullptr);
            EXPECT_TRUE(piece->getGLProgramState() == nullptr ||
                        piece->getGLProgramState()->isDefault());
        }
        restart();
    }
}

}  // namespace
}  // namespace explodetest

// A tapped group of plain pieces: its score, its label, the special its size leaves in the
// tapped cell, and how the other pieces merge into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "game/hud/TargetBar.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/SoundManager.h"
#include "tests/game/board/explode/ExplodeFixture.h"

namespace explodetest {
namespace {

using TappedGroupTest = ExplodeTest;

// Set before main runs, when no fixture exists yet, so the file name lookup has to work without
// one.
const std::string kBlastSound = SoundManager::getEffectFileName(SoundManager::sound_die_candy_25);

int count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

TEST_F(TappedGroupTest, SmallGroupScoresFiftyAPieceWithoutLabelOrSpecial) {
    // Two to four is the range without bonus, and the missing bonus is also why no label appears.
    // The score is then 100, 150 or 200.
    for (int n = 2; n <= 4; ++n) {
        SCOPED_TRACE(n);
        build(2, 5, {{2, 2, 2, 2, 3}, {3, 3, 3, 3, 3}});
        std::vector<Place> places;
        for (int c = 0; c < n; ++c) {
            places.emplace_back(0, c);
        }
        std::vector<CandySprite*> pieces;
        for (const Place& p : places) {
            pieces.push_back(at(p.first, p.second));
        }
        tap(places);
        run(1.5f);
        EXPECT_EQ(score(), 50 * n);
        EXPECT_TRUE(mLabels.empty());
        EXPECT_EQ(count(sounds(), kBlastSound), 1);
        for (int c = 0; c < n; ++c) {
            EXPECT_EQ(at(0, c), nullptr);
            // The piece pointer and the kind are checked separately because the board reports them
            // apart, and both must be cleared.
            EXPECT_EQ(kindAt(0, c), CandyNone);
        }
        EXPECT_EQ(kindAt(0, 4), 3);
        EXPECT_TRUE(mBoard->mExplodeQueue.empty());
        restart();
    }
}

TEST_F(TappedGroupTest, FiveWithoutRocketMarksShowTheirBonusButMakeNoSpecial) {
    build(2, 5, {{5, 5, 5, 5, 5}, {3, 3, 3, 3, 3}});
    // The tapped cell comes first in the group. It decides where the label stands, so the middle
    // of the row is listed before its neighbours.
    tap({{0, 2}, {0, 1}, {0, 0}, {0, 3}, {0, 4}});
    frames(1);
    EXPECT_EQ(score(), 250);
    // Five at 50 plus the bonus of 100; the score itself stays at 250.
    ASSERT_EQ(labelTexts(), std::vector<std::string>{"350"});
    // The label stands where the tapped piece stood, coloured by its kind mod 7.
    EXPECT_NEAR(mLabels[0].position.x, mBoard->getCellPos(0, 2).x, 1e-3);
    run(1.0f);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(at(0, c), nullptr);
    }
    EXPECT_EQ(count(sounds(), kBlastSound), 1);
}

struct MarkCase {
    std::vector<int> kinds;
    int special;
};

TEST_F(TappedGroupTest, MarkedFiveOrSixMakeTheRocketOfTheFirstMark) {
    // A tens digit of 2 stands for a vertical rocket and 1 for a horizontal one. In the first row
    // 25 comes before 15, so the vertical one wins. The last row shows that one mark among six is
    // enough.
    const std::vector<MarkCase> cases = {
        {{5, 5, 25, 15, 5}, CandyRocketV},
        {{15, 15, 15, 15, 15, 15}, CandyRocketH},
        {{25, 5, 5, 5, 5, 5}, CandyRocketV},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.special);
        build(1, 6, {c.kinds});
        std::vector<Place> places;
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            places.emplace_back(0, static_cast<int>(i));
        }
        tap(places);
        run(0.5f);
        // The special belongs in cell (0, 0) because that is the first place in the group and so
        // the tapped one.
        EXPECT_EQ(kindAt(0, 0), c.special);
        ASSERT_NE(at(0, 0), nullptr);
        EXPECT_EQ(at(0, 0)->mType, c.special);
        EXPECT_TRUE(at(0, 0)->isVisible());
        // Converted pieces still score 50 each: 250 for five and 300 for six.
        EXPECT_EQ(score(), 50 * static_cast<int>(c.kinds.size()));
        // A conversion is quiet: the special's creation speaks for it.
        EXPECT_EQ(count(sounds(), kBlastSound), 0);
        restart();
    }
}

TEST_F(TappedGroupTest, SevenMakeABombInTheTappedCellWhileTheOthersSlideIntoIt) {
    // The 3s form a cross of seven: all of row 2 and the cells above and below its middle. That is
    // the smallest size that leaves a bomb.
    build(5, 5, {{}, {1, 1, 3, 1, 1}, {3, 3, 3, 3, 3}, {1, 1, 3, 1, 1}});
    CandySprite* origin = at(2, 2);
    CandySprite* left = at(2, 0);
    CandySprite* above = at(1, 2);
    // Positions are saved up front, since the pieces move from here on and their start is needed
    // to measure the slide.
    const engine::Vec2 centre = origin->getPosition();
    const engine::Vec2 leftStart = left->getPosition();
    const engine::Vec2 aboveStart = above->getPosition();
    tap({{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 0}, {2, 3}, {2, 4}});
    frames(1);

    // The bomb holds the cell at once but shows only after 0.3 s.
    CandySprite* bomb = at(2, 2);
    ASSERT_NE(bomb, origin);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->mType, CandyBomb);
    EXPECT_EQ(kindAt(2, 2), CandyBomb);
    EXPECT_FALSE(bomb->isVisible());
    EXPECT_EQ(bomb->getParent(), mBoard->mCandyLayer);
    // The old piece has moved to the front layer, so it can finish there while the hidden bomb
    // already owns the cell.
    EXPECT_EQ(origin->getParent(), mBoard->mFrontLayer);
    EXPECT_EQ(score(), 350);
    // Seven at 50 make the 350 scored, and the bonus of 150 is added for the label.
    EXPECT_EQ(labelTexts(), std::vector<std::string>{"500"});
    // The others merge: exploding at once, dying without an effect.
    EXPECT_TRUE(left->mExploding);
    EXPECT_EQ(left->mAnimType, AnimNone);
    EXPECT_EQ(left->getParent(), mBoard->mFrontLayer);

    // Actions started in a frame's update count from the next frame on.
    run(0.1f);
    // The pieces first swing 20 points away from the centre: the left one further left, the upper
    // one further up, as y grows upwards. Only then do they slide in, and they reach the centre at
    // about 0.3 s.
    EXPECT_NEAR(left->getPosition().x, leftStart.x - 20, 0.5);
    EXPECT_NEAR(left->getPosition().y, leftStart.y, 0.5);
    EXPECT_NEAR(above->getPosition().y, aboveStart.y + 20, 0.5);
    EXPECT_FALSE(left->mDead);

    EXPECT_FALSE(bomb->isVisible());
    run(0.2f);
    EXPECT_NEAR(left->getPosition().x, centre.x, 0.5);
    EXPECT_TRUE(left->mDead);
    EXPECT_TRUE(above->mDead);
    EXPECT_EQ(at(2, 0), nullptr);
    EXPECT_EQ(at(1, 2), nullptr);
    EXPECT_TRUE(origin->mDead);
    EXPECT_TRUE(bomb->isVisible());
    // The old piece died after the bomb took its cell; the cell keeps the bomb.
    EXPECT_EQ(at(2, 2), bomb);
    EXPECT_EQ(kindAt(2, 2), CandyBomb);
    EXPECT_FALSE(bomb->mDead);
    EXPECT_EQ(count(sounds(), kBlastSound), 0);
}

TEST_F(TappedGroupTest, TwelveOfColourFourMakeRubicFiftyFour) {
    build(3, 4, {{4, 4, 4, 4}, {4, 4, 4, 4}, {4, 4, 4, 4}});
    std::vector<Place> places = {{1, 1}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The tapped cell is already first in the list and is skipped here so that it is not
            // entered twice.
            if (r != 1 || c != 1) {
                places.emplace_back(r, c);
            }
        }
    }
    tap(places);
    run(0.5f);
    // Twelve pieces are past the ten needed for a rubic, which takes over the colour of the group.
    EXPECT_EQ(kindAt(1, 1), CandyRubic + 4);
    ASSERT_NE(at(1, 1), nullptr);
    EXPECT_EQ(at(1, 1)->mType, CandyRubic + 4);
    EXPECT_EQ(score(), 600);
    // 600 for the twelve pieces plus the bonus of 200.
    EXPECT_EQ(labelTexts(), std::vector<std::string>{"800"});
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(at(0, c), nullptr);
    }
}

TEST_F(TappedGroupTest, TwoLifeSpiderTappedBecomesAOneLifeSpider) {
    build(1, 3, {{CandySpider2, CandySpider2, 1}});
    tap({{0, 0}, {0, 1}});
    run(0.5f);
    // Only the tapped cell keeps a spider, now with one life; the other one is simply gone.
    // Spiders have no base bonus, so there is no label either.
    EXPECT_EQ(kindAt(0, 0), CandySpider1);
    ASSERT_NE(at(0, 0), nullptr);
    EXPECT_EQ(at(0, 0)->mType, CandySpider1);
    EXPECT_EQ(at(0, 1), nullptr);
    EXPECT_TRUE(mLabels.empty());
}

TEST_F(TappedGroupTest, OneLifeSpiderSendsAGiftToEveryOpenGiftGoal) {
    // Two gift goals, needing 2 and 1, with a goal for colour 1 between them that must stay
    // untouched.
    build(1, 3, {{CandySpider1, CandySpider1, 1}}, {}, {{CandyGift, 2}, {1, 5}, {CandyGift, 1}});
    ASSERT_EQ(mBar->getGoalCount(), 3);
    tap({{0, 0}, {0, 1}});
    frames(1);
    int gifts = 0;
    for (engine::Node* child : mBoard->mFrontLayer->getChildren()) {
        // The front layer can hold other nodes as well as the dying spiders, so the cast and the
        // type together pick out the gifts.
        auto* piece = dynamic_cast<CandySprite*>(child);
        gifts += piece != nullptr && piece->mType == CandyGift ? 1 : 0;
    }
    EXPECT_EQ(gifts, 2);
    // The goal does not count at the tap, only once the gift has arrived.
    EXPECT_EQ(mBar->getGoalRemaining(0), 2);
    run(1.1f);
    // One gift for each gift goal: the first goes from 2 to 1 and the last from 1 to 0.
    EXPECT_EQ(mBar->getGoalRemaining(0), 1);
    EXPECT_EQ(mBar->getGoalRemaining(1), 5);
    EXPECT_EQ(mBar->getGoalRemaining(2), 0);
    for (engine::Node* child : mBoard->mFrontLayer->getChildren()) {
        auto* piece = dynamic_cast<CandySprite*>(child);
        // Arrived gifts must be off the layer again, or they would stay on screen.
        EXPECT_FALSE(piece != nullptr && piece->mType == CandyGift);
    }
    EXPECT_EQ(at(0, 0), nullptr);
    EXPECT_EQ(at(0, 1), nullptr);
}

}  // namespace
}  // namespace explodetest

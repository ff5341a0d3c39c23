// Boosters applied on the board: which cells each one accepts, the group it queues, how
// its use is shown and spent, and what its blast does to specials, papers and locks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "game/board/BoosterButton.h"
#include "game/hud/BoosterBar.h"
#include "game/pieces/CandySprite.h"
#include "game/shell/GameData.h"
#include "game/shell/SoundManager.h"
#include "tests/game/board/explode/ExplodeFixture.h"

namespace explodetest {
namespace {

// Piece value 3000 + kind puts a paper under the piece, 10000 + kind a lock over it.
constexpr int kPaper = 3000;
constexpr int kLock = 10000;

// Takes the place of the on-screen button: selected at once, with a fixed type. The board is
// handed its address, so the object has to stay alive for as long as the board may use it.
class FakeBooster final : public BoosterButton {
public:
    explicit FakeBooster(BoosterType type) : mType(type) {}
    bool isSelected() const override { return true; }
    BoosterType getBoosterType() const override { return mType; }
    BoosterType mType;
};

// Reads each piece's cell, so it has to be called while the pieces are still on the board, before
// the blast. List order is kept, which makes comparisons with an expected vector check the order
// as well.
std::vector<Place> placesOf(const List<CandySprite*>& list) {
    std::vector<Place> out;
    for (CandySprite* piece : list) {
        out.emplace_back(piece->mCell->mRow, piece->mCell->mCol);
    }
    return out;
}

// Adds booster stock, effect layouts and lookup helpers to the explosion fixture. Saved settings
// and GameData outlive a single test, so both are put back before and after each one.
class BoardBoosterTest : public ExplodeTest {
protected:
    void SetUp() override {
        ExplodeTest::SetUp();
        engine::UserDefault::getInstance()->reset();
        // The next getInstance() then reads the booster counts from the store that was just reset,
        // not from values left in memory.
        GameData::destroyInstance();
        // Each use effect is a layout of its own here, named after its file.
        for (const char* file : {"efx_Boost_Fork.csb", "efxCrush_S_V.csb", "efxCrush_S_H.csb",
                                 "efxCrush_L_Bomb.csb", "efxCrush_L_Cross_1.csb"}) {
            // The root node carries the file name, which is what effectNamed() looks for on the
            // front layer.
            const std::string json = std::string(R"({ "version": 1, "root": { "type": "Node",)") +
                                     "\"name\": \"" + file + "\" } }";
            engine::FileUtils::getInstance().addMemoryFile(file, json);
            // Remembered so that TearDown() unregisters the same files.
            mEffects.push_back(file);
        }
    }
    void TearDown() override {
        ExplodeTest::TearDown();
        for (const std::string& file : mEffects) {
            engine::FileUtils::getInstance().removeMemoryFile(file);
        }
        GameData::destroyInstance();
        engine::UserDefault::getInstance()->reset();
    }

    // Chooses `type` on the board and puts the tap on (row, col).
    void choose(FakeBooster& booster, int row, int col) {
        // The tap is set directly, with no touch event. Both parts are needed: with the booster or
        // the cell missing, canUseBooster() and useBooster() return false.
        mBoard->setCurrentBooster(&booster);
        mBoard->mTouchCell = &cell(row, col);
    }

    static int stock(BoosterType type) { return GameData::getInstance()->getBoosterCount(type); }

    // Looks at direct children of the front layer only. A null result after a use means the effect
    // has been removed, which is how the tests measure its lifetime.
    engine::Node* effectNamed(const std::string& name) const {
        for (engine::Node* child : mBoard->mFrontLayer->getChildren()) {
            if (child->getName() == name) {
                return child;
            }
        }
        return nullptr;
    }

    // Counts repeated plays rather than mere presence, so a sound played twice fails the checks
    // that expect one.
    int soundCount(SoundManager::SoundEffect effect) const {
        const std::string file = SoundManager::getEffectFileName(effect);
        int n = 0;
        for (const std::string& played : sounds()) {
            n += played == file ? 1 : 0;
        }
        return n;
    }

    // Matches any part of a line, so text around the searched words does not matter.
    bool logged(const std::string& part) const {
        return std::any_of(mLog.begin(), mLog.end(), [&part](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    }

    std::vector<std::string> mEffects;
};

// What one booster type should produce. The delay is the wait in seconds before the group
// explodes, the lifetime is how long the effect node stays, and the scale is multiplied by the
// board's own. The group is listed in queue order.
struct UseCase {
    BoosterType type;
    ExplosionReason reason;
    float delay;
    const char* effect;
    float lifetime;
    float scale;
    std::vector<Place> group;
};

// Line boosters start with the tapped piece and work outwards: the column gives rows 2, 1, 3, 0,
// as row 4 is off the board. The cross takes the row first, then the column without repeating the
// tapped piece. The area reaches two cells each way and goes row by row: rows 0 to 4 and columns
// -1 to 3 are cut to 0 to 3 both ways, leaving 16 pieces.
TEST_F(BoardBoosterTest, EachBoosterQueuesItsGroupAndShowsItsEffect) {
    // Tapped at (2, 1) on a 4 x 5 board of plain pieces.
    const UseCase cases[] = {
        {BoosterSingle, ReasonBoosterSingle, 1.1f, "efx_Boost_Fork.csb", 1.0f, 2.0f, {{2, 1}}},
        {BoosterColumn,
         ReasonSpecial,
         0.7f,
         "efxCrush_S_V.csb",
         1.2f,
         1.0f,
         {{2, 1}, {1, 1}, {3, 1}, {0, 1}}},
        {BoosterRow,
         ReasonSpecial,
         0.7f,
         "efxCrush_S_H.csb",
         1.2f,
         1.0f,
         {{2, 1}, {2, 0}, {2, 2}, {2, 3}, {2, 4}}},
        {BoosterArea,
         ReasonSpecial,
         0.9f,
         "efxCrush_L_Bomb.csb",
         1.0f,
         2.0f,
         {{0, 0},
          {0, 1},
          {0, 2},
          {0, 3},
          {1, 0},
          {1, 1},
          {1, 2},
          {1, 3},
          {2, 0},
          {2, 1},
          {2, 2},
          {2, 3},
          {3, 0},
          {3, 1},
          {3, 2},
          {3, 3}}},
        {BoosterCross,
         ReasonSpecial,
         0.7f,
         "efxCrush_L_Cross_1.csb",
         1.2f,
         1.0f,
         {{2, 1}, {2, 0}, {2, 2}, {2, 3}, {2, 4}, {1, 1}, {3, 1}, {0, 1}}},
    };
    for (const UseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        build(4, 5, {});
        FakeBooster booster(c.type);
        choose(booster, 2, 1);
        ASSERT_EQ(stock(c.type), 3);
        ASSERT_TRUE(mBoard->canUseBooster());
        ASSERT_TRUE(mBoard->useBooster());

        EXPECT_EQ(mBoard->getState(), Board::StateExplode);
        ASSERT_EQ(mBoard->mExplodeQueue.count(), 1);
        CandyList* queued = mBoard->mExplodeQueue.first();
        EXPECT_EQ(queued->mReason, c.reason);
        EXPECT_NEAR(queued->mDelay, c.delay, 1e-5);
        EXPECT_FALSE(queued->mFromTap);
        // Vector equality makes this a check of the order too, not just of which cells are hit.
        EXPECT_EQ(placesOf(queued->mCandies), c.group);

        engine::Node* effect = effectNamed(c.effect);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getPosition(), mBoard->getCellPos(2, 1));
        EXPECT_NEAR(effect->getScale(), c.scale * mBoard->mScale, 1e-5);

        // Spent once, and the board has no booster any more.
        EXPECT_EQ(stock(c.type), 2);
        EXPECT_FALSE(mBoard->mBoosterSelected);
        EXPECT_EQ(mBoard->mCurrentBooster, nullptr);
        EXPECT_TRUE(logged("onDeathBooster"));

        // Looks 0.05 s before and 0.05 s after the expected end. For a lifetime of 1.2 s that is
        // at 1.15 s and 1.25 s.
        run(c.lifetime - 0.05f);
        EXPECT_NE(effectNamed(c.effect), nullptr);
        run(0.1f);
        EXPECT_EQ(effectNamed(c.effect), nullptr);
        // Every piece of the group is gone once it has exploded, 50 points each.
        run(0.2f);
        // The single booster's group waits 1.1 s, longer than its 1.0 s effect, so the pieces are
        // checked only now, at 1.25 s in that case.
        for (const Place& p : c.group) {
            EXPECT_EQ(at(p.first, p.second), nullptr) << p.first << "," << p.second;
        }
        // For example, the area booster's 16 pieces give 800 points.
        EXPECT_EQ(score(), 50 * static_cast<int>(c.group.size()));
        EXPECT_EQ(soundCount(SoundManager::sound_die_candy_2), 1);
        // The score and sound checks of the next case count from zero, so totals must not carry
        // over.
        restart();
    }
}

TEST_F(BoardBoosterTest, BlastSoundFollowsSixTenthsOfASecondLater) {
    build(3, 3, {});
    FakeBooster booster(BoosterColumn);
    choose(booster, 1, 1);
    ASSERT_TRUE(mBoard->useBooster());
    // The two runs put the checks at 0.55 s and 0.65 s, either side of the 0.6 s mark. The
    // column's group explodes at 0.7 s, so the sound comes slightly ahead of it.
    run(0.55f);
    EXPECT_EQ(soundCount(SoundManager::sound_die_candy_2), 0);
    run(0.1f);
    EXPECT_EQ(soundCount(SoundManager::sound_die_candy_2), 1);
}

TEST_F(BoardBoosterTest, SingleBoosterRefusesAPieceThatCannotBeBlastedAndSpendsNothing) {
    // Only row 0 is spelled out, which puts the piece that must be refused at (0, 1).
    build(2, 3, {{1, CandyChoco1, 2}});
    FakeBooster booster(BoosterSingle);
    choose(booster, 0, 1);
    EXPECT_FALSE(mBoard->canUseBooster());
    // A tap on the board goes no further than the refusal.
    EXPECT_TRUE(mBoard->mBoosterSelected);
    // The booster stays chosen after a refusal, so another cell can be tried.
    EXPECT_EQ(mBoard->mCurrentBooster, &booster);
    EXPECT_EQ(stock(BoosterSingle), 3);
    EXPECT_EQ(mBoard->mExplodeQueue.count(), 0);
    EXPECT_FALSE(logged("onDeathBooster"));

    // The next piece along is a plain one and is taken.
    choose(booster, 0, 2);
    EXPECT_TRUE(mBoard->canUseBooster());
}

TEST_F(BoardBoosterTest, AreaBoosterRefusesAVoidCellAndNearAnEdgeTakesOnlyCellsInside) {
    // (0, 1) is void.
    build(4, 4, {}, {{0, 1}});
    FakeBooster booster(BoosterArea);
    choose(booster, 0, 1);
    EXPECT_FALSE(mBoard->canUseBooster());
    EXPECT_EQ(stock(BoosterArea), 3);

    choose(booster, 0, 0);
    ASSERT_TRUE(mBoard->canUseBooster());
    ASSERT_TRUE(mBoard->useBooster());
    ASSERT_EQ(mBoard->mExplodeQueue.count(), 1);
    // From the corner, two cells each way leaves rows 0 to 2 and columns 0 to 2. That is nine
    // cells, less the void one at (0, 1).
    EXPECT_EQ(placesOf(mBoard->mExplodeQueue.first()->mCandies),
              (std::vector<Place>{{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(stock(BoosterArea), 2);
    run(1.0f);
    EXPECT_EQ(at(2, 2), nullptr);
    // One step beyond the reach of two cells from (0, 0), so it survives.
    EXPECT_NE(at(3, 3), nullptr);
}

TEST_F(BoardBoosterTest, AreaBoosterShakesTheBoardAfterThreeQuartersOfASecond) {
    build(5, 5, {});
    const engine::Vec2 rest = mBoard->getPosition();
    FakeBooster booster(BoosterArea);
    choose(booster, 2, 2);
    ASSERT_TRUE(mBoard->useBooster());
    float highest = 0;
    run(0.7f);
    // Nothing has moved at 0.7 s, so the 24 frames that follow must contain the whole shake.
    EXPECT_EQ(mBoard->getPosition(), rest);
    for (int i = 0; i < 24; ++i) {
        // The board is back at rest by the end, so the height has to be sampled on each frame to
        // be seen at all.
        frames(1);
        highest = std::max(highest, mBoard->getPosition().y - rest.y);
    }
    EXPECT_GT(highest, 15.0f);
    EXPECT_LE(highest, 20.0f + 1e-3f);
    EXPECT_EQ(mBoard->getPosition(), rest);
}

TEST_F(BoardBoosterTest, RowOfMovingPiecesQueuesNothingButKeepsTheBoosterAndPlaysTheSound) {
    build(3, 4, {});
    for (int c = 0; c < 4; ++c) {
        // Moving pieces are left out of the group, which leaves this row with nothing to queue.
        at(1, c)->mMoving = true;
    }
    const Board::TurnState before = mBoard->getState();
    // If the board were already exploding, the later check for an unchanged state would prove
    // nothing.
    ASSERT_NE(before, Board::StateExplode);
    FakeBooster booster(BoosterRow);
    choose(booster, 1, 2);
    // The cell itself is acceptable; it is useBooster() that finds the group empty and returns
    // false without spending, queueing or showing anything.
    ASSERT_TRUE(mBoard->canUseBooster());
    EXPECT_FALSE(mBoard->useBooster());
    EXPECT_EQ(mBoard->mExplodeQueue.count(), 0);
    EXPECT_EQ(mBoard->getState(), before);
    EXPECT_TRUE(mBoard->mBoosterSelected);
    EXPECT_EQ(mBoard->mCurrentBooster, &booster);
    EXPECT_EQ(stock(BoosterRow), 3);
    EXPECT_EQ(effectNamed("efxCrush_S_H.csb"), nullptr);
    run(0.65f);
    // The sound does not depend on the group, so it still plays after a use that returned false.
    EXPECT_EQ(soundCount(SoundManager::sound_die_candy_2), 1);
}

TEST_F(BoardBoosterTest, CrossBoosterDestroysTheTappedPieceOnce) {
    build(3, 3, {});
    CandySprite* centre = at(1, 1);
    FakeBooster booster(BoosterCross);
    choose(booster, 1, 1);
    ASSERT_TRUE(mBoard->useBooster());
    // Read before run() lets the blast happen, while the group is still at the head of the queue.
    const List<CandySprite*>& pieces = mBoard->mExplodeQueue.first()->mCandies;
    int seen = 0;
    for (CandySprite* piece : pieces) {
        seen += piece == centre ? 1 : 0;
    }
    EXPECT_EQ(seen, 1);
    // Three in the row and three in the column, with the shared centre counted once.
    EXPECT_EQ(pieces.count(), 5);
    // Without a bar on screen the use makes none.
    EXPECT_EQ(BoosterBar::getCurrent(), nullptr);
    run(0.75f);
    // Read through the raw pointer after the blast, so the piece object has to outlive its removal
    // from the cell.
    EXPECT_TRUE(centre->mDead);
    EXPECT_EQ(score(), 250);
    EXPECT_NE(at(0, 0), nullptr);
}

TEST_F(BoardBoosterTest, SpecialInsideABoosterBlastFiresItsOwnBlast) {
    // The wait is the booster's own delay, after which the special is hit.
    struct Case {
        BoosterType type;
        int row;
        int col;
        float wait;
    };
    // A row rocket at (1, 3): the column booster through it, and the single booster on it.
    for (const Case& c : {Case{BoosterColumn, 0, 3, 0.7f}, Case{BoosterSingle, 1, 3, 1.1f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        build(3, 5, {{}, {1, 2, 3, CandyRocketH, 4}});
        FakeBooster booster(c.type);
        choose(booster, c.row, c.col);
        ASSERT_TRUE(mBoard->useBooster());
        // Stops just after the booster's blast, before the rocket's own has come, so the two can
        // be told apart.
        run(c.wait + 0.02f);
        EXPECT_TRUE(cell(1, 3).mCandy == nullptr);
        // The rocket's row is still standing until its own blast comes.
        EXPECT_NE(at(1, 0), nullptr);
        run(0.3f);
        for (int col = 0; col < 5; ++col) {
            EXPECT_EQ(at(1, col), nullptr) << col;
        }
        restart();
    }
}

TEST_F(BoardBoosterTest, SingleBoosterLeavesThePaperWhileALockStillTakesTheHit) {
    // Paper lies under (0, 0), a lock over (0, 1), and (0, 2) is plain.
    build(1, 3, {{kPaper + 2, kLock + 3, 1}});
    CandySprite* onPaper = at(0, 0);
    CandySprite* paper = cell(0, 0).mLayers->back();
    FakeBooster booster(BoosterSingle);
    choose(booster, 0, 0);
    ASSERT_TRUE(mBoard->useBooster());
    run(1.15f);
    EXPECT_TRUE(onPaper->mDead);
    // The piece is destroyed but its paper is neither hit nor removed, and the cell keeps its one
    // layer.
    EXPECT_FALSE(paper->mExploding);
    EXPECT_EQ(cell(0, 0).mLayers->size(), 1u);

    CandySprite* locked = at(0, 1);
    CandySprite* lock = cell(0, 1).mLayers->back();
    // The first use cleared the board's current booster, so the same object has to be chosen
    // again.
    choose(booster, 0, 1);
    ASSERT_TRUE(mBoard->canUseBooster());
    ASSERT_TRUE(mBoard->useBooster());
    run(1.15f);
    // The lock takes the hit in the piece's stead: the lock's layer goes, and the piece stays
    // alive in its cell.
    EXPECT_FALSE(locked->mDead);
    EXPECT_EQ(at(0, 1), locked);
    EXPECT_TRUE(lock->mExploding);
    EXPECT_TRUE(cell(0, 1).mLayers->empty());
    // Two uses, two spent.
    EXPECT_EQ(stock(BoosterSingle), 1);
}

TEST_F(BoardBoosterTest, NothingIsAppliedWithoutABoosterOrACell) {
    build(2, 2, {});
    mBoard->mTouchCell = &cell(0, 0);
    EXPECT_FALSE(mBoard->canUseBooster());
    EXPECT_FALSE(mBoard->useBooster());
    FakeBooster booster(BoosterRow);
    choose(booster, 0, 0);
    // Now the booster is there and the cell is missing, the reverse of the first half.
    mBoard->mTouchCell = nullptr;
    EXPECT_FALSE(mBoard->canUseBooster());
    EXPECT_FALSE(mBoard->useBooster());
    // A type the board does not know is accepted but applies nothing.
    FakeBooster unknown(static_cast<BoosterType>(9));
    choose(unknown, 0, 0);
    EXPECT_TRUE(mBoard->canUseBooster());
    EXPECT_FALSE(mBoard->useBooster());
    EXPECT_EQ(mBoard->mExplodeQueue.count(), 0);
    run(0.7f);
    // Unlike a known type with an empty group, an unknown type does not even schedule the sound;
    // 0.7 s is past the 0.6 s at which it would play.
    EXPECT_EQ(soundCount(SoundManager::sound_die_candy_2), 0);
}

TEST_F(BoardBoosterTest, AUsedBoosterCountsAsAPlayedTapForTheReshuffles) {
    build(3, 3, {});
    FakeBooster booster(BoosterRow);
    // A value other than zero lets the test tell an untouched counter from one that was reset.
    mBoard->mReshufflesSinceTap = 2;
    // A refused use changes nothing.
    for (int c = 0; c < 3; ++c) {
        at(1, c)->mMoving = true;
    }
    choose(booster, 1, 1);
    EXPECT_FALSE(mBoard->useBooster());
    EXPECT_EQ(mBoard->mReshufflesSinceTap, 2);
    // Row 0 is not moving, so the same booster finds pieces there and the use counts.
    choose(booster, 0, 1);
    ASSERT_TRUE(mBoard->useBooster());
    EXPECT_EQ(mBoard->mReshufflesSinceTap, 0);
    // The flags were set by hand, so they are cleared by hand before the board runs on.
    for (int c = 0; c < 3; ++c) {
        at(1, c)->mMoving = false;
    }
    run(0.8f);
}

TEST_F(BoardBoosterTest, StockAtZeroStaysAtZeroAfterAUse) {
    build(2, 2, {});
    // The count is read from the store when GameData is created, so the old instance must go
    // before the zero takes effect.
    engine::UserDefault::getInstance()->setIntegerForKey("Booster2", 0);
    GameData::destroyInstance();
    ASSERT_EQ(stock(BoosterColumn), 0);
    FakeBooster booster(BoosterColumn);
    choose(booster, 0, 0);
    // The use goes through even with no stock, as the board does not check the count here. The
    // count then stays at 0 and does not drop to -1.
    ASSERT_TRUE(mBoard->useBooster());
    EXPECT_EQ(stock(BoosterColumn), 0);
    run(0.8f);
}

}  // namespace
}  // namespace explodetest

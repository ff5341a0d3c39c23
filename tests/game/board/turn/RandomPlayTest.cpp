// Whole plays with random taps, to their end: every shipped level and a few hundred
// generated boards with voids, portals (chained ones too), locks, paper, obstacles, makers,
// time bombs and specials. At every rest each cell's piece stands on it and is drawn there,
// nothing moves or explodes, and the turn cycle took no unknown step; every play ends, won
// or lost, within its moves.
#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/level/CandyAndTargetID.h"
#include "game/level/LevelManager.h"
#include "game/level/Math.h"
#include "tests/game/board/turn/TurnFixture.h"

namespace turntest {
namespace {

// Generated boards per test shard, and shards: 10 x 20 = 200 boards.
constexpr int kBoardsPerShard = 20;
constexpr int kShards = 10;

int pick(std::mt19937& draw, int n) {
    return static_cast<int>(draw() % static_cast<unsigned>(n));
}

bool chance(std::mt19937& draw, int percent) {
    return pick(draw, 100) < percent;
}

// One piece value of the level file for a non-void cell, or 0 for a random colour.
int randomPiece(std::mt19937& draw) {
    if (!chance(draw, 30)) {
        return 0;
    }
    const int color = 1 + pick(draw, 6);
    switch (pick(draw, 14)) {
        case 0:  // rockets and the bomb
            return CandyRocketH + pick(draw, 3);
        case 1:
            return CandyRubic + color;
        case 2:  // a time bomb with 2..11 moves
            return (2 + pick(draw, 10)) * 100000 + CandyTimebomb + color;
        case 3:
            return CandyJewel + color;
        case 4: {
            const int blockers[] = {CandyChoco1,     CandyChoco3,   CandyChoco5, CandyMetalChoco,
                                    CandyTreeBox1,   CandyTreeBox2, CandyIce1,   CandyIce2,
                                    CandyColorChoco, CandyMushroom, CandyHat};
            const int kind = blockers[pick(draw, 11)];
            return kind % 10 == 0 ? kind + color : kind;
        }
        case 5: {
            const int makers[] = {CandyNelumboMaker, CandyBubbleMaker, CandyTreeBoxMaker,
                                  CandyFrozenMaker, CandyOctopus};
            return makers[pick(draw, 5)];
        }
        case 6:
            return pick(draw, 2) == 0 ? CandyChair : CandyColorChair + color;
        case 7:
            return CandySpider1 + pick(draw, 2);
        case 8:
            return pick(draw, 2) == 0 ? CandyPiggy1 + pick(draw, 3) : CandySwapPiggy;
        case 9:
            return CandyDrop1 + pick(draw, 8);
        case 10:
            return pick(draw, 2) == 0 ? CandyCandle : CandyFrozen;
        case 11:
            return pick(draw, 2) == 0 ? CandyNelumbo : CandyGift;
        case 12:  // marked colour pieces
            return CandyColorRocketH + 10 * pick(draw, 4) + color;
        default:
            return color;
    }
}

LevelPlan randomLevel(unsigned seed) {
    std::mt19937 draw(seed);
    LevelPlan plan;
    plan.height = 3 + pick(draw, 8);
    plan.width = 3 + pick(draw, 7);
    plan.moves = 8 + pick(draw, 18);
    // Three to six colours.
    const int colors = 3 + pick(draw, 4);
    plan.colorMask = (1 << colors) - 1;
    plan.cells.assign(static_cast<size_t>(plan.height),
                      std::vector<int>(static_cast<size_t>(plan.width), 0));
    plan.candies = plan.cells;
    for (auto& row : plan.cells) {
        for (int& value : row) {
            if (chance(draw, 8)) {
                value = 1;  // void
            }
        }
    }
    // Portals: an exit numbered n and an entrance numbered n, one to three of them, so that
    // some falls pass two.
    if (chance(draw, 60)) {
        const int portals = 1 + pick(draw, 3);
        for (int n = 1; n <= portals; ++n) {
            const int exitRow = pick(draw, plan.height);
            const int exitCol = pick(draw, plan.width);
            const int inRow = pick(draw, plan.height);
            const int inCol = pick(draw, plan.width);
            int& exit = plan.cells[exitRow][exitCol];
            int& entrance = plan.cells[inRow][inCol];
            if (&exit == &entrance || exit != 0 || entrance != 0) {
                continue;
            }
            exit = 10 * n;
            entrance = 1000 * n;
        }
    }
    for (int r = 0; r < plan.height; ++r) {
        for (int c = 0; c < plan.width; ++c) {
            if (plan.cells[r][c] == 1) {
                continue;
            }
            int value = randomPiece(draw);
            if (chance(draw, 8)) {
                value += 10000;  // a lock
            }
            if (chance(draw, 8)) {
                value += 3000 * (1 + pick(draw, 2));  // one or two layers of paper
            }
            plan.candies[r][c] = value;
        }
    }
    const int goals[] = {1,
                         2,
                         3,
                         CandyChair,
                         TargetAnyChair,
                         CandyBubble,
                         CandyWire,
                         CandyJewel + 1,
                         TargetAnyRocket,
                         CandySpider1,
                         CandyNelumbo};
    plan.targets = {{1 + pick(draw, colors), 10 + pick(draw, 30)}};
    if (chance(draw, 50)) {
        plan.targets.push_back({goals[pick(draw, 11)], 1 + pick(draw, 8)});
    }
    if (chance(draw, 25)) {
        const int sources[] = {CandyJewel + 1,    CandyTimebomb + 1, TargetAnyHat,
                               TargetAnyMushroom, CandyDrop1,        CandyChoco1};
        plan.source = sources[pick(draw, 6)];
    }
    return plan;
}

class RandomPlayTest : public TurnTest {
protected:
    // Plays the started level to its end: each turn taps the cells in a random order until
    // one is played. The faults seen, with the play named.
    void playToTheEnd(const std::string& name, unsigned seed) {
        std::mt19937 draw(seed);
        const int moves = mLevel->mMovesLeft;
        std::vector<std::pair<int, int>> cells;
        for (int r = 0; r < mBoard->mRows; ++r) {
            for (int c = 0; c < mBoard->mCols; ++c) {
                cells.emplace_back(r, c);
            }
        }
        int played = 0;
        while (mPlay->getOutcome() == PlayHarness::Outcome::Playing && played <= moves) {
            settle();
            if (!mPlay->isWaitingForTap()) {
                break;
            }
            const std::vector<std::string> faults = restFaults();
            ASSERT_TRUE(faults.empty()) << name << " after " << played << " taps: " << faults[0];
            std::shuffle(cells.begin(), cells.end(), draw);
            bool tapped = false;
            for (const auto& at : cells) {
                if (mPlay->tap(at.first, at.second)) {
                    tapped = true;
                    break;
                }
            }
            // A board at rest without a move reshuffles by itself; nothing to tap here
            // means the reshuffles could not help and the level must end.
            if (tapped) {
                ++played;
            } else {
                frames(1);
            }
        }
        settle();
        EXPECT_NE(mPlay->getOutcome(), PlayHarness::Outcome::Playing)
            << name << ": still playing after " << played << " taps, state "
            << static_cast<int>(mBoard->getState());
        EXPECT_LE(played, moves) << name;
        EXPECT_GE(mLevel->mMovesLeft, 0) << name;
    }

    std::vector<std::string> restFaults() {
        std::vector<std::string> faults = idleFaults();
        for (const std::string& line : mLog) {
            if (line.find("which the turn cycle never does") != std::string::npos) {
                faults.push_back(line);
            }
        }
        return faults;
    }

    void restart() {
        TearDown();
        SetUp();
    }
};

TEST_F(RandomPlayTest, EveryShippedLevelPlaysToItsEnd) {
    LevelManager levels;
    ASSERT_TRUE(levels.loadFromString(shippedLevelText()));
    ASSERT_GT(levels.getLevelCount(), 0);
    for (int number = 1; number <= levels.getLevelCount(); ++number) {
        for (unsigned seed : {9u, 21u}) {
            const std::string name =
                "level " + std::to_string(number) + " seed " + std::to_string(seed);
            Math::seed(seed);
            ASSERT_NE(startLevel(levels.getLevel(number - 1)), nullptr) << name;
            playToTheEnd(name, seed);
            restart();
        }
    }
}

class RandomBoardTest : public RandomPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomBoardTest, GeneratedBoardsPlayToTheirEnd) {
    for (int i = 0; i < kBoardsPerShard; ++i) {
        const unsigned seed = static_cast<unsigned>(GetParam() * kBoardsPerShard + i + 1);
        const std::string name = "generated board " + std::to_string(seed);
        Math::seed(seed);
        const LevelPlan plan = randomLevel(seed);
        ASSERT_NE(start(plan), nullptr) << name;
        playToTheEnd(name, seed);
        restart();
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomBoardTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace turntest

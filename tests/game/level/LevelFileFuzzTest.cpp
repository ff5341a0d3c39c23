// Mutated level files must never crash the game's reader: whatever the file holds, the
// manager ends up with some number of levels and every record it hands out can be played
// with (its random draws stay in range). JM_FUZZ_ITERATIONS overrides the count.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "game/level/LevelManager.h"
#include "game/level/Math.h"
#include "tests/game/level/LevelText.h"

namespace {

int iterations() {
    const char* env = std::getenv("JM_FUZZ_ITERATIONS");
    return env ? std::max(1, std::atoi(env)) : 1500;
}

std::string shippedLevelFile() {
    std::ifstream in(std::string(JM_SOURCE_DIR) + "/assets/level/levels.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Mutations aimed at JSON: besides random bytes, numbers turn huge or negative and
// structure characters appear or vanish, which is what reaches the typed reads.
std::string mutate(std::string text, std::mt19937& rng) {
    static const char* kTokens[] = {
        "-1",    "2147483647", "-2147483648", "1e300", "null", "[]", "{}",
        "\"x\"", "true",       ",",           "]",     "}",    "[[", "99999999999999999999"};
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < edits && !text.empty(); ++i) {
        const size_t at = rng() % text.size();
        switch (rng() % 5) {
            case 0:
                text[at] = static_cast<char>(rng() & 0xff);
                break;
            case 1:
                text.erase(at, 1 + rng() % 8);
                break;
            case 2:
                text.insert(at, kTokens[rng() % (sizeof(kTokens) / sizeof(kTokens[0]))]);
                break;
            case 3: {
                // Replace the number starting at or after `at`.
                size_t digit = text.find_first_of("0123456789", at);
                if (digit != std::string::npos) {
                    size_t end = text.find_first_not_of("0123456789", digit);
                    text.replace(digit, end - digit, kTokens[rng() % 4]);
                }
                break;
            }
            default:
                text.resize(at);
                break;
        }
    }
    return text;
}

void playWith(const LevelManager& manager) {
    for (int index = 0; index < manager.getLevelCount(); ++index) {
        std::unique_ptr<Level> level = manager.getLevel(index);
        ASSERT_NE(level, nullptr) << "level " << index + 1;
        for (int draw = 0; draw < 8; ++draw) {
            const int colour = level->generateNewColor();
            ASSERT_GE(colour, 1);
            ASSERT_LE(colour, 6);
            level->generateNewDropCandy();
        }
        level->reset();
    }
}

}  // namespace

TEST(LevelFileFuzzTest, MutatedFilesLoadOrGiveNoLevelsWithoutCrashing) {
    const std::string seeds[] = {shippedLevelFile(),
                                 leveltext::file({leveltext::level(), leveltext::level()})};
    ASSERT_GT(seeds[0].size(), 100u) << "the shipped level file was not found";
    std::mt19937 rng(20261222);
    Math::seed(7);
    int loaded = 0;
    int refused = 0;
    const int rounds = iterations();
    for (int i = 0; i < rounds; ++i) {
        const std::string text = mutate(seeds[i % 2], rng);
        LevelManager manager;
        if (manager.loadFromString(text)) {
            ++loaded;
        } else {
            ++refused;
            EXPECT_EQ(manager.getLevelCount(), 0);
        }
        playWith(manager);
        if (HasFatalFailure()) {
            FAIL() << "round " << i << " broke on:\n" << text.substr(0, 400);
        }
    }
    // Both outcomes must have been reached, or the mutations are not testing anything.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

// The checker reads whatever a designer saved: mutated copies of the shipped level file
// must never crash it, and every problem it reports names the file it was given.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tools/cli/lib/LevelCheck.h"

namespace {

std::string shippedLevelFile() {
    std::ifstream in(std::string(JM_SOURCE_DIR) + "/assets/level/levels.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int iterations() {
    const char* env = std::getenv("JM_FUZZ_ITERATIONS");
    return env ? std::max(1, std::atoi(env)) : 600;
}

}  // namespace

TEST(LevelCheckFuzzTest, MutatedFilesAreReportedNotCrashedOn) {
    const std::string seed = shippedLevelFile();
    ASSERT_GT(seed.size(), 100u);
    ASSERT_TRUE(LevelCheck::checkText("levels.json", seed).problems.empty());
    std::mt19937 rng(1222);
    int flagged = 0;
    for (int i = 0; i < iterations(); ++i) {
        std::string text = seed;
        for (int edit = 0; edit < 3; ++edit) {
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0:
                    text[at] = "0123456789-,[]{}\"x"[rng() % 18];
                    break;
                case 1:
                    text.erase(at, 1 + rng() % 4);
                    break;
                default:
                    text.insert(at, rng() % 2 ? "-7" : "99");
                    break;
            }
        }
        const LevelCheck::Report report = LevelCheck::checkText("levels.json", text);
        for (const std::string& line : report.problems) {
            ASSERT_EQ(line.rfind("levels.json: ", 0), 0u) << line;
        }
        flagged += report.problems.empty() ? 0 : 1;
    }
    // Most random edits of a clean file break something the checker knows about.
    EXPECT_GT(flagged, iterations() / 2);
}

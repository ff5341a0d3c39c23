/*
 * Feeds damaged layout files to LayoutReader and checks that each one is either refused with a
 * single log line or loads and plays. A round takes a valid seed, bends it or the file it embeds,
 * registers both under fixed names, and loads the outer one. Because the names repeat, the
 * reader's cache has to be purged before each round. A second test loads the example from the
 * format document, so the text and the reader can't drift apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "tests/engine/content/layout/LayoutTestSupport.h"

using engine::LayoutReader;

namespace {

// Valid files that reach every part of the format; the fuzzer bends them.
const char* const kSeeds[] = {
    R"({"version": 1, "root": {"type": "Node", "name": "root", "children": [
        {"type": "Sprite", "name": "s", "position": [10, 20], "scale": 2, "rotation": 15,
         "image": {"frame": "f.png"}, "flipX": true, "blend": "additive"},
        {"type": "LayerColor", "color": [0, 0, 0], "opacity": 180, "z": -1},
        {"type": "Button", "name": "b", "normal": {"frame": "f.png"}, "zoomOnPress": true,
         "title": {"text": "Go", "fontSize": 20, "color": [255, 255, 0]}, "enabled": false},
        {"type": "Layout", "file": "inner.csb", "name": "in", "tag": 2,
         "play": {"clip": "a", "loop": false}}]},
      "timeline": {"fps": 60, "duration": 20, "clips": [{"name": "x", "start": 0, "end": 20}],
        "tracks": [{"node": "s", "property": "position",
                    "keys": [{"frame": 0, "value": [0, 0], "ease": "backOut"},
                             {"frame": 20, "value": [5, 5]}]},
                   {"node": "in/d", "property": "color",
                    "keys": [{"frame": 3, "value": [1, 2, 3]}]},
                   {"node": "s", "property": "frame",
                    "keys": [{"frame": 0, "value": {"frame": "f.png"}}]}]}})",
    R"({"version": 1, "root": {"type": "Layer", "children": [
        {"type": "Text", "text": "a\nbc", "hAlign": "right", "fontSize": 9},
        {"type": "LoadingBar", "image": {"frame": "f.png"}, "percent": 30,
         "direction": "right"},
        {"type": "ImageView", "image": {"file": "none.png"}, "touchEnabled": true,
         "swallowTouches": false}]},
      "timeline": {"clips": [{"name": "a", "start": 0, "end": 2}],
        "tracks": [{"node": "", "property": "visible",
                    "keys": [{"frame": 0, "value": true}, {"frame": 2, "value": false}]}]}})",
};

// The first seed depends on the names in here: its Layout node plays clip "a", and its track on
// "in/d" reaches node "d" through the embedding. Renaming either one turns that seed into an
// invalid file even before it is mutated.
const char* kInner = R"({"version": 1, "root": {"type": "Node", "children": [
    {"type": "Node", "name": "d"}]},
  "timeline": {"clips": [{"name": "a", "start": 0, "end": 4}],
    "tracks": [{"node": "d", "property": "opacity",
                "keys": [{"frame": 0, "value": 0}, {"frame": 4, "value": 255}]}]}})";

// Bits of JSON that make a mutation likely to stay parseable but break a rule.
const char* const kTokens[] = {"-1",           "1e308",      "0",           "255",
                               "256",          "\"\"",       "\"/\"",       "[]",
                               "{}",           "null",       "true",        "[1]",
                               "[1, 2, 3]",    "\"Layout\"", "\"frame\"",   "\"inner.csb\"",
                               "\"anim.csb\"", "2147483647", "-2147483648", "\"\\u0000\"",
                               "\"\xff\xfe\"", ",",          ":",           "\"a/b\""};

// Applies one to four random edits to a copy of the seed. Working on bytes rather than on parsed
// JSON lets it produce broken syntax as well as well-formed files that break a rule.
std::string mutate(const std::string& seed, std::mt19937& rng) {
    std::string s = seed;
    const int edits = 1 + static_cast<int>(rng() % 4);
    // An edit can empty the string, for instance truncation at position 0. The loop then stops,
    // since the modulo by s.size() below needs a non-zero size.
    for (int e = 0; e < edits && !s.empty(); ++e) {
        const size_t at = rng() % s.size();
        switch (rng() % 6) {
            case 0:  // flip a byte
                s[at] = static_cast<char>(rng() % 256);
                break;
            case 1:  // drop a stretch
                // The length may run past the end: erase, replace and substr cut it to what is
                // left. Only the position must lie within the string, which the modulo ensures.
                s.erase(at, 1 + rng() % 12);
                break;
            case 2:  // insert a token
                s.insert(at, kTokens[rng() % (sizeof(kTokens) / sizeof(kTokens[0]))]);
                break;
            case 3:  // replace a number-ish stretch with a token
                s.replace(at, 1 + rng() % 4,
                          kTokens[rng() % (sizeof(kTokens) / sizeof(kTokens[0]))]);
                break;
            case 4:  // truncate
                s.resize(at);
                break;
            default: {  // duplicate a stretch somewhere else
                const size_t len = 1 + rng() % 24;
                const std::string piece = s.substr(at, len);
                s.insert(rng() % s.size(), piece);
                break;
            }
        }
    }
    return s;
}

class LayoutFuzzTest : public jmtest::LayoutTest {};

TEST_F(LayoutFuzzTest, MutatedLayoutsNeverCrashAndFailWithOneLine) {
    addFrame("f.png", 4, 4);
    // The fixed seed makes a run repeatable with the same build. The generator is carried through
    // the rounds, so a longer run begins with the same inputs as a short one.
    std::mt19937 rng(20240611);
    // CI runs a bounded number; JM_LAYOUT_FUZZ_ROUNDS asks for a longer run by hand.
    const char* rounds = std::getenv("JM_LAYOUT_FUZZ_ROUNDS");
    // atoi gives 0 for text that is not a number; max raises that and negative values to one
    // round.
    const int kRounds = rounds ? std::max(1, std::atoi(rounds)) : 1500;
    int rejected = 0;
    int accepted = 0;
    for (int i = 0; i < kRounds; ++i) {
        const std::string& seed = kSeeds[i % (sizeof(kSeeds) / sizeof(kSeeds[0]))];
        // Now and then the embedded file is the broken one.
        const bool breakInner = i % 5 == 4;
        // Both file names get new contents each round, so whatever the reader holds under them
        // from the last round must go first.
        LayoutReader::purgeCache();
        addLayout("inner.csb", breakInner ? mutate(kInner, rng) : kInner);
        // Only one of the two files is bent in a round. With i = 4 the inner file is mutated and
        // the outer seed stays whole; with i = 5 it is the other way round.
        const std::string text = breakInner ? seed : mutate(seed, rng);
        addLayout("anim.csb", text);

        jmtest::LogCapture log;
        engine::Node* node = LayoutReader::createNode("anim.csb");
        if (!node) {
            ++rejected;
            // This must be an ASSERT, because the next line reads lines()[0].
            ASSERT_EQ(log.lines().size(), 1u) << text << "\n" << log.joined();
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // line has to open with the outer file's name even when the embedded file is the
            // broken one.
            EXPECT_EQ(log.lines()[0].rfind("layout \"anim.csb\": ", 0), 0u) << log.lines()[0];
            continue;
        }
        ++accepted;
        // What loads must also run: play whatever the file offers for a few frames.
        mScene->addChild(node);
        if (engine::ActionTimeline* t = LayoutReader::createTimeline("anim.csb")) {
            node->runAction(t);
            t->gotoFrameAndPlay(0, true);
            for (const auto& clip : t->getAnimationInfos()) {
                t->play(clip.name, false);
            }
        }
        frames(3);
        // Takes the tree out of the scene again, so that accepted layouts don't pile up and run
        // along in later rounds.
        node->removeFromParent();
    }
    // Both outcomes must have been exercised for the test to mean anything.
    EXPECT_GT(rejected, kRounds / 4);
    // The two counters add up to kRounds, so a count set by hand has to be above 20 for this to
    // hold.
    EXPECT_GT(accepted, 20);
}

TEST_F(LayoutFuzzTest, TheDocumentedExampleLoads) {
    const std::string doc = jmtest::readSourceFile("docs/layout-format.md");
    const std::string marker = "## A complete example";
    const size_t section = doc.find(marker);
    ASSERT_NE(section, std::string::npos);
    const size_t begin = doc.find("```json\n", section);
    ASSERT_NE(begin, std::string::npos);
    // The opening fence with its newline is 8 characters long. Searching from begin + 8 skips it
    // and finds the closing fence: with begin 100 and end 500, the JSON starts at 108 and is 392
    // characters long.
    const size_t end = doc.find("```", begin + 8);
    ASSERT_NE(end, std::string::npos);
    addLayout("dialog/OpenLevelDlg.csb", doc.substr(begin + 8, end - begin - 8));

    jmtest::LogCapture log;
    engine::Node* root = LayoutReader::createNode("dialog/OpenLevelDlg.csb");
    // Judged by the result and not by an empty log, since a missing image is logged without
    // stopping the load.
    ASSERT_NE(root, nullptr) << log.joined();
    EXPECT_NE(root->findDescendantByName("btn_play"), nullptr);
    engine::ActionTimeline* t = LayoutReader::createTimeline("dialog/OpenLevelDlg.csb");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsAnimationInfoExists("show"));
    EXPECT_TRUE(t->IsAnimationInfoExists("pulse"));
}

}  // namespace

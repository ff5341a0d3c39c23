// Plays of today's 19 levels by the greedy player, compared with the plays recorded in
// tools/bench/data: every field a recorded line holds must come out byte for byte the same
// (fields the replay output gained later are not in the recording and are left out of the
// comparison). Work that only makes the game faster must leave every line as it is; a
// deliberate rule change records the file again with
//   JM_RECORD_REPLAYS=1 build/headless/tools/cli/jm_test_cli --gtest_filter='RecordedReplays*'
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tools/cli/lib/GreedyPlayer.h"
#include "tools/cli/lib/ReplayRun.h"

namespace {

const std::string kData = JM_SOURCE_DIR "/tools/bench/data/";
const unsigned kSeeds[] = {1, 2, 3};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string tapList(const std::vector<ReplayOptions::Tap>& taps) {
    std::string text;
    for (const ReplayOptions::Tap& tap : taps) {
        text += (text.empty() ? "" : ";") + std::to_string(tap.row) + "," + std::to_string(tap.col);
    }
    return text;
}

std::string serialized(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// The recorded line's fields as they came out of this play, in the recorded order, and the
// taps: the same for a play and its recording exactly when the play went the same way.
std::string recordedFieldsOf(const std::string& gotLine, const std::string& wantLine) {
    const auto split = [](const std::string& line, std::string* taps) {
        const std::size_t at = line.find(" taps=");
        *taps = at == std::string::npos ? "" : line.substr(at);
        return line.substr(0, at);
    };
    std::string gotTaps;
    std::string wantTaps;
    rapidjson::Document got;
    rapidjson::Document want;
    got.Parse(split(gotLine, &gotTaps).c_str());
    want.Parse(split(wantLine, &wantTaps).c_str());
    if (got.HasParseError() || want.HasParseError() || !got.IsObject() || !want.IsObject()) {
        return gotLine;
    }
    std::string out = "{";
    for (auto member = want.MemberBegin(); member != want.MemberEnd(); ++member) {
        const std::string name = member->name.GetString();
        out += (out.size() > 1 ? "," : "") + ("\"" + name + "\":");
        auto found = got.FindMember(member->name);
        out += found == got.MemberEnd() ? "(missing)" : serialized(found->value);
    }
    return out + "}" + gotTaps;
}

TEST(RecordedReplaysTest, EveryLevelPlaysAsRecorded) {
    engine::setLogSink([](const std::string&) {});
    const std::string levels = readFile(kData + "levels-19.json");
    ASSERT_FALSE(levels.empty());
    std::string played;
    for (int level = 1; level <= 19; ++level) {
        for (unsigned seed : kSeeds) {
            std::vector<ReplayOptions::Tap> taps;
            ReplayRun::Result result;
            std::string error;
            ASSERT_TRUE(ReplayRun::play("levels-19.json", levels, level, seed, 36000,
                                        GreedyPlayer::chooser(&taps), result, error))
                << error;
            played += ReplayRun::toJson(level, seed, result) + " taps=" + tapList(taps) + "\n";
        }
    }
    engine::setLogSink(nullptr);
    const std::string recordedPath = kData + "replays-19.txt";
    if (std::getenv("JM_RECORD_REPLAYS") != nullptr) {
        std::ofstream(recordedPath, std::ios::binary) << played;
        GTEST_SKIP() << "recorded " << recordedPath;
    }
    const std::string recorded = readFile(recordedPath);
    ASSERT_FALSE(recorded.empty()) << recordedPath;
    std::istringstream want(recorded);
    std::istringstream got(played);
    std::string wantLine;
    std::string gotLine;
    int line = 0;
    while (std::getline(want, wantLine)) {
        ++line;
        ASSERT_TRUE(std::getline(got, gotLine)) << "line " << line << " missing";
        // Both sides written the same way, so that 10.3 and 10.3000 compare equal.
        EXPECT_EQ(recordedFieldsOf(gotLine, wantLine), recordedFieldsOf(wantLine, wantLine))
            << "line " << line;
    }
    EXPECT_FALSE(std::getline(got, gotLine)) << "more plays than recorded";
    EXPECT_EQ(line, 19 * 3);
}

}  // namespace

// Every sound file the game plays is a complete stream of the expected kind and length, and no
// two events share a sound.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/assets/AssetFolder.h"
#include "tests/assets/AudioProbe.h"

using namespace assettest;

namespace {

// The size check must come first, since the unsigned subtraction would wrap for a name shorter
// than the suffix.
bool hasSuffix(const std::string& s, const std::string& x) {
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// Goes by the manifest, not the folder contents, so a sound on disk that is not listed there is
// not checked.
std::vector<std::string> soundNames(const std::string& suffix) {
    std::vector<std::string> out;
    for (const std::string& f : readNameList(manifestPath("files.txt"))) {
        if (f.rfind("music/", 0) == 0 && hasSuffix(f, suffix)) {
            out.push_back(f);
        }
    }
    return out;
}

}  // namespace

TEST(SoundFiles, EffectsAreShortCompleteMp3Streams) {
    const AssetFolder folder = AssetFolder::forBuild();
    std::vector<std::string> effects = soundNames(".mp3");
    // The exact count also keeps the loop from passing on an empty list.
    ASSERT_EQ(effects.size(), 65u);
    for (const std::string& name : effects) {
        SCOPED_TRACE(name);
        std::string bytes;
        ASSERT_TRUE(readFile(folder.find(name), bytes)) << "missing";
        AudioInfo info;
        std::string error;
        ASSERT_TRUE(probeMp3(bytes, info, error)) << error;
        // Mono at 22 kHz: half the download of full-rate effects.
        EXPECT_EQ(info.sampleRate, 22050);
        EXPECT_EQ(info.channels, 1);
        // Effects are brief; the encoder adds about 50 ms of padding.
        EXPECT_GE(info.seconds, 0.05);
        EXPECT_LE(info.seconds, 3.0);
    }
}

TEST(SoundFiles, MusicIsAStereoOggLoopOfTwentyOddSeconds) {
    const AssetFolder folder = AssetFolder::forBuild();
    std::vector<std::string> music = soundNames(".ogg");
    ASSERT_EQ(music.size(), 2u);
    for (const std::string& name : music) {
        SCOPED_TRACE(name);
        std::string bytes;
        ASSERT_TRUE(readFile(folder.find(name), bytes)) << "missing";
        AudioInfo info;
        std::string error;
        ASSERT_TRUE(probeOgg(bytes, info, error)) << error;
        EXPECT_EQ(info.channels, 2);
        EXPECT_EQ(info.sampleRate, 44100);
        // The bounds are deliberately wider than the test's name, so a loop can change length a
        // little without failing.
        EXPECT_GE(info.seconds, 15.0);
        EXPECT_LE(info.seconds, 40.0);
    }
}

TEST(SoundFiles, EveryEventHasASoundOfItsOwn) {
    const AssetFolder folder = AssetFolder::forBuild();
    // Keyed by the complete file contents, with the first name seen as the value. Only
    // byte-identical files collide; the same sound encoded differently would count as distinct.
    std::map<std::string, std::string> byContent;
    std::vector<std::string> all = soundNames(".mp3");
    for (const std::string& m : soundNames(".ogg")) {
        all.push_back(m);
    }
    for (const std::string& name : all) {
        std::string bytes;
        ASSERT_TRUE(readFile(folder.find(name), bytes)) << name;
        // When the bytes are already present, emplace leaves the old entry alone and returns it,
        // so it->second names the earlier file in the message.
        auto [it, fresh] = byContent.emplace(bytes, name);
        EXPECT_TRUE(fresh) << name << " is the same file as " << it->second;
    }
}

// The probes themselves must reject broken files, or the checks above prove nothing.
TEST(SoundProbes, RejectBrokenStreams) {
    std::string bytes;
    ASSERT_TRUE(readFile(AssetFolder::forBuild().find("music/sound_game_win.mp3"), bytes));
    AudioInfo info;
    std::string error;
    // The intact file must pass first; otherwise a probe that refuses everything would satisfy the
    // rejections below.
    EXPECT_TRUE(probeMp3(bytes, info, error)) << error;
    // Losing just seven bytes at the end must be noticed, which a check of the header alone would
    // miss.
    EXPECT_FALSE(probeMp3(bytes.substr(0, bytes.size() - 7), info, error));
    EXPECT_FALSE(probeMp3(std::string(400, '\0'), info, error));
    EXPECT_FALSE(probeMp3(std::string(), info, error));

    std::string ogg;
    ASSERT_TRUE(readFile(AssetFolder::forBuild().find("music/sound_game_musicIn.ogg"), ogg));
    EXPECT_TRUE(probeOgg(ogg, info, error)) << error;
    EXPECT_FALSE(probeOgg(ogg.substr(0, ogg.size() / 2), info, error));
    // Starts with the right page marker but has only zeros after it, so matching the marker must
    // not be enough.
    EXPECT_FALSE(probeOgg("OggS" + std::string(60, '\0'), info, error));
}

// The shipped effects are balanced: each one, decoded from its mp3 the way a player hears
// it, has a gated loudness within 3 dB of -16 dB, so no effect startles and none is lost.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/assets/AssetFolder.h"
#include "tools/assetgen/audio/Loudness.h"

using namespace assettest;

namespace {

constexpr double kLoudnessDb = -16;
constexpr double kToleranceDb = 3;

// Reads up to four bytes, lowest first: 0x10 0x27 gives 0x27, then 0x2710, which is 10000. Nothing
// checks the range here, so the caller must know that the bytes lie within `b`.
uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    }
    return v;
}

// The 16-bit PCM samples of a WAV file, channels mixed to mono.
bool readWav(const std::string& path, std::vector<float>& out, int& rate, std::string& error) {
    std::string b;
    if (!readFile(path, b) || b.size() < 12 || b.compare(0, 4, "RIFF") != 0) {
        error = "not a WAV file";
        return false;
    }
    int channels = 0;
    // Walks the chunks that follow the 12-byte file header. Each has a 4-byte name and a 4-byte
    // size before its body, and the loop stops when no full chunk header is left.
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const std::string id = b.substr(pos, 4);
        const size_t size = le(b, pos + 4, 4);
        const size_t body = pos + 8;
        if (id == "fmt " && body + 16 <= b.size()) {
            channels = static_cast<int>(le(b, body + 2, 2));
            rate = static_cast<int>(le(b, body + 4, 4));
            if (le(b, body + 14, 2) != 16) {
                error = "not 16-bit PCM";
                return false;
            }
        } else if (id == "data" && channels > 0) {
            // A size that reaches past the end of the file is cut to the bytes that are there.
            const size_t end = std::min(b.size(), body + size);
            // Takes one sample per channel at a time; an incomplete group at the end is dropped.
            for (size_t at = body; at + 2 * static_cast<size_t>(channels) <= end;) {
                double sum = 0;
                for (int c = 0; c < channels; ++c, at += 2) {
                    // The cast restores the sign, so 0xFFFF becomes -1 and 0x8000 becomes -1.0
                    // after the division. A stereo pair of 16384 and 0 averages to 0.25.
                    sum += static_cast<int16_t>(le(b, at, 2)) / 32768.0;
                }
                out.push_back(static_cast<float>(sum / channels));
            }
            return !out.empty();
        }
        // Chunks start at even offsets: a body of 5 bytes is followed by one byte of padding, so 6
        // are skipped.
        pos = body + size + (size & 1);
    }
    error = "no sound data";
    return false;
}

std::vector<std::string> effectNames() {
    std::vector<std::string> out;
    for (const std::string& f : readNameList(manifestPath("files.txt"))) {
        if (f.rfind("music/", 0) == 0 && f.size() > 4 && f.compare(f.size() - 4, 4, ".mp3") == 0) {
            out.push_back(f);
        }
    }
    return out;
}

}  // namespace

TEST(SoundLoudness, GatedRmsReadsFullScaleSquareAndIgnoresSilence) {
    // A full-scale square wave is 0 dB; a quarter-scale one -12 dB, also when half of the
    // sound is silence.
    std::vector<float> square(22050);
    // The sign flips every 50 samples, which makes every sample full scale and the RMS exactly 1.
    for (size_t i = 0; i < square.size(); ++i) {
        square[i] = (i / 50) % 2 ? 1.0f : -1.0f;
    }
    EXPECT_NEAR(assetgen::gatedLoudnessDb(square, 22050), 0.0, 0.01);
    std::vector<float> quiet(22050, 0.0f);
    for (size_t i = 0; i < square.size(); ++i) {
        quiet.push_back(square[i] * 0.25f);
    }
    // A quarter of full scale is 20 * log10(0.25) = -12.04 dB. Were the silent half counted, the
    // mean power would halve and the result be about -15.05.
    EXPECT_NEAR(assetgen::gatedLoudnessDb(quiet, 22050), -12.04, 0.01);
    EXPECT_EQ(assetgen::gatedLoudnessDb(std::vector<float>(1000, 0.0f), 22050), -100);
}

TEST(SoundLoudness, EveryEffectIsWithinThreeDecibelsOfOneLoudness) {
    const AssetFolder folder = AssetFolder::forBuild();
    const std::vector<std::string> effects = effectNames();
    // An exact count, so an effect added to or dropped from the list has to be entered here as
    // well.
    ASSERT_EQ(effects.size(), 65u);
    const std::string scratch = std::string(JM_TEST_SCRATCH_DIR) + "/loudness";
    ASSERT_EQ(std::system(("mkdir -p '" + scratch + "'").c_str()), 0);
    // Start at opposite ends of the scale, so that the first effect measured replaces both.
    double quietest = 0, loudest = -100;
    for (const std::string& name : effects) {
        SCOPED_TRACE(name);
        // Each effect overwrites the same file. A failed decode must therefore end the test, or
        // the previous effect's sound would be measured again under this name.
        const std::string wav = scratch + "/decoded.wav";
        const std::string cmd = std::string("'") + JM_LAME_PROGRAM + "' --quiet --decode '" +
                                folder.find(name) + "' '" + wav + "'";
        const int status = std::system(cmd.c_str());
        // The exit code means something only if the program ended by itself and not by a signal,
        // hence the two conditions.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::vector<float> samples;
        int rate = 0;
        std::string error;
        ASSERT_TRUE(readWav(wav, samples, rate, error)) << error;
        const double db = assetgen::gatedLoudnessDb(samples, rate);
        EXPECT_NEAR(db, kLoudnessDb, kToleranceDb);
        EXPECT_LT(assetgen::peakOf(samples), 1.0f) << "clips";
        quietest = std::min(quietest, db);
        loudest = std::max(loudest, db);
    }
    // Recorded with the test's result, so the spread can be read from a report even when all
    // effects pass.
    RecordProperty("quietest_db", std::to_string(quietest));
    RecordProperty("loudest_db", std::to_string(loudest));
    std::printf("effects between %.1f and %.1f dB\n", quietest, loudest);
}

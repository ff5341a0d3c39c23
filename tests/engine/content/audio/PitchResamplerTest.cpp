/*
 * Checks resampling of interleaved 16-bit samples by a pitch factor, and the integer key that
 * groups nearly equal pitches. The factor is the step through the source frames, so a higher pitch
 * gives a shorter result.
 */
#include "engine/audio/PitchResampler.h"

#include <gtest/gtest.h>

#include <vector>

using engine::PitchResampler;

TEST(PitchResampler, OctaveUpTakesEveryOtherFrameOfEachChannel) {
    // Stereo frames (0, 100), (10, 110), ... (50, 150).
    std::vector<int16_t> in;
    for (int16_t i = 0; i < 6; ++i) {
        in.push_back(static_cast<int16_t>(10 * i));
        in.push_back(static_cast<int16_t>(100 + 10 * i));
    }
    // A step of 2 reads frames 0, 2 and 4, keeping each left and right pair together.
    EXPECT_EQ(PitchResampler::resample(in.data(), 6, 2, 2.0f),
              (std::vector<int16_t>{0, 100, 20, 120, 40, 140}));
}

TEST(PitchResampler, OctaveDownInterpolatesBetweenFrames) {
    const std::vector<int16_t> in = {0, 100, -100};
    // The step of 0.5 reads positions 0, 0.5, 1, 1.5 and 2. It ends on the last frame, so three
    // frames give five and not six.
    EXPECT_EQ(PitchResampler::resample(in.data(), 3, 1, 0.5f),
              (std::vector<int16_t>{0, 50, 100, 0, -100}));
}

TEST(PitchResampler, PitchOneKeepsTheSoundAndBadInputGivesNothing) {
    const std::vector<int16_t> in = {5, -7, 9, 32767, -32768};
    EXPECT_EQ(PitchResampler::resample(in.data(), 5, 1, 1.0f), in);
    EXPECT_TRUE(PitchResampler::resample(in.data(), 5, 1, 0.0f).empty());
    EXPECT_TRUE(PitchResampler::resample(in.data(), 5, 1, -1.0f).empty());
    EXPECT_TRUE(PitchResampler::resample(in.data(), 0, 1, 1.5f).empty());
    EXPECT_TRUE(PitchResampler::resample(nullptr, 5, 1, 1.5f).empty());
    EXPECT_TRUE(PitchResampler::resample(in.data(), 5, 0, 1.5f).empty());
}

TEST(PitchResampler, NearbyPitchesShareAKey) {
    // Keys are hundredths, rounded: 120.4 and 119.6 both give 120, while 1.21 gives 121.
    EXPECT_EQ(PitchResampler::pitchKey(1.204f), PitchResampler::pitchKey(1.196f));
    EXPECT_NE(PitchResampler::pitchKey(1.21f), PitchResampler::pitchKey(1.2f));
    EXPECT_EQ(PitchResampler::pitchKey(1.0f), 100);
}

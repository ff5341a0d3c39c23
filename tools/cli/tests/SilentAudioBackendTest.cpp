#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "tools/cli/lib/SilentAudioBackend.h"

namespace {

// The replay's silent sound answers the game as the recorder does: whether music plays
// after each step, and the id each effect gets.
TEST(SilentAudioBackendTest, AnswersAsTheRecorderDoes) {
    using Step = std::function<unsigned(engine::AudioBackend&)>;
    const std::vector<Step> steps = {
        [](engine::AudioBackend& a) { return a.playEffect("pop.ogg", false, 1, 0, 1); },
        [](engine::AudioBackend& a) {
            a.resumeBackgroundMusic();
            return 0u;
        },
        [](engine::AudioBackend& a) {
            a.pauseBackgroundMusic();
            return 0u;
        },
        [](engine::AudioBackend& a) {
            a.playBackgroundMusic("map.ogg", true);
            return 0u;
        },
        [](engine::AudioBackend& a) {
            a.pauseBackgroundMusic();
            return 0u;
        },
        [](engine::AudioBackend& a) {
            a.playEffect("boom.ogg", true, 2, -1, 0.5f);
            return 0u;
        },
        [](engine::AudioBackend& a) {
            a.resumeBackgroundMusic();
            return 0u;
        },
        [](engine::AudioBackend& a) {
            a.resumeBackgroundMusic();
            return 0u;
        },
        [](engine::AudioBackend& a) {
            a.stopBackgroundMusic();
            return 0u;
        },
        [](engine::AudioBackend& a) {
            a.pauseBackgroundMusic();
            return 0u;
        },
        [](engine::AudioBackend& a) {
            a.resumeBackgroundMusic();
            return 0u;
        },
        [](engine::AudioBackend& a) {
            a.stopAllEffects();
            return 0u;
        },
        [](engine::AudioBackend& a) { return a.playEffect("pop.ogg", false, 1, 0, 1); },
    };
    engine::RecordingAudioBackend recorder;
    SilentAudioBackend silent;
    const std::vector<bool> playing = {false, false, false, true,  false, false, true,
                                       true,  false, false, false, false, false};
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i](silent), steps[i](recorder)) << "step " << i;
        EXPECT_EQ(silent.isBackgroundMusicPlaying(), recorder.isBackgroundMusicPlaying())
            << "step " << i;
        EXPECT_EQ(silent.isBackgroundMusicPlaying(), playing[i]) << "step " << i;
    }
    EXPECT_EQ(silent.playEffect("x.ogg", false, 1, 0, 1), 4u);
}

}  // namespace

/*
 * Runs one script of sound calls against the silent backend and the recording one, and expects the
 * same answers from both after each step. The script pauses and resumes before, during and after
 * music. A table of expected states is checked too, so the two backends cannot pass by being wrong
 * together.
 */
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
    using Backend = engine::AudioBackend;
    // A step that returns nothing answers 0.
    const auto act = [](void (*call)(Backend&)) {
        // Copies the function pointer, as the step runs after act has returned.
        return Step([call](Backend& a) {
            call(a);
            return 0u;
        });
    };
    const auto resume = act([](Backend& a) { a.resumeBackgroundMusic(); });
    const auto pause = act([](Backend& a) { a.pauseBackgroundMusic(); });
    const std::vector<Step> steps = {
        [](Backend& a) { return a.playEffect("pop.ogg", false, 1, 0, 1); },
        resume,
        pause,
        act([](Backend& a) { a.playBackgroundMusic("map.ogg", true); }),
        pause,
        act([](Backend& a) { a.playEffect("boom.ogg", true, 2, -1, 0.5f); }),
        resume,
        resume,
        act([](Backend& a) { a.stopBackgroundMusic(); }),
        pause,
        resume,
        act([](Backend& a) { a.stopAllEffects(); }),
        [](Backend& a) { return a.playEffect("pop.ogg", false, 1, 0, 1); },
    };
    engine::RecordingAudioBackend recorder;
    SilentAudioBackend silent;
    // One entry per step, in order; resuming counts only while music is started and paused.
    const std::vector<bool> playing = {false, false, false, true,  false, false, true,
                                       true,  false, false, false, false, false};
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i](silent), steps[i](recorder)) << "step " << i;
        EXPECT_EQ(silent.isBackgroundMusicPlaying(), recorder.isBackgroundMusicPlaying())
            << "step " << i;
        EXPECT_EQ(silent.isBackgroundMusicPlaying(), playing[i]) << "step " << i;
    }
    // The script played three effects, so the next id is 4: stopAllEffects does not restart the
    // count.
    EXPECT_EQ(silent.playEffect("x.ogg", false, 1, 0, 1), 4u);
}

}  // namespace

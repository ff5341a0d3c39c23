/*
 * Passes audio requests to one replaceable backend after checking their arguments. Empty file
 * names and the effect id 0 stop here, and numbers are brought into the ranges a backend may rely
 * on. The two volumes are also kept here, so that they outlive a change of backend. A backend is
 * installed from the constructor on, which is why the other methods use mBackend without a null
 * check.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

namespace {
float tame(float value, float min, float max, float neutral) {
    // Handled first because comparisons with NaN are false: the clamp below would turn it into
    // min, which for a volume means silence. Infinities need no such case and end at the nearer
    // limit.
    if (std::isnan(value)) {
        return neutral;
    }
    return std::min(max, std::max(min, value));
}
}  // namespace

AudioEngine& AudioEngine::getInstance() {
    // Built on the first call, and only once even if several threads arrive together.
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() {
    setBackend(nullptr);
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // No backend means the recorder, so mBackend is never left null.
    if (!backend) {
        backend = std::make_unique<RecordingAudioBackend>();
    }
    // The former backend is destroyed here, and effect ids it gave out mean nothing to the new
    // one.
    mBackend = std::move(backend);
    mBackend->attach(mMusicVolume, mEffectsVolume);
}

RecordingAudioBackend* AudioEngine::getRecordingBackend() const {
    return mBackend->asRecording();
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (!file.empty()) {
        mBackend->preloadBackgroundMusic(file);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!file.empty()) {
        mBackend->playBackgroundMusic(file, loop);
    }
}

void AudioEngine::stopBackgroundMusic() {
    mBackend->stopBackgroundMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    mBackend->pauseBackgroundMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    mBackend->resumeBackgroundMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return mBackend->isBackgroundMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // A volume of 1.5 becomes 1, while NaN keeps the present volume. The result is stored for the
    // next backend's attach as well.
    mMusicVolume = tame(volume, 0, 1, mMusicVolume);
    mBackend->setBackgroundMusicVolume(mMusicVolume);
}

void AudioEngine::preloadEffect(const std::string& file) {
    if (!file.empty()) {
        mBackend->preloadEffect(file);
    }
}

void AudioEngine::unloadEffect(const std::string& file) {
    if (!file.empty()) {
        mBackend->unloadEffect(file);
    }
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    if (file.empty()) {
        return 0;
    }
    // Out of range values are clamped, so a pitch of 10 plays at 4; NaN falls back to normal
    // pitch, centre pan and full gain.
    return mBackend->playEffect(file, loop, tame(pitch, 0.25f, 4.0f, 1.0f),
                                tame(pan, -1.0f, 1.0f, 0.0f), tame(gain, 0.0f, 1.0f, 1.0f));
}

void AudioEngine::stopEffect(unsigned id) {
    // 0 is what playEffect returns when nothing plays, so callers can hand its result back without
    // a check.
    if (id != 0) {
        mBackend->stopEffect(id);
    }
}

void AudioEngine::stopAllEffects() {
    mBackend->stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    mBackend->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    mBackend->resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    mEffectsVolume = tame(volume, 0, 1, mEffectsVolume);
    mBackend->setEffectsVolume(mEffectsVolume);
}

}  // namespace engine

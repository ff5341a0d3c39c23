/*
 * Logs audio requests as AudioCall entries in one growing list and, beside it, models the music:
 * its file, whether it plays or is paused, and the volumes. A request goes through record(), and
 * the caller then fills in the fields that matter for its kind. Effects are only logged; nothing
 * tracks which of them still sound. Emptying the log leaves the music state, the volumes and the
 * effect id counter as they were.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

// The returned reference points into mCalls, so it holds only until the next record() or clear();
// fill in the entry at once.
AudioCall& RecordingAudioBackend::record(AudioCall::Kind kind, const std::string& file) {
    AudioCall call;
    call.kind = kind;
    call.file = file;
    mCalls.push_back(call);
    return mCalls.back();
}

// Takes over the volumes without logging, so the volume kinds count only calls to the setters.
void RecordingAudioBackend::attach(float musicVolume, float effectsVolume) {
    mMusicVolume = musicVolume;
    mEffectsVolume = effectsVolume;
}

void RecordingAudioBackend::preloadBackgroundMusic(const std::string& file) {
    record(AudioCall::Kind::PRELOAD_MUSIC, file);
}

void RecordingAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    record(AudioCall::Kind::PLAY_MUSIC, file).loop = loop;
    mMusicFile = file;
    mMusicPlaying = true;
    mMusicPaused = false;
}

void RecordingAudioBackend::stopBackgroundMusic() {
    record(AudioCall::Kind::STOP_MUSIC);
    mMusicFile.clear();
    mMusicPlaying = false;
    mMusicPaused = false;
}

void RecordingAudioBackend::pauseBackgroundMusic() {
    record(AudioCall::Kind::PAUSE_MUSIC);
    // The request is logged either way, but only playing music becomes paused. A resume after a
    // stop therefore starts nothing.
    if (mMusicPlaying) {
        mMusicPlaying = false;
        mMusicPaused = true;
    }
}

void RecordingAudioBackend::resumeBackgroundMusic() {
    record(AudioCall::Kind::RESUME_MUSIC);
    if (mMusicPaused) {
        mMusicPlaying = true;
        mMusicPaused = false;
    }
}

void RecordingAudioBackend::setBackgroundMusicVolume(float volume) {
    record(AudioCall::Kind::SET_MUSIC_VOLUME).volume = volume;
    mMusicVolume = volume;
}

void RecordingAudioBackend::preloadEffect(const std::string& file) {
    record(AudioCall::Kind::PRELOAD_EFFECT, file);
}

void RecordingAudioBackend::unloadEffect(const std::string& file) {
    record(AudioCall::Kind::UNLOAD_EFFECT, file);
}

unsigned RecordingAudioBackend::playEffect(const std::string& file, bool loop, float pitch,
                                           float pan, float gain) {
    AudioCall& call = record(AudioCall::Kind::PLAY_EFFECT, file);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    // Incrementing first makes the first id 1 and leaves 0 to mean that nothing plays.
    call.id = ++mLastId;
    return call.id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record(AudioCall::Kind::STOP_EFFECT).id = id;
}

void RecordingAudioBackend::stopAllEffects() {
    record(AudioCall::Kind::STOP_ALL_EFFECTS);
}

void RecordingAudioBackend::pauseAllEffects() {
    record(AudioCall::Kind::PAUSE_ALL_EFFECTS);
}

void RecordingAudioBackend::resumeAllEffects() {
    record(AudioCall::Kind::RESUME_ALL_EFFECTS);
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record(AudioCall::Kind::SET_EFFECTS_VOLUME).volume = volume;
    mEffectsVolume = volume;
}

size_t RecordingAudioBackend::count(AudioCall::Kind kind) const {
    size_t n = 0;
    for (const AudioCall& call : mCalls) {
        n += call.kind == kind ? 1 : 0;
    }
    return n;
}

// Repeats are kept: playing a, b, a gives three entries.
std::vector<std::string> RecordingAudioBackend::playedEffects() const {
    std::vector<std::string> files;
    for (const AudioCall& call : mCalls) {
        if (call.kind == AudioCall::Kind::PLAY_EFFECT) {
            files.push_back(call.file);
        }
    }
    return files;
}

}  // namespace engine

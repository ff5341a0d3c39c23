/*
 * Plays one music stream and up to 32 overlapping effects through SDL_mixer. Playing loads a file
 * on first use and caches it by name; an effect then passes through the pitch cache before it
 * takes a mixer channel. A table parallel to the mixer's channels records the id and gain of what
 * was last started on each, which is how later stops and volume changes find their target. Nothing
 * is loaded until the device is open, but volumes set earlier are remembered and applied when
 * sounds start. Channels must be halted before the chunks they play are freed.
 */
#include "engine/backends/sdl/SdlMixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>

#include "engine/audio/PitchResampler.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
// Maps 0..1 to SDL_mixer's 0..128, rounding to the nearest step: 0.5 gives 64, 0.3 gives 38.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}
}  // namespace

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Loading is refused while closed, so there is nothing to free in that case.
    if (!mOpen) {
        return;
    }
    // Playback stops first because the mixer reads the music and chunks freed below. They in turn
    // go before the mixer closes, and the audio subsystem, which the mixer runs on, goes last.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, music] : mMusic) {
        (void)file;
        Mix_FreeMusic(music->music);
    }
    for (auto& [file, chunk] : mEffects) {
        freePitched(file);
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::open() {
    if (mOpen) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound (%s)", SDL_GetError());
        return false;
    }
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    if ((Mix_Init(wanted) & wanted) != wanted) {
        // Not fatal: formats that need no missing decoder can still play.
        log("audio: ogg or mp3 decoding is missing (%s)", Mix_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: no sound device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    // The device may differ from what was asked for, so its real layout is read back. A count of 0
    // makes pitchedEffect return originals unchanged.
    if (Mix_QuerySpec(&frequency, &format, &mDeviceChannels) == 0 || format != AUDIO_S16SYS) {
        // Chunks are in the device's format; resampling is written for 16-bit samples.
        mDeviceChannels = 0;
    }
    Mix_AllocateChannels(kChannels);
    // Has to be sized before mOpen is set, since the methods that index it rely on mOpen alone.
    mChannels.assign(kChannels, Playing());
    mOpen = true;
    return true;
}

void SdlMixerAudioBackend::attach(float musicVolume, float effectsVolume) {
    setBackgroundMusicVolume(musicVolume);
    setEffectsVolume(effectsVolume);
}

// Returns the cached stream or opens it. A failure is not cached, so the next request tries, and
// logs, again.
SdlMixerAudioBackend::Music* SdlMixerAudioBackend::loadMusic(const std::string& file) {
    auto it = mMusic.find(file);
    if (it != mMusic.end()) {
        return it->second.get();
    }
    auto music = std::make_unique<Music>();
    music->bytes = FileUtils::getInstance().getDataFromFile(file);
    if (music->bytes.empty()) {
        log("audio: music '%s' not found", file.c_str());
        return nullptr;
    }
    // The stream keeps pointing into `bytes`. They sit in a heap object held by unique_ptr, so
    // moving that pointer into the map leaves their address unchanged. The 1 passed on loading
    // makes the mixer close `rw`.
    SDL_RWops* rw = SDL_RWFromConstMem(music->bytes.data(), static_cast<int>(music->bytes.size()));
    music->music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music->music) {
        log("audio: music '%s' cannot be decoded (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    return mMusic.emplace(file, std::move(music)).first->second.get();
}

// Returns a chunk owned by mEffects, already converted to the device's format; pitchedEffect
// depends on that. Failures are not cached.
Mix_Chunk* SdlMixerAudioBackend::loadEffect(const std::string& file) {
    auto it = mEffects.find(file);
    if (it != mEffects.end()) {
        return it->second;
    }
    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(file);
    if (bytes.empty()) {
        log("audio: effect '%s' not found", file.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Decoded whole, so the bytes may go when this returns.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        log("audio: effect '%s' cannot be decoded (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    mEffects.emplace(file, chunk);
    return chunk;
}

void SdlMixerAudioBackend::preloadBackgroundMusic(const std::string& file) {
    if (mOpen) {
        loadMusic(file);
    }
}

void SdlMixerAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    if (!mOpen) {
        return;
    }
    Music* music = loadMusic(file);
    if (!music) {
        return;
    }
    // Halting only after a successful load lets the current music carry on when the new file is
    // missing or broken.
    Mix_HaltMusic();
    // For music 1 means play once, unlike Mix_PlayChannel, where 0 does.
    if (Mix_PlayMusic(music->music, loop ? -1 : 1) != 0) {
        log("audio: music '%s' cannot play (%s)", file.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(mMusicVolume));
    mCurrentMusic = file;
    mMusicPaused = false;
}

void SdlMixerAudioBackend::stopBackgroundMusic() {
    if (mOpen) {
        Mix_HaltMusic();
    }
    mCurrentMusic.clear();
    mMusicPaused = false;
}

void SdlMixerAudioBackend::pauseBackgroundMusic() {
    // Mix_PlayingMusic stays true while paused, so a second pause is harmless; without music no
    // pause is recorded for a later resume.
    if (mOpen && Mix_PlayingMusic()) {
        Mix_PauseMusic();
        mMusicPaused = true;
    }
}

void SdlMixerAudioBackend::resumeBackgroundMusic() {
    if (mOpen && mMusicPaused) {
        Mix_ResumeMusic();
        mMusicPaused = false;
    }
}

bool SdlMixerAudioBackend::isBackgroundMusicPlaying() const {
    // Paused music still counts as playing for the mixer, hence the second test.
    return mOpen && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioBackend::setBackgroundMusicVolume(float volume) {
    mMusicVolume = volume;
    if (mOpen) {
        Mix_VolumeMusic(mixerVolume(volume));
    }
}

void SdlMixerAudioBackend::preloadEffect(const std::string& file) {
    if (mOpen) {
        loadEffect(file);
    }
}

void SdlMixerAudioBackend::unloadEffect(const std::string& file) {
    auto it = mEffects.find(file);
    if (it == mEffects.end()) {
        return;
    }
    // Covers only channels playing the original; freePitched halts those playing its resampled
    // copies, which are separate chunks.
    haltChannelsPlaying(it->second);
    freePitched(file);
    Mix_FreeChunk(it->second);
    mEffects.erase(it);
}

void SdlMixerAudioBackend::haltChannelsPlaying(const Mix_Chunk* chunk) {
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < kChannels; ++channel) {
        // Mix_GetChunk can still return the last chunk of a channel that has finished, so the
        // channel must also be playing.
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) {
            Mix_HaltChannel(channel);
            mChannels[static_cast<size_t>(channel)] = Playing();
        }
    }
}

void SdlMixerAudioBackend::freePitched(const std::string& file) {
    auto it = mPitched.find(file);
    if (it == mPitched.end()) {
        return;
    }
    for (auto& [key, pitched] : it->second) {
        (void)key;
        haltChannelsPlaying(pitched->chunk);
        // The chunk only borrows its samples, so this leaves them alone; erasing the map entry
        // afterwards releases them.
        Mix_FreeChunk(pitched->chunk);
    }
    mPitched.erase(it);
}

// Finds or makes the copy of `original` for this pitch. Whenever no copy can be made it returns
// `original`, so the effect is heard at normal pitch rather than not at all.
Mix_Chunk* SdlMixerAudioBackend::pitchedEffect(const std::string& file, Mix_Chunk* original,
                                               float pitch) {
    const int key = PitchResampler::pitchKey(pitch);
    if (key == PitchResampler::pitchKey(1.0f) || mDeviceChannels <= 0) {
        return original;
    }
    auto& copies = mPitched[file];
    auto found = copies.find(key);
    if (found != copies.end()) {
        return found->second->chunk;
    }
    // A frame is one sample for each device channel: in stereo 2 x 2 = 4 bytes, so 4000 bytes are
    // 1000 frames.
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(mDeviceChannels);
    auto pitched = std::make_unique<Pitched>();
    // Resamples at the key's pitch, not the requested one, so all pitches sharing a key get the
    // same copy whichever came first.
    pitched->samples = PitchResampler::resample(reinterpret_cast<const int16_t*>(original->abuf),
                                                original->alen / frameBytes, mDeviceChannels,
                                                static_cast<float>(key) * PitchResampler::kStep);
    if (pitched->samples.empty()) {
        return original;
    }
    // The chunk points into `samples` without copying, so that vector must not change or go away
    // while the chunk exists.
    pitched->chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched->samples.data()),
                          static_cast<Uint32>(pitched->samples.size() * sizeof(int16_t)));
    if (!pitched->chunk) {
        return original;
    }
    Mix_Chunk* chunk = pitched->chunk;
    copies.emplace(key, std::move(pitched));
    return chunk;
}

void SdlMixerAudioBackend::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixerVolume(mEffectsVolume * mChannels[static_cast<size_t>(channel)].gain));
}

// Returns an id for stopEffect, or 0 when nothing was started, including when every channel is
// busy.
unsigned SdlMixerAudioBackend::playEffect(const std::string& file, bool loop, float pitch,
                                          float pan, float gain) {
    if (!mOpen) {
        return 0;
    }
    Mix_Chunk* chunk = loadEffect(file);
    if (!chunk) {
        return 0;
    }
    chunk = pitchedEffect(file, chunk, pitch);
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return 0;
    }
    Playing& playing = mChannels[static_cast<size_t>(channel)];
    playing.id = mNextId++;
    playing.gain = gain;
    // Volume belongs to the channel and may be left from an earlier effect, so it is set on each
    // play.
    applyChannelVolume(channel);
    // Equal-power pan: centre keeps both sides at about 70 %.
    const float angle = (pan + 1) * 0.25f * static_cast<float>(M_PI);
    // Pan -1 gives angle 0 and sides 255 and 0; pan 0 gives 180 and 180; pan 1 gives 0 and 255.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::cos(angle))),
                   static_cast<Uint8>(std::lround(255 * std::sin(angle))));
    return playing.id;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    // Unused table entries have id 0, so letting 0 through would match an idle channel.
    if (!mOpen || id == 0) {
        return;
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        if (mChannels[static_cast<size_t>(channel)].id == id) {
            // An id whose channel has since been reused by another effect is not there.
            Mix_HaltChannel(channel);
            mChannels[static_cast<size_t>(channel)] = Playing();
            return;
        }
    }
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (mOpen) {
        Mix_HaltChannel(-1);
        // Clears the ids too, so ids handed out earlier no longer match a channel.
        mChannels.assign(kChannels, Playing());
    }
}

void SdlMixerAudioBackend::pauseAllEffects() {
    if (mOpen) {
        // -1 means every effect channel; music is paused separately.
        Mix_Pause(-1);
    }
}

void SdlMixerAudioBackend::resumeAllEffects() {
    if (mOpen) {
        Mix_Resume(-1);
    }
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    mEffectsVolume = volume;
    if (!mOpen) {
        return;
    }
    // Each channel keeps its own gain under the new volume: 0.5 with a gain of 0.5 sets 32 of 128.
    for (int channel = 0; channel < kChannels; ++channel) {
        applyChannelVolume(channel);
    }
}

}  // namespace engine

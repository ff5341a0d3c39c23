#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound on the desktop through SDL2_mixer: music streamed (ogg or mp3), effects decoded
// once into memory. Files are read through FileUtils, so the search paths apply.
// Without an audio device the backend logs one line and stays silent; the game never
// notices. SDL_mixer cannot change pitch: an effect asked for at another pitch is
// resampled once per pitch (PitchResampler) and the copy kept with the effect.
class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend() = default;
    ~SdlMixerAudioBackend() override;

    // Opens the device. False (logged) when there is none; the backend still works,
    // silently.
    bool open();
    bool isOpen() const { return mOpen; }

    void attach(float musicVolume, float effectsVolume) override;
    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    struct Music {
        // The stream reads from these bytes for as long as it plays.
        std::vector<uint8_t> bytes;
        Mix_Music* music = nullptr;
    };
    struct Playing {
        unsigned id = 0;
        float gain = 1;
    };

    // An effect at one pitch: its samples, which the chunk plays from, and the chunk.
    struct Pitched {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    Music* loadMusic(const std::string& file);
    Mix_Chunk* loadEffect(const std::string& file);
    Mix_Chunk* pitchedEffect(const std::string& file, Mix_Chunk* original, float pitch);
    void haltChannelsPlaying(const Mix_Chunk* chunk);
    void freePitched(const std::string& file);
    void applyChannelVolume(int channel);

    bool mOpen = false;
    std::map<std::string, std::unique_ptr<Music>> mMusic;
    std::string mCurrentMusic;
    bool mMusicPaused = false;
    std::map<std::string, Mix_Chunk*> mEffects;
    // Resampled copies by file and PitchResampler::pitchKey.
    std::map<std::string, std::map<int, std::unique_ptr<Pitched>>> mPitched;
    int mDeviceChannels = 2;
    std::vector<Playing> mChannels;  // what each mixer channel is playing
    unsigned mNextId = 1;
    float mMusicVolume = 1;
    float mEffectsVolume = 1;
};

}  // namespace engine

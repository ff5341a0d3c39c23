#pragma once

#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound in the browser through Web Audio. Files are read through FileUtils (the preloaded
// asset package) and decoded by the browser once; an effect or music asked for while its
// file is still decoding starts when it is ready. Music is not in the package, so that the
// first screen comes sooner: a file of the "music" folder that the package lacks is
// fetched from the page's "assets/" folder once the first frame is on screen, and plays
// when it has arrived. Browsers only let sound start after the
// player touched the page, so the audio context is resumed on the first touch or key.
// Without Web Audio everything is silent.
class WebAudioBackend : public AudioBackend {
public:
    WebAudioBackend();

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
    // Hands the file to the browser for decoding, once (a late music file by its address);
    // false when it cannot be read.
    bool load(const std::string& file);

    std::set<std::string> mLoaded;
    unsigned mNextId = 1;
};

}  // namespace engine

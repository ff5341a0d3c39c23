#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// One sound file: where it goes (relative to the asset folder; ".mp3" effects, ".ogg" music)
// and how its samples are made (interleaved when stereo, -1..1, at kSampleRate).
struct SoundRecipe {
    std::string path;
    int channels = 1;
    std::function<std::vector<float>()> render;
};

// The 65 effects in the order of their numbers, then the two music loops.
std::vector<SoundRecipe> allSounds();
std::vector<SoundRecipe> soundEffects();
std::vector<SoundRecipe> musicLoops();

}  // namespace assetgen

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// One sound file: where it goes (relative to the asset folder; ".mp3" effects, ".ogg" music)
// and how its samples are made (interleaved when stereo, -1..1, at `sampleRate`).
struct SoundRecipe {
    std::string path;
    int channels = 1;
    int sampleRate = 44100;
    std::function<std::vector<float>()> render;
};

// The gated loudness (Loudness.h) every effect is brought to, in dB below full scale.
constexpr double kEffectLoudnessDb = -16;
// Effects ship at half the synthesis rate: mono 22 kHz keeps all a phone speaker plays.
constexpr int kEffectSampleRate = 22050;

// The 65 effects in the order of their numbers, then the two music loops.
std::vector<SoundRecipe> allSounds();
std::vector<SoundRecipe> soundEffects();
std::vector<SoundRecipe> musicLoops();

}  // namespace assetgen

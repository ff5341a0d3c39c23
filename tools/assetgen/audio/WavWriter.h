#pragma once

#include <string>
#include <vector>

namespace assetgen {

// 16-bit PCM RIFF/WAVE, the input both encoders take.
bool writeWav(const std::string& path, const std::vector<float>& interleaved, int channels,
              int sampleRate);

}  // namespace assetgen

/*
 * Builds a complete WAV file in memory, a 44-byte header followed by 16-bit samples, and writes it
 * in one go. Numbers are split into bytes by shifting, so the little-endian layout doesn't depend
 * on the host.
 */
#include "tools/assetgen/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "tools/assetgen/core/Files.h"

namespace assetgen {

namespace {

void put16(std::string& b, uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
}

void put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& interleaved, int channels,
              int sampleRate) {
    // The vector already counts the samples of all channels, so channels is no factor here.
    const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    std::string b;
    b.reserve(44 + dataBytes);
    b += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, static_cast<uint16_t>(channels));
    put32(b, static_cast<uint32_t>(sampleRate));
    put32(b, static_cast<uint32_t>(sampleRate * channels * 2));
    put16(b, static_cast<uint16_t>(channels * 2));
    put16(b, 16);
    b += "data";
    put32(b, dataBytes);
    for (float s : interleaved) {
        // Clamping first prevents wrap-around in the 16-bit cast. Full scale is symmetric, from
        // -32767 to 32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return writeTextFile(path, b);
}

}  // namespace assetgen

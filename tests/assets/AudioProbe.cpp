/*
 * Checks MP3 and Ogg Vorbis data held in memory by hopping from one header to the next, without
 * decoding any sound. Each hop's length comes from the header itself, so a wrong header or a
 * missing piece shows up as a bad position. Success requires the walk to end exactly at the last
 * byte; the duration is then a sample count divided by the sample rate. After a failure, info may
 * hold values from the part already walked.
 */
#include "tests/assets/AudioProbe.h"

#include <cstdint>

namespace assettest {

namespace {

// Reads a little-endian 32-bit value; the caller must make sure that at + 3 is inside the string.
// Going through unsigned char keeps bytes of 0x80 and above from being sign-extended over the
// others.
uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

unsigned char byteAt(const std::string& b, size_t at) {
    return static_cast<unsigned char>(b[at]);
}

}  // namespace

bool probeMp3(const std::string& b, AudioInfo& info, std::string& error) {
    size_t pos = 0;
    if (b.size() >= 10 && b.compare(0, 3, "ID3") == 0) {
        // The tag size holds 7 bits per byte and leaves out the 10-byte header: size bytes 0, 0,
        // 2, 1 mean 2 * 128 + 1 = 257, so the first frame is expected at byte 267.
        size_t size = (byteAt(b, 6) & 0x7F) << 21 | (byteAt(b, 7) & 0x7F) << 14 |
                      (byteAt(b, 8) & 0x7F) << 7 | (byteAt(b, 9) & 0x7F);
        pos = 10 + size;
    }
    // Layer III of MPEG-1 (32..48 kHz) and MPEG-2 (16..24 kHz, the lower-rate effects).
    static const int kBitratesV1[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                        112, 128, 160, 192, 224, 256, 320, 0};
    // Both tables are in kbit/s; the zero entries at index 0 and 15 make the frame fail, since no
    // length can be computed from them.
    static const int kBitratesV2[16] = {0,  8,  16, 24,  32,  40,  48,  56,
                                        64, 80, 96, 112, 128, 144, 160, 0};
    static const int kRatesV1[4] = {44100, 48000, 32000, 0};
    long samples = 0;
    info = AudioInfo{};
    while (pos + 4 <= b.size()) {
        const unsigned char h1 = byteAt(b, pos + 1);
        const unsigned char h2 = byteAt(b, pos + 2);
        const unsigned char h3 = byteAt(b, pos + 3);
        // The mask drops the lowest bit, which only tells whether a checksum follows, so 0xFA and
        // 0xFB both count as MPEG-1 layer III.
        const bool v1 = (h1 & 0xFE) == 0xFA;
        const bool v2 = (h1 & 0xFE) == 0xF2;
        if (byteAt(b, pos) != 0xFF || (!v1 && !v2)) {
            error = "no MPEG-1 or MPEG-2 layer III frame header at byte " + std::to_string(pos);
            return false;
        }
        const int bitrate = (v1 ? kBitratesV1 : kBitratesV2)[h2 >> 4];
        const int rate = kRatesV1[(h2 >> 2) & 3] / (v1 ? 1 : 2);
        if (bitrate == 0 || rate == 0) {
            error = "bad bit rate or sample rate in the frame at byte " + std::to_string(pos);
            return false;
        }
        // At 128 kbit/s and 44100 Hz this is 144 * 128000 / 44100 = 417 bytes after truncation, or
        // 418 with the padding bit set.
        const size_t length = (v1 ? 144 : 72) * bitrate * 1000 / rate + ((h2 >> 1) & 1);
        info.sampleRate = rate;
        info.channels = (h3 >> 6) == 3 ? 1 : 2;
        ++info.frames;
        samples += v1 ? 1152 : 576;
        pos += length;
    }
    // One to three leftover bytes end the loop early, and a cut frame puts pos beyond the end;
    // both land here.
    if (pos != b.size()) {
        error = "the last frame is cut off";
        return false;
    }
    if (info.frames == 0) {
        error = "no frames";
        return false;
    }
    // Uses the rate of the last frame, which is nonzero because at least one frame passed the
    // checks above.
    info.seconds = static_cast<double>(samples) / info.sampleRate;
    return true;
}

bool probeOgg(const std::string& b, AudioInfo& info, std::string& error) {
    info = AudioInfo{};
    size_t pos = 0;
    uint64_t lastGranule = 0;
    bool sawId = false;
    while (pos + 27 <= b.size()) {
        if (b.compare(pos, 4, "OggS") != 0) {
            error = "no Ogg page at byte " + std::to_string(pos);
            return false;
        }
        const uint64_t granule = static_cast<uint64_t>(le32(b, pos + 6)) |
                                 static_cast<uint64_t>(le32(b, pos + 10)) << 32;
        const int segments = byteAt(b, pos + 26);
        if (pos + 27 + segments > b.size()) {
            error = "page table cut off";
            return false;
        }
        size_t body = 0;
        for (int i = 0; i < segments; ++i) {
            // The page body is the sum of its segment sizes: 255, 255 and 10 make 520 bytes.
            body += byteAt(b, pos + 27 + i);
        }
        const size_t data = pos + 27 + segments;
        if (data + body > b.size()) {
            error = "page body cut off";
            return false;
        }
        if (!sawId) {
            // The 30-byte minimum also keeps the channel and rate reads below inside the page.
            if (body < 30 || b.compare(data, 7, "\x01vorbis") != 0) {
                error = "the first packet is not a Vorbis identification header";
                return false;
            }
            info.channels = byteAt(b, data + 11);
            info.sampleRate = static_cast<int>(le32(b, data + 12));
            sawId = true;
        }
        // All bits set marks a page on which no packet ends, so it carries no position and the
        // previous one stands.
        if (granule != UINT64_MAX) {
            lastGranule = granule;
        }
        ++info.frames;
        pos = data + body;
    }
    if (!sawId || pos != b.size()) {
        error = "not a complete Ogg Vorbis stream";
        return false;
    }
    info.seconds = info.sampleRate > 0 ? static_cast<double>(lastGranule) / info.sampleRate : 0;
    return true;
}

}  // namespace assettest

#pragma once

#include <string>

namespace assettest {

// What the container headers of a sound file say; enough to tell a real, playable file of the
// right length from an empty, truncated or wrongly encoded one.
struct AudioInfo {
    int channels = 0;
    int sampleRate = 0;
    double seconds = 0;
    int frames = 0;  // mp3 frames, or ogg pages
};

// Walks every MPEG audio frame header from the start (after an optional ID3v2 tag) to the
// end of the file. False with a message when a header is broken or the file does not end on a
// frame boundary.
bool probeMp3(const std::string& bytes, AudioInfo& info, std::string& error);

// Reads the Vorbis identification header and the last page's granule position.
bool probeOgg(const std::string& bytes, AudioInfo& info, std::string& error);

}  // namespace assettest

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Text in the game is UTF-8. Decoding never fails: a broken sequence becomes U+FFFD, so
// that a bad string shows a gap instead of garbage or a crash.
class Utf8 {
public:
    static constexpr uint32_t REPLACEMENT = 0xFFFD;
    static std::vector<uint32_t> decode(const std::string& text);
};

}  // namespace engine

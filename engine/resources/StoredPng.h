#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// RGBA8 rows from the top as a PNG whose image data is stored, not compressed. For
// pictures made in memory and decoded again at once (the demo's sheets): the file is
// larger than a deflated one, but no compressor has to come along, which on the web is
// more code than the pictures weigh. Empty when the size does not match the pixels.
std::vector<uint8_t> storedPng(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace engine

#pragma once

#include <cstddef>
#include <string>

namespace engine {

// A whole file read or written at a path as given (relative to the working folder), through
// stdio: iostreams would bring the C++ locale library into the web build.
// False when the file cannot be opened or read, or is longer than `maxBytes`; errno tells
// why when the system said so.
bool readWholeFile(const std::string& path, std::string* out, size_t maxBytes = 1u << 30);
// Truncates and writes; false when the file cannot be opened or written.
bool writeWholeFile(const std::string& path, const std::string& content);

}  // namespace engine

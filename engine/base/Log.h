#pragma once

#include <functional>
#include <string>

namespace engine {

// Debug log. Lines go to stderr unless a sink is installed (tests capture them).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Returns the previous sink; pass nullptr to go back to stderr.
LogSink setLogSink(LogSink sink);

}  // namespace engine

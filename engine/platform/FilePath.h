#pragma once

#include <string>

namespace engine {

// Lexical path helpers ('/'-separated; no file system access).
class FilePath {
public:
    static bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }
    // Drops empty and "." parts and applies ".." parts. Returns false when a ".." would
    // climb above the start, or when the name holds a NUL byte (it would cut the path
    // short at the system call). "" and "." clean to "".
    static bool cleanRelative(const std::string& path, std::string* out);
    // "" stays "" (the current folder); anything else gets a trailing '/'.
    static std::string asDirectory(const std::string& path);
    // "a/b/c.txt" -> "a/b"; "c.txt" -> ""; "/c.txt" -> "/".
    static std::string parentOf(const std::string& path);
};

}  // namespace engine

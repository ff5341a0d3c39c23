/*
 * Cleans, extends and shortens paths purely as text, so symbolic links are not taken into account.
 */
#include "engine/platform/FilePath.h"

#include <vector>

namespace engine {

// Writes `out` only on success. "a/./b//../c" collects a and b, drops b at "..", adds c and gives
// "a/c". A leading '/' vanishes too, since the empty part before it is skipped.
bool FilePath::cleanRelative(const std::string& path, std::string* out) {
    if (path.find('\0') != std::string::npos) {
        return false;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) {
                return false;
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string result;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            result += '/';
        }
        result += parts[i];
    }
    *out = std::move(result);
    return true;
}

std::string FilePath::asDirectory(const std::string& path) {
    if (path.empty() || path.back() == '/') {
        return path;
    }
    return path + '/';
}

std::string FilePath::parentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return std::string();
    }
    // Steps back over a run of slashes, so "a//b" gives "a" and not "a/", while "//x" goes down to
    // 0 and gives "/".
    while (slash > 0 && path[slash - 1] == '/') {
        --slash;
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace engine

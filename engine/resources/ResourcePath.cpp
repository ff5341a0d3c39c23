/*
 * Splits, checks and joins slash-separated names by text alone, without touching the file system.
 * join does not check its name, so a name read from an asset file goes through isSafeRelativeName
 * first.
 */
#include "engine/resources/ResourcePath.h"

namespace engine {

std::string ResourcePath::directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool ResourcePath::isSafeRelativeName(const std::string& name) {
    if (name.empty() || name.front() == '/') {
        return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        // Whole parts are compared: "a/../b" is refused, "a..b" passes.
        const std::string part = name.substr(start, end - start);
        if (part == "..") {
            return false;
        }
        start = end + 1;
    }
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
    // characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '\\') {
            return false;
        }
    }
    return true;
}

std::string ResourcePath::join(const std::string& directory, const std::string& name) {
    if (directory.empty()) {
        return name;
    }
    if (directory.back() == '/') {
        return directory + name;
    }
    return directory + "/" + name;
}

}  // namespace engine

/*
 * Small path and file helpers in which writing a file creates its folders first, and paths are
 * split and joined on '/' alone.
 */
#include "tools/assetgen/core/Files.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace assetgen {

// Makes the folders from the outermost inwards: "a/b/c" tries "a", then "a/b", then the whole. The
// search starts at pos + 1, so a leading slash does not yield an empty first part. An existing
// folder counts as success.
bool makeDirs(const std::string& dir) {
    if (dir.empty()) {
        return true;
    }
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) {
            continue;
        }
        if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "assetgen: cannot create folder %s\n", partial.c_str());
            return false;
        }
    }
    return true;
}

bool makeParentDirs(const std::string& path) {
    return makeDirs(parentOf(path));
}

bool writeTextFile(const std::string& path, const std::string& text) {
    if (!makeParentDirs(path)) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so testing the stream afterwards catches a failed open as well
    // as a write that only fails when the last bytes go out.
    out.close();
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool readTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) {
        return name;
    }
    if (dir.back() == '/') {
        return dir + name;
    }
    return dir + "/" + name;
}

std::string parentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    // A string shorter than the prefix compares as different, so no length check is needed.
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace assetgen

/*
 * Turns file names into full paths, reads them from memory or disk, and writes files by atomic
 * replacement. Reads go through fullPathForFilename, which tries the search paths in order, and
 * then readAll, which prefers a memory file stored under the path found. Memory files are keyed by
 * full path, so the lookup and memoryKey must build paths in the same way. Changing the root or
 * the search paths affects later lookups, but does not move memory files already added.
 */
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FilePath.h"

namespace engine {

namespace {

// stat follows symbolic links, so a link to a regular file counts; a folder does not, and the
// search moves on to the next path.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A variable that is set but empty counts as unset. With neither variable usable, the current
// folder is the last resort.
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) {
        return FilePath::asDirectory(xdg) + "jellomere/";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return FilePath::asDirectory(home) + ".local/share/jellomere/";
    }
    return "./";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() {
    reset();
}

void FileUtils::reset() {
    mResourceRoot.clear();
    // The empty entry stands for the resource root itself, because lookups put the root in front
    // of relative search paths.
    mSearchPaths = {""};
    mWritablePath.clear();
    mMemoryFiles.clear();
    mFilesToCome = false;
}

void FileUtils::setResourceRoot(const std::string& root) {
    // Full paths handed out must name the same file wherever they are used again (loaders
    // pass them back in), so a root given relative to the working folder is made absolute.
    std::string absolute = root;
    if (!root.empty() && !FilePath::isAbsolute(root)) {
        char cwd[4096];
        if (getcwd(cwd, sizeof(cwd)) != nullptr) {
            absolute = FilePath::asDirectory(cwd) + root;
        }
    }
    mResourceRoot = FilePath::asDirectory(absolute);
}

// Paths are compared after the trailing '/' is added, so "hd" and "hd/" are one entry. A path
// already listed keeps its place even when `front` is true.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string dir = FilePath::asDirectory(path);
    for (const std::string& p : mSearchPaths) {
        if (p == dir) {
            return;
        }
    }
    if (front) {
        mSearchPaths.insert(mSearchPaths.begin(), dir);
    } else {
        mSearchPaths.push_back(dir);
    }
}

// `paths` is a copy, so a caller may pass in what getSearchPaths() returned although the list is
// cleared first. An empty list makes every relative lookup fail; absolute names still work.
void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    mSearchPaths.clear();
    for (const std::string& p : paths) {
        addSearchPath(p);
    }
}

bool FileUtils::exists(const std::string& fullPath) const {
    return mMemoryFiles.count(fullPath) > 0 || isRegularFile(fullPath);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return std::string();
    }
    if (FilePath::isAbsolute(filename)) {
        return exists(filename) ? filename : std::string();
    }
    // Nowhere to look (a headless play without art asks for every picture it would show).
    if (mSearchPaths.empty()) {
        return std::string();
    }
    std::string clean;
    // A name that cleans to nothing, such as "." or "a/..", is refused here as well, since it
    // names a folder and not a file.
    if (!FilePath::cleanRelative(filename, &clean) || clean.empty()) {
        const bool hasNul = filename.find('\0') != std::string::npos;
        log("FileUtils: '%s' refused: %s", filename.c_str(),
            hasNul ? "the name holds a NUL byte" : "the name climbs out of the asset folders");
        return std::string();
    }
    for (const std::string& searchPath : mSearchPaths) {
        // With root "/game/", search path "hd/" and name "ui/./a.png", the candidate is
        // "/game/hd/ui/a.png"; an absolute search path leaves the root out.
        const std::string base =
            FilePath::isAbsolute(searchPath) ? searchPath : mResourceRoot + searchPath;
        std::string candidate = base + clean;
        if (exists(candidate)) {
            return candidate;
        }
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

// Leaves `out` empty whenever it returns false, which the two public getters rely on: they ignore
// the result, so to their callers a missing file and an empty one look the same.
bool FileUtils::readAll(const std::string& filename, std::string* out) const {
    out->clear();
    if (filename.empty()) {
        return false;
    }
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return false;
    }
    auto mem = mMemoryFiles.find(path);
    if (mem != mMemoryFiles.end()) {
        out->assign(mem->second.begin(), mem->second.end());
        return true;
    }
    // Opening can still fail after the lookup succeeded, for example for want of read permission,
    // as stat does not need it.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        log("FileUtils: cannot open '%s': %s", path.c_str(), std::strerror(errno));
        return false;
    }
    char buffer[64 * 1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        out->append(buffer, n);
    }
    // fread returns 0 both at the end of the file and on an error, so only ferror tells them
    // apart. After an error the part already read is dropped.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        log("FileUtils: error while reading '%s'", path.c_str());
        out->clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    readAll(filename, &text);
    return text;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string bytes;
    readAll(filename, &bytes);
    // One copy of the block: built from the string's iterators, the vector converts byte by
    // byte, which shows when a picture is read at start-up.
    std::vector<uint8_t> data(bytes.size());
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!bytes.empty()) {
        std::memcpy(data.data(), bytes.data(), bytes.size());
    }
    return data;
}

// Works upwards until it meets something that exists, then creates folders on the way back down:
// with "/a" present, "/a/b/c" makes "/a/b" and then "/a/b/c". The recursion ends at "" or "/".
bool FileUtils::makeDirectories(const std::string& dir) {
    if (dir.empty() || dir == "/") {
        return true;
    }
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) {
        return S_ISDIR(st.st_mode);
    }
    if (!makeDirectories(FilePath::parentOf(dir))) {
        return false;
    }
    // EEXIST counts as success because another process may have made the folder since the stat. It
    // also covers a trailing slash: for "a/b/" the parent is "a/b", so the folder already exists
    // when this call runs.
    return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    if (path.empty()) {
        log("FileUtils: write without a file name refused");
        return false;
    }
    const std::string dir = FilePath::parentOf(path);
    if (!makeDirectories(dir)) {
        log("FileUtils: cannot create the folder '%s' for '%s'", dir.c_str(), path.c_str());
        return false;
    }
    std::string error;
    if (!AtomicFile::write(path, data.data(), data.size(), &error)) {
        log("FileUtils: cannot write '%s': %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& path) const {
    return writeDataToFile(std::vector<uint8_t>(content.begin(), content.end()), path);
}

// The default is worked out again at each call until a path is set; setting "" brings it back.
std::string FileUtils::getWritablePath() const {
    return mWritablePath.empty() ? defaultWritablePath() : mWritablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
    mWritablePath = FilePath::asDirectory(path);
}

// Gives the key under which a lookup will find the file. Search paths are not applied: "hd/a.png"
// is stored under the root as "hd/a.png", and the name "a.png" finds it only through a search path
// such as "hd/". An empty result means the name is refused.
std::string FileUtils::memoryKey(const std::string& filename) const {
    if (FilePath::isAbsolute(filename)) {
        return filename;
    }
    // Nowhere to look (a headless play without art asks for every picture it would show).
    if (mSearchPaths.empty()) {
        return std::string();
    }
    std::string clean;
    if (!FilePath::cleanRelative(filename, &clean) || clean.empty()) {
        return std::string();
    }
    return mResourceRoot + clean;
}

void FileUtils::addMemoryFile(const std::string& filename, std::vector<uint8_t> data) {
    const std::string key = memoryKey(filename);
    if (key.empty()) {
        log("FileUtils: memory file '%s' refused: not a name inside the asset folders",
            filename.c_str());
        return;
    }
    // Adding the same name again replaces the earlier content.
    mMemoryFiles[key] = std::move(data);
}

void FileUtils::addMemoryFile(const std::string& filename, const std::string& text) {
    addMemoryFile(filename, std::vector<uint8_t>(text.begin(), text.end()));
}

// A refused name gives the key "", which addMemoryFile does not store, so nothing is erased.
void FileUtils::removeMemoryFile(const std::string& filename) {
    mMemoryFiles.erase(memoryKey(filename));
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Finds and reads the game's files.
//
// A relative file name is looked up under each search path in order; the first hit wins.
// Relative search paths hang off the resource root; the initial list holds just the root
// itself (""). Names are cleaned lexically ("a/./b", "a//b"), and a relative name whose
// ".." parts would climb above the search path it is tried in is refused: the game only
// reads its own assets. Absolute names are used as they are.
//
// Files can also be added in memory (tests, tools, a headless run); they are found exactly
// like files on disk and shadow a disk file of the same full path.
class FileUtils {
public:
    static FileUtils& getInstance();

    // "" means the current directory.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return mResourceRoot; }
    // Adding a path that is already listed does nothing.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return mSearchPaths; }

    // The full path of the first match, or "" when there is none (or the name is refused).
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // The whole file; empty when it is missing or unreadable (a message is logged for an
    // unreadable file, not for a missing one: callers report what they were looking for).
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // Replaces the file at `path` (a full path) so that a reader sees either the old or the
    // new content, never a mix. Creates missing parent folders.
    bool writeStringToFile(const std::string& content, const std::string& path) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;
    // Creates a folder and the folders above it; true when it exists afterwards.
    bool createDirectories(const std::string& dir) const { return makeDirectories(dir); }

    // Where the game may write (the settings store). Ends with '/'. The default follows the
    // XDG convention: $XDG_DATA_HOME/jellomere/ or ~/.local/share/jellomere/.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Relative names are placed under the resource root as it is at the time of the call.
    void addMemoryFile(const std::string& filename, std::vector<uint8_t> data);
    void addMemoryFile(const std::string& filename, const std::string& text);
    void removeMemoryFile(const std::string& filename);
    void clearMemoryFiles() { mMemoryFiles.clear(); }

    // Some of the game's files may still be on their way: the web page fetches all but the
    // title's after the title's first frame. While they are, what needs them waits (the
    // sheets and the level file loaded after the first frame, the end of the title's bar).
    void setFilesToCome(bool toCome) { mFilesToCome = toCome; }
    bool filesToCome() const { return mFilesToCome; }

    // Back to the state of a fresh start: root "", search paths {""}, no memory files,
    // default writable path, no files to come.
    void reset();

private:
    static bool makeDirectories(const std::string& dir);
    FileUtils();
    std::string memoryKey(const std::string& filename) const;
    bool exists(const std::string& fullPath) const;
    bool readAll(const std::string& filename, std::string* out) const;

    std::string mResourceRoot;
    std::vector<std::string> mSearchPaths;
    std::string mWritablePath;
    std::map<std::string, std::vector<uint8_t>> mMemoryFiles;
    bool mFilesToCome = false;
};

}  // namespace engine

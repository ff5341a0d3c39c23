#pragma once

#include <string>
#include <vector>

namespace assettest {

// Finds files the way the game does: in the build's asset folder first, then in the
// hand-authored assets/, each also through its "effect" and "dialog" folders (the game adds
// both to its search paths at start-up).
class AssetFolder {
public:
    explicit AssetFolder(std::vector<std::string> roots) : mRoots(std::move(roots)) {}
    static AssetFolder forBuild();

    // Full path of the first match, or "" when the name resolves nowhere.
    std::string find(const std::string& name) const;
    const std::vector<std::string>& roots() const { return mRoots; }

private:
    std::vector<std::string> mRoots;
};

bool readFile(const std::string& path, std::string& out);
bool fileExists(const std::string& path);

// A manifest list: one name a line, '#' comments and blank lines skipped.
std::vector<std::string> readNameList(const std::string& path);
std::string manifestPath(const std::string& file);

}  // namespace assettest

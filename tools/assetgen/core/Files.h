#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Creates the folder of `path` (and its parents). False when that is impossible.
bool makeParentDirs(const std::string& path);
bool makeDirs(const std::string& dir);

bool writeTextFile(const std::string& path, const std::string& text);
bool readTextFile(const std::string& path, std::string& out);

std::string joinPath(const std::string& dir, const std::string& name);
// "images/plist/10001.plist" -> "images/plist"; "" for a bare name.
std::string parentOf(const std::string& path);
// "images/plist/10001.plist" -> "10001.plist".
std::string fileNameOf(const std::string& path);
bool endsWith(const std::string& s, const std::string& suffix);
bool startsWith(const std::string& s, const std::string& prefix);

}  // namespace assetgen

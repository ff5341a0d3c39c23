/*
 * Resolves asset names to paths on disk and reads whole files and name lists for the tests. Roots
 * are tried in order, so a file in an earlier root hides one of the same name in a later root.
 * Failures come back as an empty path, false or an empty list.
 */
#include "tests/assets/AssetFolder.h"

#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace assettest {

AssetFolder AssetFolder::forBuild() {
    return AssetFolder({JM_ASSET_DIR, std::string(JM_SOURCE_DIR) + "/assets"});
}

std::string AssetFolder::find(const std::string& name) const {
    for (const std::string& root : mRoots) {
        // For "a.png" a root is tried as a.png, effect/a.png and dialog/a.png before the next root
        // gets a turn.
        for (const char* sub : {"", "effect/", "dialog/"}) {
            std::string path = root + "/" + sub + name;
            if (fileExists(path)) {
                return path;
            }
        }
    }
    return std::string();
}

bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file still succeeds: the insertion sets the stream's failbit, but str() gives "".
    out = ss.str();
    return true;
}

std::vector<std::string> readNameList(const std::string& path) {
    std::vector<std::string> names;
    std::string text;
    if (!readFile(path, text)) {
        return names;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.resize(hash);
        }
        // Trimming '\r' matters because the file is read in binary mode, which keeps CRLF line
        // ends.
        size_t b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos) {
            continue;
        }
        size_t e = line.find_last_not_of(" \t\r");
        names.push_back(line.substr(b, e - b + 1));
    }
    return names;
}

std::string manifestPath(const std::string& file) {
    return std::string(JM_SOURCE_DIR) + "/tools/assetgen/manifest/" + file;
}

}  // namespace assettest

/*
 * Gives a test its own folder under the system's temporary directory and deletes it when the
 * object goes out of scope. Check ok() before using the path. The static helpers take full paths
 * and need no instance.
 */
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "jm-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, hence the writable string. On failure mPath stays
        // empty.
        if (::mkdtemp(pattern.data())) {
            mPath = pattern;
        }
    }
    ~TempDir() {
        if (!mPath.empty()) {
            std::error_code ignored;
            // The error_code form keeps a failed removal from throwing out of the destructor.
            std::filesystem::remove_all(mPath, ignored);
        }
    }
    // Two copies would both delete the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool ok() const { return !mPath.empty(); }
    const std::string& path() const { return mPath; }
    // "<dir>/<relative>"
    std::string operator/(const std::string& relative) const { return mPath + "/" + relative; }

    // Writes a file, making its folders.
    void write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path p = std::filesystem::path(mPath) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }

    static std::string read(const std::string& fullPath) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(fullPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Names of the entries of folder `fullPath` that start with `prefix`, sorted.
    static std::vector<std::string> namesStartingWith(const std::string& fullPath,
                                                      const std::string& prefix) {
        std::vector<std::string> names;
        std::error_code ignored;
        // With the error_code, a missing folder gives an empty list instead of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(fullPath, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    // Empty when creation failed, in which case the destructor removes nothing.
    std::string mPath;
};

#pragma once

#include <string>

// Where a desktop game finds its assets, relative to its own binary so that an installed
// game can be moved to another prefix:
//   <bin>/../share/jellomere/assets   an installed game (cmake --install)
//   <bin>/../../assets                 the binary in a build tree (<build>/apps/desktop)
// A folder counts when it holds the first sprite sheet the game loads.
struct AssetLocation {
    std::string root;  // empty when none of the places has the assets
    bool buildTree = false;

    static AssetLocation find(const std::string& binaryPath);
    // The running binary's own path (Linux: /proc/self/exe), or "" when unknown.
    static std::string currentBinary();
    static bool isFolder(const std::string& path);
    static constexpr const char* kMarker = "images/plist/10001.plist";
};

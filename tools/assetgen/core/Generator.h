#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/core/Manifest.h"
#include "tools/assetgen/core/Options.h"
#include "tools/assetgen/core/RenderedFrame.h"

namespace assetgen {

// Runs every step: sheets, pictures, fonts, sounds, layouts, the review sheets, and finally
// checks that everything the manifest names was produced.
class Generator {
public:
    explicit Generator(Options options) : mOptions(std::move(options)) {}
    bool run();

private:
    bool writeSheets();
    bool writePictures();
    // The title's skeleton and its atlas (the atlas picture is one of the pictures).
    bool writeSkeletons();
    bool writeFont();
    bool writeSounds();
    bool writeLayouts();
    bool quantisePictures();
    bool checkManifest() const;

    Options mOptions;
    Manifest mManifest;
    std::vector<RenderedFrame> mFrames;
    std::vector<RenderedFrame> mPictureThumbs;
    std::set<std::string> mWrittenFiles;
    size_t mLayoutCount = 0;
};

}  // namespace assetgen

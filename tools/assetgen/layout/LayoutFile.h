#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/layout/LayoutNode.h"
#include "tools/assetgen/layout/Timeline.h"

namespace assetgen {

// One layout file: where it goes in the asset folder, its node tree and its animation.
struct LayoutFile {
    std::string path;
    std::string comment;
    LNode root;
    Timeline timeline;

    // The file's text; the timeline is written only when it has clips or tracks.
    std::string write() const;
};

using LayoutList = std::vector<LayoutFile>;

// "a" + "b" -> "a/b"; a track path below `base` ("" is the root).
std::string childPath(const std::string& base, const std::string& name);

}  // namespace assetgen

#pragma once

#include <string>

#include "tools/assetgen/core/ArtItems.h"

namespace assetgen {

// The title screen draws from a sheet of its own: copies of the few frames it shows, drawn
// by the same code as the originals. The originals stay where the other screens batch them;
// the title's first frame then uploads one small texture instead of the big UI and play
// sheets, which load after it.
constexpr const char* kTitleSheet = "images/plist/img_title.plist";

// The title's copy of a frame: "images/plist/title/" and the original's file name.
std::string titleFrame(const std::string& frameName);

// Appends the title's copies to `items`, which must hold the originals already; false (with
// a message naming it) when one is missing.
bool addTitleFrames(FrameList& items);

}  // namespace assetgen

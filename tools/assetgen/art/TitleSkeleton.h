#pragma once

#include <string>

#include "tools/assetgen/core/ArtItems.h"

namespace assetgen {

// The title's skeletal animation (docs/skeleton-format.md): two pieces circling the middle of
// the screen, a star turning over the logo and sparkles coming and going, looping as "start".
// The skeleton stands at (384, 588) on the title screen.
constexpr const char* kTitleSkeletonFile = "ani/skeleton.json";
constexpr const char* kTitleSkeletonAtlasFile = "ani/skeleton.atlas";
constexpr const char* kTitleSkeletonPicture = "ani/skeleton.png";

// The atlas picture.
void addTitleSkeletonPicture(PictureList& out);
std::string titleSkeletonJson();
std::string titleSkeletonAtlas();

}  // namespace assetgen

#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Draws into a fresh, transparent w x h surface whose origin is its top-left corner.
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

// One sprite frame: its name as the game asks for it, its size in points and how it looks.
struct FrameArt {
    std::string name;
    int width = 0;
    int height = 0;
    DrawFn draw;
};

// One standalone picture file, relative to the asset folder (".png" or ".jpg").
struct PictureArt {
    std::string path;
    int width = 0;
    int height = 0;
    DrawFn draw;
};

using FrameList = std::vector<FrameArt>;
using PictureList = std::vector<PictureArt>;

}  // namespace assetgen

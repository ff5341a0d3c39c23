#pragma once

#include <string>

#include "tools/assetgen/core/Canvas.h"

namespace assetgen {

// A frame after drawing, kept for packing and for the review contact sheet.
struct RenderedFrame {
    std::string name;
    std::string sheet;
    Canvas canvas;
};

}  // namespace assetgen

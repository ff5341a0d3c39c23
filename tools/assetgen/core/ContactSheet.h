#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/core/RenderedFrame.h"

namespace assetgen {

// One review picture with every frame, grouped by sheet, on a checkerboard (so that white and
// transparent parts can be told apart), each with its name under it; then a smaller copy of
// every standalone picture.
class ContactSheet {
public:
    static bool write(const std::string& path, const std::vector<RenderedFrame>& frames,
                      const std::vector<RenderedFrame>& pictureThumbs);

    // A copy of `picture` that fits in the picture cells of the sheet.
    static Canvas thumbnail(const Canvas& picture);
};

}  // namespace assetgen

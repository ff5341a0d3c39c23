#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/core/RenderedFrame.h"

namespace assetgen {

// A review picture of a small board with holes, tiles and outline, assembled from the border
// frames exactly as the board code places them (anchors, points and scales of its border
// table). Shows at a glance whether the pieces meet.
class BoardPreview {
public:
    static bool write(const std::string& path, const std::vector<RenderedFrame>& frames);
};

}  // namespace assetgen

#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/core/ArtItems.h"
#include "tools/assetgen/core/RenderedFrame.h"

namespace assetgen {

// Draws the frames of one sheet, packs them onto one texture and writes the texture (PNG)
// and its Apple-plist description side by side, e.g. "images/plist/img_ig_ui.plist" and
// "images/plist/img_ig_ui.png".
class SpriteSheetWriter {
public:
    explicit SpriteSheetWriter(std::string plistPath) : mPlistPath(std::move(plistPath)) {}

    // Draws every frame and appends it to `rendered`. False when a frame cannot be drawn.
    bool render(const FrameList& frames, std::vector<RenderedFrame>& rendered) const;

    // Packs and writes the frames of `rendered` that belong to this sheet.
    bool write(const std::string& assetDir, const std::vector<RenderedFrame>& rendered) const;

    static std::string plistText(const std::vector<const RenderedFrame*>& frames,
                                 const std::vector<int>& xs, const std::vector<int>& ys,
                                 const std::string& textureName, int width, int height);

private:
    std::string mPlistPath;
};

// Copies the outermost pixels of a placed frame one pixel outwards, so that filtering at
// the frame's edge never pulls in its neighbours or the transparent gap.
void extrudeEdges(Canvas& sheet, int x, int y, int w, int h);

std::string xmlEscape(const std::string& s);

}  // namespace assetgen

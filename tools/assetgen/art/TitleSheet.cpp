/*
 * Finds a fixed set of frames by name in a list that is already filled and appends copies under
 * the title's folder. A copy changes only the name, so it shares the original's size and drawing
 * code. The step has to run after the originals are added.
 */
#include "tools/assetgen/art/TitleSheet.h"

#include <cstdio>

namespace assetgen {

namespace {
// What the title shows: four pieces, the loading bar, the play button and the twinkles.
const char* const kTitleOriginals[] = {
    "images/plist/candy2/candy_1_1_1.png", "images/plist/candy2/candy_1_3_1.png",
    "images/plist/candy2/candy_1_4_1.png", "images/plist/candy2/candy_1_5_1.png",
    "images/plist/ui/ui_loading_back.png", "images/plist/ui/ui_loading_fill.png",
    "images/plist/ui/ui_btn_green.png",    "images/plist/efx/efx_twinkle.png",
};
}  // namespace

std::string titleFrame(const std::string& frameName) {
    // Only the file name survives, so two originals with the same file name in different folders
    // would collide. "images/plist/ui/ui_btn_green.png" becomes
    // "images/plist/title/ui_btn_green.png".
    const size_t slash = frameName.rfind('/');
    return "images/plist/title/" +
           (slash == std::string::npos ? frameName : frameName.substr(slash + 1));
}

bool addTitleFrames(FrameList& items) {
    for (const char* original : kTitleOriginals) {
        const FrameArt* found = nullptr;
        for (const FrameArt& f : items) {
            if (f.name == original) {
                found = &f;
                break;
            }
        }
        if (found == nullptr) {
            std::fprintf(stderr, "assetgen: the title's sheet copies %s, which nothing draws\n",
                         original);
            // Copies appended before the missing name stay in items.
            return false;
        }
        // Copied before push_back, which may move the elements that found points into.
        FrameArt copy = *found;
        copy.name = titleFrame(original);
        items.push_back(std::move(copy));
    }
    return true;
}

}  // namespace assetgen

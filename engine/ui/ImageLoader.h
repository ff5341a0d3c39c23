#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class SpriteFrame;
}

namespace engine::ui {

// Finds the picture a widget names: a whole image file (LOCAL) as a frame covering the
// texture, or a frame of a loaded sprite sheet (PLIST).
class ImageLoader {
public:
    // Null with the reason in `error` when there is no such picture.
    static SpriteFrame* load(const std::string& name, TextureResType type, std::string* error);
    // The same, logging the reason on one line that names `owner` ("Button", ...).
    static SpriteFrame* loadOrLog(const std::string& name, TextureResType type, const char* owner);
};

}  // namespace engine::ui

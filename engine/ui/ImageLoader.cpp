/*
 * Turns a picture name into a sprite frame, either by looking it up among the frames already
 * loaded or by loading an image file and wrapping its texture in a new frame.
 */
#include "engine/ui/ImageLoader.h"

#include "engine/base/Log.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace engine::ui {

SpriteFrame* ImageLoader::load(const std::string& name, TextureResType type, std::string* error) {
    // The reason is written without a null check, so `error` must point to a string.
    if (name.empty()) {
        *error = "no image name given";
        return nullptr;
    }
    if (type == TextureResType::PLIST) {
        // Only a lookup: the sheet that holds the frame has to be loaded beforehand.
        SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
        if (!frame) {
            *error = "no sprite frame \"" + name + "\" is loaded";
        }
        return frame;
    }
    std::string reason;
    Texture2D* texture = TextureCache::getInstance().addImage(name, &reason);
    if (!texture) {
        *error = "image \"" + name + "\": " + reason;
        return nullptr;
    }
    return SpriteFrame::createWithTexture(texture);
}

SpriteFrame* ImageLoader::loadOrLog(const std::string& name, TextureResType type,
                                    const char* owner) {
    std::string error;
    SpriteFrame* frame = load(name, type, &error);
    if (!frame) {
        log("%s: %s", owner, error.c_str());
    }
    return frame;
}

}  // namespace engine::ui

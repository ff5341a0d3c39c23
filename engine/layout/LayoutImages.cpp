/*
 * Turns an image source into a sprite frame through ui::ImageLoader, and puts that frame on a node
 * once both the node's type and the picture have been checked.
 */
#include "engine/layout/LayoutImages.h"

#include "engine/nodes/Sprite.h"
#include "engine/ui/ImageLoader.h"
#include "engine/ui/ImageView.h"

namespace engine {

SpriteFrame* LayoutImages::find(const ImageSource& source, std::string* error) {
    // Kinds other than FRAME load as LOCAL, so a NONE source is not caught here; test isSet()
    // first, as LayoutBuilder::findImage does.
    const auto type = source.kind == ImageSource::Kind::FRAME ? ui::TextureResType::PLIST
                                                              : ui::TextureResType::LOCAL;
    return ui::ImageLoader::load(source.name, type, error);
}

bool LayoutImages::apply(Node* node, const ImageSource& source, std::string* error) {
    auto* sprite = refCast<Sprite>(node);
    auto* image = refCast<ui::ImageView>(node);
    if (!sprite && !image) {
        *error = "node \"" + node->getName() + "\" is neither a Sprite nor an ImageView";
        return false;
    }
    SpriteFrame* frame = find(source, error);
    if (!frame) {
        return false;
    }
    if (sprite) {
        sprite->setSpriteFrame(frame);
    } else {
        image->setSpriteFrame(frame);
    }
    return true;
}

}  // namespace engine

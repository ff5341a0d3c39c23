#pragma once

#include <string>

#include "engine/layout/ImageSource.h"

namespace engine {

class Node;
class SpriteFrame;

// Shows a layout's image source on a Sprite or an ImageView.
class LayoutImages {
public:
    // Null with the reason in `error` when the picture cannot be found.
    static SpriteFrame* find(const ImageSource& source, std::string* error);
    // False with the reason in `error` when the picture cannot be found or the node is
    // neither a Sprite nor an ImageView; the node is then left as it was.
    static bool apply(Node* node, const ImageSource& source, std::string* error);
};

}  // namespace engine

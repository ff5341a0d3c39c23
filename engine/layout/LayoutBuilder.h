#pragma once

#include "engine/layout/LayoutData.h"

namespace engine {

class Node;
class SpriteFrame;

// Makes engine nodes from a checked layout. Pictures and fonts that cannot be found are
// logged (naming the file and the node) and left out; the node is still made.
class LayoutBuilder {
public:
    // The file's tree, autoreleased.
    static Node* build(const LayoutData& data);

private:
    static Node* buildNode(const LayoutNodeDesc& desc, const LayoutData& data);
    static Node* buildReference(const LayoutNodeDesc& desc, const LayoutData& data);
    static Node* createOfType(const LayoutNodeDesc& desc, const LayoutData& data);
    static void applyCommon(Node* node, const LayoutNodeDesc& desc);
    static void applyWidget(Node* node, const LayoutNodeDesc& desc);
    static SpriteFrame* findImage(const ImageSource& source, const LayoutNodeDesc& desc,
                                  const char* key, const LayoutData& data);
};

}  // namespace engine

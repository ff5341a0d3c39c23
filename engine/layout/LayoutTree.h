#pragma once

#include <string>
#include <vector>

#include "engine/layout/LayoutData.h"

namespace engine {

// Questions about a described node tree, answered the way the built tree will answer
// them: a reference node stands for the root of the file it embeds, with its overrides.
class LayoutTree {
public:
    static LayoutNodeType effectiveType(const LayoutNodeDesc& node);
    static std::string effectiveName(const LayoutNodeDesc& node);
    static int effectiveZ(const LayoutNodeDesc& node);
    static const std::vector<LayoutNodeDesc>& effectiveChildren(const LayoutNodeDesc& node);
    // Follows child names from `root`, taking at each step the first child of that name in
    // drawing order, as Node::getChildByName does. Null when a name is missing.
    static const LayoutNodeDesc* resolve(const LayoutNodeDesc& root,
                                         const std::vector<std::string>& path);
};

}  // namespace engine

#include "engine/layout/LayoutTree.h"

#include <algorithm>

namespace engine {

namespace {

const LayoutNodeDesc& embeddedRoot(const LayoutNodeDesc& node) {
    const LayoutNodeDesc* n = &node;
    while (n->type == LayoutNodeType::LAYOUT && n->embedded) {
        n = &n->embedded->root;
    }
    return *n;
}

}  // namespace

LayoutNodeType LayoutTree::effectiveType(const LayoutNodeDesc& node) {
    return embeddedRoot(node).type;
}

std::string LayoutTree::effectiveName(const LayoutNodeDesc& node) {
    // The outermost name given wins, as overrides are applied from the outside in.
    for (const LayoutNodeDesc* n = &node; n; n = n->embedded ? &n->embedded->root : nullptr) {
        if (n->name) {
            return *n->name;
        }
        if (n->type != LayoutNodeType::LAYOUT) {
            break;
        }
    }
    return std::string();
}

int LayoutTree::effectiveZ(const LayoutNodeDesc& node) {
    for (const LayoutNodeDesc* n = &node; n; n = n->embedded ? &n->embedded->root : nullptr) {
        if (n->z) {
            return *n->z;
        }
        if (n->type != LayoutNodeType::LAYOUT) {
            break;
        }
    }
    return 0;
}

const std::vector<LayoutNodeDesc>& LayoutTree::effectiveChildren(const LayoutNodeDesc& node) {
    return embeddedRoot(node).children;
}

const LayoutNodeDesc* LayoutTree::resolve(const LayoutNodeDesc& root,
                                          const std::vector<std::string>& path) {
    const LayoutNodeDesc* node = &root;
    for (const std::string& name : path) {
        const auto& children = effectiveChildren(*node);
        // Children end up sorted by z, keeping file order for equal z.
        std::vector<const LayoutNodeDesc*> order;
        order.reserve(children.size());
        for (const LayoutNodeDesc& c : children) {
            order.push_back(&c);
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const LayoutNodeDesc* a, const LayoutNodeDesc* b) {
                             return effectiveZ(*a) < effectiveZ(*b);
                         });
        const LayoutNodeDesc* next = nullptr;
        for (const LayoutNodeDesc* c : order) {
            if (effectiveName(*c) == name) {
                next = c;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        node = next;
    }
    return node;
}

}  // namespace engine

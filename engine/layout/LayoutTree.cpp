/*
 * Answers questions about described nodes by looking through references to embedded files. Type
 * and children come from the innermost root that embeddedRoot reaches, while name and z come from
 * the outermost node in that chain that sets them. resolve combines these answers to walk a path
 * of child names.
 */
#include "engine/layout/LayoutTree.h"

namespace engine {

namespace {

const LayoutNodeDesc& embeddedRoot(const LayoutNodeDesc& node) {
    const LayoutNodeDesc* n = &node;
    // Loops because the root of an embedded file may itself be a reference. A reference with
    // nothing embedded ends the walk and is returned as it is.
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

// Walks the chain as effectiveName does. With z 5 on the reference and 2 on the embedded root the
// answer is 5; with neither set it is 0.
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
        // The first of that name in drawing order: the lowest z, the earliest in the file
        // among equal z.
        const LayoutNodeDesc* next = nullptr;
        int nextZ = 0;
        for (const LayoutNodeDesc& c : effectiveChildren(*node)) {
            if (effectiveName(c) != name) {
                continue;
            }
            const int z = effectiveZ(c);
            // The strict comparison keeps the earlier child on equal z: of z 3, 1, 1 the second
            // child wins.
            if (!next || z < nextZ) {
                next = &c;
                nextZ = z;
            }
        }
        if (!next) {
            return nullptr;
        }
        node = next;
    }
    // An empty path skips the loop and gives the root itself.
    return node;
}

}  // namespace engine

#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/core/Manifest.h"
#include "tools/assetgen/layout/LayoutFile.h"

namespace assetgen {

// Checks the generated layouts before they are written, with the rules of the layout format
// that code can get wrong (keys out of order, tracks aimed at missing nodes, clips outside
// the timeline) and the contract with the rest of the build: every picture and font a layout
// names is produced, every embedded file exists, and every node and clip the game looks up
// is there. The reader in the engine is the final judge; this catches mistakes early and
// names the builder's file.
class LayoutCheck {
public:
    LayoutCheck(const LayoutList& layouts, const std::set<std::string>& frames,
                const std::set<std::string>& files)
        : mLayouts(layouts), mFrames(frames), mFiles(files) {}

    std::vector<std::string> checkFiles() const;
    std::vector<std::string> checkManifest(const std::vector<LayoutEntry>& entries) const;

    // A layout by the name the game uses: as given, then in the "effect" and "dialog" folders.
    const LayoutFile* find(const std::string& name) const;
    // The node at `path` ("" is the root), following embedded layouts; null when absent.
    const LNode* resolve(const LayoutFile& f, const std::string& path) const;
    const LNode* resolveFrom(const LNode& start, const std::string& path) const;
    // A node as it ends up in the tree: an embedded layout's root for a "Layout" node.
    const LNode& effective(const LNode& n) const;

private:
    void checkTree(const LayoutFile& f, const LNode& n, const std::string& where,
                   std::vector<std::string>& out) const;
    void checkTimeline(const LayoutFile& f, std::vector<std::string>& out) const;
    void checkImage(const LayoutFile& f, const ImageRef& image, const std::string& where,
                    std::vector<std::string>& out) const;

    const LayoutList& mLayouts;
    const std::set<std::string>& mFrames;
    const std::set<std::string>& mFiles;
};

}  // namespace assetgen

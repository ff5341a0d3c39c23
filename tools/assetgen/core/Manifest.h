#pragma once

#include <string>
#include <vector>

namespace assetgen {

// One layout file the game loads, with what it looks up in it (manifest/layouts.txt).
struct LayoutEntry {
    struct Node {
        std::string path;  // "a/b": the child "b" of the root's child "a"
        std::string type;  // the node type the code needs, or "" for any
    };
    struct Clip {
        std::string node;  // "" for the file's own timeline, else the embedded node carrying it
        std::string name;
    };
    struct Each {
        std::string parent;  // every child of this node...
        std::string child;   // ...has a child of this name and type ("" when `animated`)
        std::string type;
        bool animated = false;  // ...is a tagged embedded layout with a timeline
    };
    struct Plays {
        std::string node;  // code runs the timeline of `file` on this node
        std::string file;
    };
    std::string file;
    std::vector<Node> nodes;
    std::vector<Clip> clips;
    std::vector<Each> each;
    std::vector<Plays> plays;
};

// The names of every asset the game refers to, kept as plain lists in manifest/*.txt so that
// the generator, the tests and a reviewer read the same contract.
class Manifest {
public:
    // False (with a message naming the file) when a list is missing or malformed.
    bool load(const std::string& dir);

    const std::vector<std::string>& sheets() const { return mSheets; }
    // Frame names the game asks for plus those the layouts will use.
    const std::vector<std::string>& frames() const { return mFrames; }
    // Files the game opens plus the pictures the layouts will use.
    const std::vector<std::string>& files() const { return mFiles; }
    const std::vector<LayoutEntry>& layouts() const { return mLayouts; }

    // One name a line; blank lines and '#' comments are skipped.
    static bool readNames(const std::string& path, std::vector<std::string>& out);

private:
    bool loadLayoutArt(const std::string& path);
    bool loadLayouts(const std::string& path);

    std::vector<std::string> mSheets;
    std::vector<std::string> mFrames;
    std::vector<std::string> mFiles;
    std::vector<LayoutEntry> mLayouts;
};

}  // namespace assetgen

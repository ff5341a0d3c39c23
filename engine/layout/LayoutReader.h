#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class ActionTimeline;
class Node;
struct LayoutData;

// Reads layout files (".csb", our JSON format, docs/layout-format.md). A file that cannot
// be read or breaks the format gives null and one log line naming the file and the place;
// nothing of it is built.
//
// Files are parsed once and kept: pieces and effects load the same few layouts over and
// over during play.
class LayoutReader {
public:
    // The node tree, autoreleased.
    static Node* createNode(const std::string& csbFile);
    // A new timeline, autoreleased; null without a message for a valid file that has no
    // timeline.
    static ActionTimeline* createTimeline(const std::string& csbFile);

    // Forgets parsed files, so that changed files are read again.
    static void purgeCache();

    // How deep layouts may embed each other.
    static constexpr size_t kMaxEmbedDepth = 16;

private:
    static std::shared_ptr<const LayoutData> load(const std::string& file);
    static std::shared_ptr<const LayoutData> loadData(const std::string& file,
                                                      std::vector<std::string>* loading,
                                                      std::string* error);
};

}  // namespace engine

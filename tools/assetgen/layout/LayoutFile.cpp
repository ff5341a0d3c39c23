/*
 * Turns a layout into the text of its file, leaving out an empty comment or timeline, and joins
 * node names into the slash-separated paths that tracks use.
 */
#include "tools/assetgen/layout/LayoutFile.h"

namespace assetgen {

std::string LayoutFile::write() const {
    Json j = Json::object();
    j.set("version", Json::integer(1));
    if (!comment.empty()) {
        j.set("_comment", Json::string(comment));
    }
    j.set("root", root.toJson());
    if (!timeline.empty()) {
        j.set("timeline", timeline.toJson());
    }
    return j.write();
}

std::string childPath(const std::string& base, const std::string& name) {
    return base.empty() ? name : base + "/" + name;
}

}  // namespace assetgen

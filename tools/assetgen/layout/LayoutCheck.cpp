/*
 * Walks the generated layouts and collects broken rules as lines of text, going on after a fault
 * so that one run can report many. checkFiles looks at each layout by itself, its tree first and
 * then its timeline, while checkManifest compares the list with what the game expects to find.
 * Both rest on find, which turns a name into a layout, and on resolveFrom, which follows a path of
 * names and enters embedded files through effective. The checker holds references to the list and
 * the two name sets, so these must outlive it, and the pointers it returns point into that list.
 */
#include "tools/assetgen/layout/LayoutCheck.h"

namespace assetgen {

namespace {

// Cuts a path at each '/' into the names resolveFrom follows: "a/b" gives "a" and "b". An empty
// path gives no steps at all, which is how the starting node itself is addressed.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // With `<=` the loop runs once more when start equals the size, so "a/" gives "a" and then an
    // empty step; with `<` the trailing slash would go unnoticed.
    while (start <= path.size() && !path.empty()) {
        size_t slash = path.find('/', start);
        parts.push_back(
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return parts;
}

// Tells whether a key's value has the shape its property needs. A property not named here ends in
// false, so each key of such a track is reported; a new animated property needs its own branch
// first.
bool validValue(const std::string& property, const Json& v) {
    auto isNumber = [](const Json& j) {
        return j.kind() == Json::Kind::Int || j.kind() == Json::Kind::Real;
    };
    auto isPair = [&](const Json& j) {
        // The size is tested before the elements, so at() is reached only when both exist.
        return j.kind() == Json::Kind::Array && j.size() == 2 && isNumber(j.at(0)) &&
               isNumber(j.at(1));
    };
    if (property == "position") {
        return isPair(v);
    }
    if (property == "scale") {
        return isNumber(v) || isPair(v);
    }
    if (property == "rotation") {
        return isNumber(v);
    }
    if (property == "opacity") {
        return isNumber(v) && v.number() >= 0 && v.number() <= 255;
    }
    if (property == "color") {
        return v.kind() == Json::Kind::Array && v.size() == 3;
    }
    if (property == "visible") {
        return v.kind() == Json::Kind::Bool;
    }
    if (property == "frame") {
        return v.kind() == Json::Kind::Object;
    }
    return false;
}

}  // namespace

const LayoutFile* LayoutCheck::find(const std::string& name) const {
    // The folders form the outer loop, so an exact path anywhere in the list wins over a match
    // inside a folder. "Win.csb" finds "dialog/Win.csb" in the third round, while the full path
    // finds it in the first.
    for (const char* folder : {"", "effect/", "dialog/"}) {
        for (const LayoutFile& f : mLayouts) {
            if (f.path == folder + name) {
                return &f;
            }
        }
    }
    return nullptr;
}

// Follows embeds until it meets a node that is not one, so a file whose root is itself an embed is
// unwrapped too. An embed whose file is not in the list stands for itself and keeps the type
// "Layout".
const LNode& LayoutCheck::effective(const LNode& n) const {
    if (n.type() == "Layout") {
        if (const LayoutFile* inner = find(n.embeddedFile())) {
            return effective(inner->root);
        }
    }
    return n;
}

const LNode* LayoutCheck::resolve(const LayoutFile& f, const std::string& path) const {
    return resolveFrom(f.root, path);
}

// Unwraps a node only before looking for its child, so the last node comes back as it stands in
// the tree. Callers can then still read an embed's tag and file, and call effective themselves
// when they want the type shown in its place.
const LNode* LayoutCheck::resolveFrom(const LNode& start, const std::string& path) const {
    const LNode* node = &start;
    for (const std::string& step : splitPath(path)) {
        const LNode& holder = effective(*node);
        node = holder.child(step);
        if (node == nullptr) {
            return nullptr;
        }
    }
    return node;
}

// Frames and whole files are looked up in separate sets, so a picture that exists only as a file
// still fails when it is named as a frame.
void LayoutCheck::checkImage(const LayoutFile& f, const ImageRef& image, const std::string& where,
                             std::vector<std::string>& out) const {
    const bool found =
        image.isFrame ? mFrames.count(image.name) != 0 : mFiles.count(image.name) != 0;
    if (!found) {
        out.push_back(f.path + ": " + where + " names " + (image.isFrame ? "frame " : "file ") +
                      image.name + ", which is not drawn");
    }
}

void LayoutCheck::checkTree(const LayoutFile& f, const LNode& n, const std::string& where,
                            std::vector<std::string>& out) const {
    // The slash separates the steps of a path, so splitPath would cut such a name in two and no
    // track or manifest entry could reach the node.
    if (n.name().find('/') != std::string::npos) {
        out.push_back(f.path + ": " + where + ": a name must not contain '/'");
    }
    for (const ImageRef& image : n.images()) {
        checkImage(f, image, where, out);
    }
    for (const char* key : {"font"}) {
        if (const Json* font = n.property(key)) {
            // An empty font name is accepted without a lookup, because it names no file that could
            // be missing.
            if (!font->text().empty() && mFiles.count(font->text()) == 0) {
                out.push_back(f.path + ": " + where + " uses font " + font->text() +
                              ", which is not in the asset folder");
            }
        }
    }
    if (const Json* title = n.property("title")) {
        const Json* font = title->find("font");
        if (font != nullptr && mFiles.count(font->text()) == 0) {
            out.push_back(f.path + ": " + where + " title uses font " + font->text() +
                          ", which is not in the asset folder");
        }
    }
    // The embedded tree is not entered here, since checkFiles visits that file on its own.
    // Comparing addresses is enough to spot a file that embeds itself, as find returns pointers
    // into the same list that checkFiles walks.
    if (n.type() == "Layout") {
        const LayoutFile* inner = find(n.embeddedFile());
        if (inner == nullptr) {
            out.push_back(f.path + ": " + where + " embeds " + n.embeddedFile() +
                          ", which is not generated");
        } else if (inner == &f) {
            out.push_back(f.path + ": " + where + " embeds its own file");
        }
    }
    for (size_t i = 0; i < n.children().size(); ++i) {
        const LNode& c = n.children()[i];
        // A child without a name is shown by its index, so the first one under the root reads
        // "root/#0" and can still be found in the builder.
        checkTree(f, c, where + "/" + (c.name().empty() ? "#" + std::to_string(i) : c.name()), out);
    }
}

void LayoutCheck::checkTimeline(const LayoutFile& f, std::vector<std::string>& out) const {
    const Timeline& tl = f.timeline;
    if (tl.empty()) {
        return;
    }
    const int last = tl.lastFrame();
    std::set<std::string> clipNames;
    for (const Clip& c : tl.clips()) {
        // insert gives false in `second` when the name is already in the set, which marks the
        // repeat and not the first clip.
        if (!clipNames.insert(c.name).second) {
            out.push_back(f.path + ": clip " + c.name + " is defined twice");
        }
        // Both ends belong to the clip, so a clip of a single frame, with start equal to end,
        // passes.
        if (c.start < 0 || c.start > c.end || c.end > last) {
            out.push_back(f.path + ": clip " + c.name + " is not within frames 0.." +
                          std::to_string(last));
        }
    }
    for (const KeyTrack& t : tl.tracks()) {
        const std::string what = f.path + ": track " + t.path() + " " + t.property();
        const LNode* node = resolve(f, t.path());
        if (node == nullptr) {
            out.push_back(what + ": no node at that path");
            continue;
        }
        // The type is taken through effective, so a track aimed at an embed is judged by the root
        // of the embedded file.
        const std::string& type = effective(*node).type();
        if (t.property() == "frame" && type != "Sprite" && type != "ImageView") {
            out.push_back(what + ": frame tracks need a Sprite or an ImageView, not " + type);
        }
        if (t.keys().empty()) {
            out.push_back(what + ": no keys");
        }
        int previous = -1;
        for (const KeyTrack::Key& k : t.keys()) {
            // Frames must rise strictly. Starting from -1 lets frame 0 come first, and keys at 0,
            // 10, 10 report the third. The test for negative frames is still needed: after a key
            // at -5, one at -3 would be in order.
            if (k.frame <= previous || k.frame < 0 || k.frame > last) {
                out.push_back(what + ": key at frame " + std::to_string(k.frame) +
                              " is out of order or outside 0.." + std::to_string(last));
            }
            if (!validValue(t.property(), k.value)) {
                out.push_back(what + ": key at frame " + std::to_string(k.frame) +
                              " has a value of the wrong shape");
            }
            previous = k.frame;
        }
        for (const ImageRef& image : t.images()) {
            checkImage(f, image, "track " + t.path(), out);
        }
    }
}

// Returns the messages in list order; an empty result means that no rule tested here was broken.
std::vector<std::string> LayoutCheck::checkFiles() const {
    std::vector<std::string> out;
    std::set<std::string> paths;
    for (const LayoutFile& f : mLayouts) {
        if (!paths.insert(f.path).second) {
            out.push_back(f.path + " is generated twice");
        }
        checkTree(f, f.root, "root", out);
        checkTimeline(f, out);
    }
    return out;
}

// Each entry is tested on its own. One whose file is missing gives a single message and is
// skipped, because its nodes and clips could not be looked up anyway.
std::vector<std::string> LayoutCheck::checkManifest(const std::vector<LayoutEntry>& entries) const {
    std::vector<std::string> out;
    for (const LayoutEntry& e : entries) {
        const LayoutFile* f = find(e.file);
        if (f == nullptr) {
            out.push_back("layout " + e.file + " is not generated");
            continue;
        }
        for (const LayoutEntry::Node& n : e.nodes) {
            const LNode* node = resolve(*f, n.path);
            if (node == nullptr) {
                out.push_back(e.file + ": no node " + n.path);
            } else if (!n.type.empty() && effective(*node).type() != n.type) {
                out.push_back(e.file + ": node " + n.path + " is a " + effective(*node).type() +
                              ", the game needs a " + n.type);
            }
        }
        for (const LayoutEntry::Clip& c : e.clips) {
            // A clip without a node is sought in the file's own timeline. Otherwise the node must
            // be an embed, and the clip is sought in the timeline of the file it embeds.
            const Timeline* tl = &f->timeline;
            if (!c.node.empty()) {
                const LNode* node = resolve(*f, c.node);
                const LayoutFile* inner = node != nullptr && node->type() == "Layout"
                                              ? find(node->embeddedFile())
                                              : nullptr;
                // The tag has to be set on the embedding node, not on the root of the embedded
                // file, which is why the node is used here without effective.
                if (inner == nullptr || node->property("tag") == nullptr) {
                    out.push_back(e.file + ": " + c.node +
                                  " is not a tagged embedded layout carrying a timeline");
                    continue;
                }
                tl = &inner->timeline;
            }
            bool found = false;
            for (const Clip& clip : tl->clips()) {
                found = found || clip.name == c.name;
            }
            if (!found) {
                out.push_back(e.file + ": no clip " + c.name +
                              (c.node.empty() ? std::string() : " on " + c.node));
            }
        }
        // Covers parents whose children are not listed by name: each child found there has to meet
        // the same demand. A parent without children is reported, since the loop would otherwise
        // pass without testing anything.
        for (const LayoutEntry::Each& each : e.each) {
            const LNode* parent = resolve(*f, each.parent);
            if (parent == nullptr || effective(*parent).children().empty()) {
                out.push_back(e.file + ": no node " + each.parent + " with children");
                continue;
            }
            for (const LNode& c : effective(*parent).children()) {
                const std::string where = e.file + ": " + each.parent + "/" + c.name();
                // Animated children must be embeds with a timeline of their own; what lies inside
                // them is not looked at, so the test for a named child is skipped.
                if (each.animated) {
                    const LayoutFile* inner =
                        c.type() == "Layout" ? find(c.embeddedFile()) : nullptr;
                    if (inner == nullptr || inner->timeline.empty() ||
                        c.property("tag") == nullptr) {
                        out.push_back(where + " is not a tagged embedded layout with a timeline");
                    }
                    continue;
                }
                const LNode* child = effective(c).child(each.child);
                if (child == nullptr) {
                    out.push_back(where + " has no " + each.child);
                } else if (!each.type.empty() && effective(*child).type() != each.type) {
                    out.push_back(where + "/" + each.child + " is a " + effective(*child).type() +
                                  ", the game needs a " + each.type);
                }
            }
        }
        for (const LayoutEntry::Plays& p : e.plays) {
            const LNode* node = resolve(*f, p.node);
            const LayoutFile* played = find(p.file);
            if (node == nullptr || played == nullptr || played->timeline.empty()) {
                out.push_back(e.file + ": " + p.node + " cannot play " + p.file);
                continue;
            }
            // The tracks belong to one file but are played on a node of another, so their paths
            // are resolved from that node. For "dialog/Lose.csb" played on a node that embeds it,
            // the path "heart" is found through the embedded root.
            for (const KeyTrack& t : played->timeline.tracks()) {
                if (resolveFrom(*node, t.path()) == nullptr) {
                    out.push_back(e.file + ": " + p.node + " lacks " + t.path() + ", which " +
                                  p.file + " animates");
                }
            }
        }
    }
    return out;
}

}  // namespace assetgen

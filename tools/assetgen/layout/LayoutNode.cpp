/*
 * Builds layout nodes in memory and turns them into JSON. The factories and setters write straight
 * into a property object, so toJson has only to copy it and add the children. Beside that object a
 * node keeps its type, name, pictures and embedded file as plain members, which LayoutCheck reads
 * to follow embeds and look for missing pictures. A method that writes one of these into the
 * properties must therefore update the member as well.
 */
#include "tools/assetgen/layout/LayoutNode.h"

namespace assetgen {

Json ImageRef::toJson() const {
    Json j = Json::object();
    j.set(isFrame ? "frame" : "file", Json::string(name));
    return j;
}

// The body reads the members and not the parameters, which have been moved from by then. A node
// without a name gets no "name" key.
LNode::LNode(std::string type, std::string name) : mType(std::move(type)), mName(std::move(name)) {
    mProps.set("type", Json::string(mType));
    if (!mName.empty()) {
        mProps.set("name", Json::string(mName));
    }
}

LNode LNode::node(const std::string& name) {
    return LNode("Node", name);
}

LNode LNode::layerColor(const std::string& name, int r, int g, int b, int opacity) {
    LNode n("LayerColor", name);
    n.color(r, g, b).opacity(opacity);
    return n;
}

LNode LNode::sprite(const std::string& name, const ImageRef& image) {
    LNode n("Sprite", name);
    n.mProps.set("image", image.toJson());
    // Recorded a second time because LayoutCheck looks only at this list; a picture left out of it
    // could be missing from the build without a message.
    n.mImages.push_back(image);
    return n;
}

LNode LNode::imageView(const std::string& name, const ImageRef& image) {
    LNode n("ImageView", name);
    n.mProps.set("image", image.toJson());
    n.mImages.push_back(image);
    return n;
}

LNode LNode::button(const std::string& name, const ImageRef& normal) {
    LNode n("Button", name);
    n.mProps.set("normal", normal.toJson());
    n.mImages.push_back(normal);
    return n;
}

// Writes no image key and records no picture, so the node is a button with nothing to look up.
LNode LNode::touchArea(const std::string& name, double w, double h) {
    LNode n("Button", name);
    n.size(w, h);
    return n;
}

LNode LNode::text(const std::string& name, const std::string& text, double fontSize) {
    LNode n("Text", name);
    n.mProps.set("text", Json::string(text));
    n.mProps.set("font", Json::string(kLayoutTextFont));
    n.mProps.set("fontSize", Json::real(fontSize));
    return n;
}

LNode LNode::bmText(const std::string& name, const std::string& text) {
    LNode n("TextBMFont", name);
    n.mProps.set("font", Json::string(kLayoutBitmapFont));
    n.mProps.set("text", Json::string(text));
    return n;
}

LNode LNode::loadingBar(const std::string& name, const ImageRef& image, double percent) {
    LNode n("LoadingBar", name);
    n.mProps.set("image", image.toJson());
    n.mProps.set("percent", Json::real(percent));
    n.mImages.push_back(image);
    return n;
}

LNode LNode::embed(const std::string& name, const std::string& file) {
    LNode n("Layout", name);
    n.mProps.set("file", Json::string(file));
    // Kept outside the properties so that embeddedFile can return it as a string;
    // LayoutCheck::effective needs it to find the file.
    n.mEmbedded = file;
    return n;
}

LNode& LNode::at(double x, double y) {
    mProps.set("position", Json::pair(x, y));
    return *this;
}

LNode& LNode::anchor(double ax, double ay) {
    mProps.set("anchor", Json::pair(ax, ay));
    return *this;
}

LNode& LNode::size(double w, double h) {
    mProps.set("size", Json::pair(w, h));
    return *this;
}

LNode& LNode::scale(double s) {
    mProps.set("scale", Json::real(s));
    return *this;
}

// Shares its key with the single-number form, so the value may be a number or a pair; validValue
// accepts both for scale tracks.
LNode& LNode::scale(double sx, double sy) {
    mProps.set("scale", Json::pair(sx, sy));
    return *this;
}

LNode& LNode::rotation(double degrees) {
    mProps.set("rotation", Json::real(degrees));
    return *this;
}

LNode& LNode::hidden() {
    mProps.set("visible", Json::boolean(false));
    return *this;
}

LNode& LNode::opacity(int o) {
    mProps.set("opacity", Json::integer(o));
    return *this;
}

LNode& LNode::color(int r, int g, int b) {
    mProps.set("color", Json::rgb(r, g, b));
    return *this;
}

LNode& LNode::z(int z) {
    mProps.set("z", Json::integer(z));
    return *this;
}

LNode& LNode::tag(int t) {
    mProps.set("tag", Json::integer(t));
    return *this;
}

LNode& LNode::additive() {
    mProps.set("blend", Json::string("additive"));
    return *this;
}

LNode& LNode::flipX() {
    mProps.set("flipX", Json::boolean(true));
    return *this;
}

LNode& LNode::pressed(const ImageRef& image) {
    mProps.set("pressed", image.toJson());
    mImages.push_back(image);
    return *this;
}

LNode& LNode::disabled(const ImageRef& image) {
    mProps.set("disabled", image.toJson());
    mImages.push_back(image);
    return *this;
}

LNode& LNode::zoomOnPress() {
    mProps.set("zoomOnPress", Json::boolean(true));
    return *this;
}

// The font goes into the nested object and not under the node's own "font" key, which is why
// checkTree looks inside the title separately.
LNode& LNode::title(const std::string& text, double fontSize, int r, int g, int b) {
    Json t = Json::object();
    t.set("text", Json::string(text));
    t.set("font", Json::string(kLayoutTextFont));
    t.set("fontSize", Json::real(fontSize));
    t.set("color", Json::rgb(r, g, b));
    mProps.set("title", std::move(t));
    return *this;
}

LNode& LNode::touchable(bool on) {
    mProps.set("touchEnabled", Json::boolean(on));
    return *this;
}

LNode& LNode::centred() {
    mProps.set("hAlign", Json::string("center"));
    return *this;
}

LNode& LNode::font(const std::string& file) {
    mProps.set("font", Json::string(file));
    return *this;
}

// Without a clip name the "clip" key is left out altogether; the loop flag is written in both
// cases.
LNode& LNode::play(const std::string& clip) {
    Json p = Json::object();
    if (!clip.empty()) {
        p.set("clip", Json::string(clip));
    }
    p.set("loop", Json::boolean(true));
    mProps.set("play", std::move(p));
    return *this;
}

// Takes the child by value, so a caller that is done with a subtree can move it in. Adding may
// reallocate the vector, so pointers got earlier from child() on this node must not be used
// afterwards.
LNode& LNode::add(LNode child) {
    mChildren.push_back(std::move(child));
    return *this;
}

// Looks one level deep and does not enter embeds; resolveFrom does both by calling it step by
// step.
const LNode* LNode::child(const std::string& name) const {
    for (const LNode& c : mChildren) {
        if (c.mName == name) {
            return &c;
        }
    }
    return nullptr;
}

Json LNode::toJson() const {
    // Works on a copy, so that "children" never enters the node's own properties and toJson can be
    // called again. Children are written in the order they were added, and a leaf has no
    // "children" key.
    Json j = mProps;
    if (!mChildren.empty()) {
        Json list = Json::array();
        for (const LNode& c : mChildren) {
            list.push(c.toJson());
        }
        j.set("children", std::move(list));
    }
    return j;
}

}  // namespace assetgen

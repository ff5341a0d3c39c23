#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/layout/Json.h"

namespace assetgen {

// The faces the layouts' texts are set in: the game's bitmap font, and a TrueType face the
// generator ships next to it.
inline constexpr const char* kLayoutBitmapFont = "Font/fnt_commen.fnt";
inline constexpr const char* kLayoutTextFont = "fonts/DejaVuSans-Bold.ttf";

// Where a node's picture comes from: a frame of a loaded sprite sheet or a whole file.
struct ImageRef {
    bool isFrame = true;
    std::string name;

    static ImageRef frame(std::string n) { return ImageRef{true, std::move(n)}; }
    static ImageRef file(std::string n) { return ImageRef{false, std::move(n)}; }
    Json toJson() const;
};

// One node of a layout file (docs/layout-format.md), built in code. Setters return the node
// so that a tree reads like the screen it describes; what a setter writes is exactly the key
// of the format, so the reader's strict checks apply unchanged.
class LNode {
public:
    static LNode node(const std::string& name);
    static LNode layerColor(const std::string& name, int r, int g, int b, int opacity);
    static LNode sprite(const std::string& name, const ImageRef& image);
    static LNode imageView(const std::string& name, const ImageRef& image);
    // A button with an image; `pressed` and `disabled` are optional extra faces.
    static LNode button(const std::string& name, const ImageRef& normal);
    // A button without images: an invisible touch area of the given size.
    static LNode touchArea(const std::string& name, double w, double h);
    // TrueType text (the engine falls back to DejaVu Sans for an empty font name).
    static LNode text(const std::string& name, const std::string& text, double fontSize);
    // Text in the game's bitmap font.
    static LNode bmText(const std::string& name, const std::string& text);
    static LNode loadingBar(const std::string& name, const ImageRef& image, double percent);
    // Another layout file, embedded in place.
    static LNode embed(const std::string& name, const std::string& file);

    LNode& at(double x, double y);
    LNode& anchor(double ax, double ay);
    LNode& size(double w, double h);
    LNode& scale(double s);
    LNode& scale(double sx, double sy);
    LNode& rotation(double degrees);
    LNode& hidden();
    LNode& opacity(int o);
    LNode& color(int r, int g, int b);
    LNode& z(int z);
    LNode& tag(int t);

    // Sprites.
    LNode& additive();
    LNode& flipX();
    // Buttons.
    LNode& pressed(const ImageRef& image);
    LNode& disabled(const ImageRef& image);
    LNode& zoomOnPress();
    LNode& title(const std::string& text, double fontSize, int r = 255, int g = 255, int b = 255);
    // Widgets.
    LNode& touchable(bool on);
    // Texts.
    LNode& centred();
    LNode& font(const std::string& file);
    // Embedded layouts: start their own timeline at load, looping.
    LNode& play(const std::string& clip = "");

    LNode& add(LNode child);

    const std::string& type() const { return mType; }
    const std::string& name() const { return mName; }
    const std::vector<LNode>& children() const { return mChildren; }
    const std::vector<ImageRef>& images() const { return mImages; }
    // The embedded file of a "Layout" node, empty otherwise.
    const std::string& embeddedFile() const { return mEmbedded; }
    // The first direct child of that name, or null.
    const LNode* child(const std::string& name) const;
    // A property as written (null when not set), for the preview renderer.
    const Json* property(const std::string& key) const { return mProps.find(key); }

    Json toJson() const;

private:
    LNode(std::string type, std::string name);

    std::string mType;
    std::string mName;
    Json mProps = Json::object();
    std::vector<LNode> mChildren;
    std::vector<ImageRef> mImages;
    std::string mEmbedded;
};

}  // namespace assetgen

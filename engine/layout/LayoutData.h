#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/layout/ImageSource.h"
#include "engine/layout/TimelineData.h"

namespace engine {

struct LayoutData;

enum class LayoutNodeType {
    NODE,
    LAYER,
    LAYER_COLOR,
    SPRITE,
    IMAGE_VIEW,
    BUTTON,
    TEXT,
    TEXT_BMFONT,
    LOADING_BAR,
    LAYOUT,
};

enum class LayoutHAlign { LEFT, CENTER, RIGHT };

struct LayoutTitle {
    std::string text;
    std::string font;
    float fontSize = 24;
    Color3B color = Color3B::WHITE;
};

// One node of a layout file as read, before any engine object exists. Unset optionals
// keep the engine's defaults (or, on a reference, the embedded root's values).
struct LayoutNodeDesc {
    LayoutNodeType type = LayoutNodeType::NODE;
    // Where the node is in its file, for messages: "root.children[2]".
    std::string jsonPath;

    std::optional<std::string> name;
    std::optional<int> tag;
    std::optional<Vec2> position;
    std::optional<Vec2> anchor;
    std::optional<Size> size;
    std::optional<Vec2> scale;
    std::optional<float> rotation;
    std::optional<bool> visible;
    std::optional<int> opacity;
    std::optional<Color3B> color;
    std::optional<int> z;

    // Sprite, ImageView, LoadingBar; Button uses the three below.
    ImageSource image;
    ImageSource normal;
    ImageSource pressed;
    ImageSource disabled;
    bool flipX = false;
    bool flipY = false;
    bool additive = false;

    // Widgets.
    bool enabled = true;
    std::optional<bool> touchEnabled;
    bool swallowTouches = true;
    bool zoomOnPress = false;
    float zoomScale = 0.1f;
    std::optional<LayoutTitle> title;

    // Text, TextBMFont.
    std::string text;
    std::string font;
    float fontSize = 20;
    LayoutHAlign hAlign = LayoutHAlign::LEFT;

    // LoadingBar.
    float percent = 100;
    bool fromRight = false;

    // Layout reference.
    std::string file;
    std::shared_ptr<const LayoutData> embedded;
    bool play = false;
    std::string playClip;
    bool playLoop = true;

    std::vector<LayoutNodeDesc> children;
};

// A whole file, checked. Shared by every tree and timeline made from it.
struct LayoutData {
    std::string file;
    LayoutNodeDesc root;
    // Null when the file has no timeline.
    std::shared_ptr<const TimelineData> timeline;
};

}  // namespace engine

/*
 * Turns a checked LayoutData into a tree of engine nodes, walking the descriptions depth first. A
 * plain node is created, given its common properties, then its widget properties, and then its
 * children are built and attached. A reference to another file goes back into build() with the
 * embedded data, after which the reference's own values and the embedded timeline are put on the
 * resulting root. No state is kept between calls; the LayoutData passed down names the file in log
 * messages. A missing picture or font still yields a node, while a node that cannot be created
 * makes the whole build return null.
 */
#include "engine/layout/LayoutBuilder.h"

#include "engine/base/Log.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutImages.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace engine {

namespace {

// Textures hold premultiplied alpha, so adding light is (ONE, ONE).
constexpr BlendFunc kAdditivePremultiplied{BlendFunc::ONE, BlendFunc::ONE};

TextHAlignment toAlignment(LayoutHAlign a) {
    switch (a) {
        case LayoutHAlign::CENTER:
            return TextHAlignment::CENTER;
        case LayoutHAlign::RIGHT:
            return TextHAlignment::RIGHT;
        case LayoutHAlign::LEFT:
            break;
    }
    return TextHAlignment::LEFT;
}

}  // namespace

// The timeline of the file passed in is not created here, so the caller gets the bare tree.
// buildReference does create the timeline of an embedded file.
Node* LayoutBuilder::build(const LayoutData& data) {
    return buildNode(data.root, data);
}

// Null has two meanings: the layout names no picture, which is silent, or the picture was not
// found, which is logged. `key` is the JSON key the source came from, so the message can point at
// "root.children[2].pressed".
SpriteFrame* LayoutBuilder::findImage(const ImageSource& source, const LayoutNodeDesc& desc,
                                      const char* key, const LayoutData& data) {
    if (!source.isSet()) {
        return nullptr;
    }
    std::string error;
    SpriteFrame* frame = LayoutImages::find(source, &error);
    if (!frame) {
        log("layout \"%s\": %s.%s: %s; the node is shown without it", data.file.c_str(),
            desc.jsonPath.c_str(), key, error.c_str());
    }
    return frame;
}

Node* LayoutBuilder::createOfType(const LayoutNodeDesc& desc, const LayoutData& data) {
    switch (desc.type) {
        case LayoutNodeType::NODE:
            return Node::create();
        case LayoutNodeType::LAYER:
            return Layer::create();
        case LayoutNodeType::LAYER_COLOR:
            // Opaque white is the starting value; a color or opacity from the layout is set later
            // by applyCommon.
            return LayerColor::create(Color4B(255, 255, 255, 255));
        case LayoutNodeType::SPRITE: {
            Sprite* sprite = Sprite::create();
            if (!sprite) {
                return nullptr;
            }
            if (SpriteFrame* frame = findImage(desc.image, desc, "image", data)) {
                sprite->setSpriteFrame(frame);
            }
            sprite->setFlippedX(desc.flipX);
            sprite->setFlippedY(desc.flipY);
            if (desc.additive) {
                sprite->setBlendFunc(kAdditivePremultiplied);
            }
            return sprite;
        }
        case LayoutNodeType::IMAGE_VIEW: {
            ui::ImageView* view = ui::ImageView::create();
            if (view) {
                // A null frame is passed on to the setter here, as for Button and LoadingBar,
                // whereas the Sprite case skips the call.
                view->setSpriteFrame(findImage(desc.image, desc, "image", data));
            }
            return view;
        }
        case LayoutNodeType::BUTTON: {
            ui::Button* button = ui::Button::create();
            if (!button) {
                return nullptr;
            }
            button->setNormalSpriteFrame(findImage(desc.normal, desc, "normal", data));
            button->setPressedSpriteFrame(findImage(desc.pressed, desc, "pressed", data));
            button->setDisabledSpriteFrame(findImage(desc.disabled, desc, "disabled", data));
            button->setPressedActionEnabled(desc.zoomOnPress);
            button->setZoomScale(desc.zoomScale);
            if (desc.title) {
                button->setTitleFontName(desc.title->font);
                button->setTitleFontSize(desc.title->fontSize);
                button->setTitleColor(desc.title->color);
                button->setTitleText(desc.title->text);
            }
            return button;
        }
        case LayoutNodeType::TEXT: {
            ui::Text* text = ui::Text::create(desc.text, desc.font, desc.fontSize);
            if (text) {
                text->setTextHorizontalAlignment(toAlignment(desc.hAlign));
            }
            return text;
        }
        case LayoutNodeType::TEXT_BMFONT: {
            ui::TextBMFont* text = ui::TextBMFont::create();
            if (!text) {
                return nullptr;
            }
            text->setString(desc.text);
            text->setAlignment(toAlignment(desc.hAlign));
            // A font that fails to load is logged and the node is still returned, so the layout
            // keeps its structure.
            if (!text->setFntFile(desc.font)) {
                log("layout \"%s\": %s.font: the font \"%s\" cannot be loaded; the text stays "
                    "empty",
                    data.file.c_str(), desc.jsonPath.c_str(), desc.font.c_str());
            }
            return text;
        }
        case LayoutNodeType::LOADING_BAR: {
            ui::LoadingBar* bar = ui::LoadingBar::create();
            if (!bar) {
                return nullptr;
            }
            bar->setSpriteFrame(findImage(desc.image, desc, "image", data));
            bar->setDirection(desc.fromRight ? ui::LoadingBar::Direction::RIGHT
                                             : ui::LoadingBar::Direction::LEFT);
            bar->setPercent(desc.percent);
            return bar;
        }
        case LayoutNodeType::LAYOUT:
            return buildReference(desc, data);
    }
    return nullptr;
}

// Nodes that are not widgets leave at the cast. touchEnabled is optional and leaves the engine's
// value alone when unset; the other two have defaults in the description and are set on each
// widget.
void LayoutBuilder::applyWidget(Node* node, const LayoutNodeDesc& desc) {
    auto* widget = refCast<ui::Widget>(node);
    if (!widget) {
        return;
    }
    widget->setEnabled(desc.enabled);
    if (desc.touchEnabled) {
        widget->setTouchEnabled(*desc.touchEnabled);
    }
    widget->setSwallowTouches(desc.swallowTouches);
}

// Runs after createOfType, so a size given in the layout is set after the pictures. Unset fields
// are skipped, which lets buildReference use the same method to lay overrides over an already
// built root.
void LayoutBuilder::applyCommon(Node* node, const LayoutNodeDesc& desc) {
    if (desc.name) {
        node->setName(*desc.name);
    }
    if (desc.tag) {
        node->setTag(*desc.tag);
    }
    if (desc.anchor) {
        node->setAnchorPoint(*desc.anchor);
    }
    if (desc.size) {
        node->setContentSize(*desc.size);
    }
    if (desc.position) {
        node->setPosition(*desc.position);
    }
    if (desc.scale) {
        node->setScale(desc.scale->x, desc.scale->y);
    }
    if (desc.rotation) {
        node->setRotation(*desc.rotation);
    }
    if (desc.visible) {
        node->setVisible(*desc.visible);
    }
    if (desc.opacity) {
        // The parser limits opacity to 0 to 255, so the cast loses nothing.
        node->setOpacity(static_cast<uint8_t>(*desc.opacity));
    }
    if (desc.color) {
        node->setColor(*desc.color);
    }
    if (desc.z) {
        node->setLocalZOrder(*desc.z);
    }
}

Node* LayoutBuilder::buildReference(const LayoutNodeDesc& desc, const LayoutData& data) {
    (void)data;
    // parseReference refuses a Layout node whose file did not load, so `embedded` is set for
    // parsed data. A description made by hand must set it too.
    const LayoutData& embedded = *desc.embedded;
    Node* node = build(embedded);
    if (!node) {
        return nullptr;
    }
    // The embedded root already has its own values by now, so the reference wins where it sets
    // one. With opacity 128 in the embedded root and just a position in the reference, the node
    // moves and stays at 128.
    applyCommon(node, desc);
    if (embedded.timeline) {
        ActionTimeline* timeline = ActionTimeline::create(embedded.timeline);
        if (timeline) {
            // Read after applyCommon, so a tag given by the reference is the one the timeline
            // carries.
            timeline->setTag(node->getTag());
            node->runAction(timeline);
            // Without "play" the timeline is still attached to the node, but playback is not
            // started here.
            if (desc.play) {
                if (desc.playClip.empty()) {
                    timeline->gotoFrameAndPlay(0, desc.playLoop);
                } else {
                    timeline->play(desc.playClip, desc.playLoop);
                }
            }
        }
    }
    return node;
}

Node* LayoutBuilder::buildNode(const LayoutNodeDesc& desc, const LayoutData& data) {
    Node* node = createOfType(desc, data);
    if (!node) {
        log("layout \"%s\": %s: the node could not be created", data.file.c_str(),
            desc.jsonPath.c_str());
        return nullptr;
    }
    // buildReference has already applied the common values, and the parser allows no children on a
    // reference. Going on to applyWidget would also overwrite the embedded root's settings with
    // this description's defaults: a button with enabled false would be switched on again.
    if (desc.type == LayoutNodeType::LAYOUT) {
        return node;
    }
    applyCommon(node, desc);
    applyWidget(node, desc);
    for (const LayoutNodeDesc& childDesc : desc.children) {
        Node* child = buildNode(childDesc, data);
        // The failure was logged where it happened, so the levels above pass null up silently. A
        // reference is the exception: it logs again with the outer file and path.
        if (!child) {
            return nullptr;
        }
        node->addChild(child);
    }
    return node;
}

}  // namespace engine

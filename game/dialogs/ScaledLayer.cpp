#include "game/dialogs/ScaledLayer.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace pro {

engine::Size ScaledLayer::_screenSize;
engine::Size ScaledLayer::_designSize;
float ScaledLayer::_scaleX = 0;
float ScaledLayer::_scaleY = 0;
float ScaledLayer::_rateYX = 0;

void ScaledLayer::initValues() {
    if (_rateYX != 0) {
        return;
    }
    const engine::Size& frame = engine::Director::getInstance()->getFrameSize();
    // A zero rate would squash every corrected node to nothing; wait for a real screen.
    if (frame.width <= 0 || frame.height <= 0) {
        return;
    }
    _screenSize = frame;
    _designSize = engine::Size(kDesignWidth, kDesignHeight);
    _scaleX = _screenSize.width / _designSize.width;
    _scaleY = _screenSize.height / _designSize.height;
    _rateYX = _scaleY / _scaleX;
}

void ScaledLayer::adjustNodeScale(engine::Node* node, ScaleMode mode) {
    if (node == nullptr) {
        return;
    }
    // Nodes may be corrected before any scene has measured the screen (a bar built on its
    // own); measure now rather than read an unset rate.
    initValues();
    const float r = _rateYX;
    if (r == 0 || r == 1 || (mode != ScaleFit && mode != ScaleFill)) {
        return;
    }
    const float a = node->getScaleX();
    const float b = node->getScaleY();
    // The layer is stretched by (sX, sY); multiplying x by r makes it sY on both axes,
    // dividing y by r makes it sX on both. Fit takes the smaller of the two, fill the larger.
    const bool uniformAtScaleX = (mode == ScaleFit) == (r > 1);
    if (uniformAtScaleX) {
        node->setScale(a, b / r);
    } else {
        node->setScale(a * r, b);
    }
}

engine::Node* ScaledLayer::addChildLayout(engine::Node* node, ScaleMode mode, engine::Vec2 position,
                                          VerticalAnchor vertical, HorizontalAnchor horizontal,
                                          int zOrder) {
    if (node == nullptr) {
        return nullptr;
    }
    initValues();
    engine::Node* container = engine::Node::create();
    node->setPosition(0, 0);
    container->addChild(node);

    const float r = _rateYX;
    engine::Vec2 p = position;
    float scaleX = 1;
    float scaleY = 1;
    // The layer is stretched by (sX, sY): a container scale of (r, 1) shows at sY on both
    // axes, (1, 1 / r) at sX on both. Only the axis that keeps its stretch needs anchoring.
    auto anchorX = [&p, horizontal](float s) {
        if (horizontal == AnchorRight) {
            p.x = (_screenSize.width - (_designSize.width - p.x) * s) / _scaleX;
        } else if (horizontal == AnchorLeft) {
            p.x = s * p.x / _scaleX;
        }
    };
    auto anchorY = [&p, vertical](float s) {
        if (vertical == AnchorTop) {
            p.y = (_screenSize.height - (_designSize.height - p.y) * s) / _scaleY;
        } else if (vertical == AnchorBottom) {
            p.y = s * p.y / _scaleY;
        }
    };
    if (r != 0 && r != 1 && (mode == ScaleFit || mode == ScaleFill)) {
        const bool fit = mode == ScaleFit;
        const float s = fit ? std::min(_scaleX, _scaleY) : std::max(_scaleX, _scaleY);
        if (fit == (r <= 1)) {
            scaleX = r;
            anchorX(s);
        } else {
            scaleY = 1 / r;
            anchorY(s);
        }
    }
    container->setScale(scaleX, scaleY);
    container->setPosition(p);
    addChild(container, zOrder);
    return container;
}

}  // namespace pro

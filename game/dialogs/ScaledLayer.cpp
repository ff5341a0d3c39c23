#include "game/dialogs/ScaledLayer.h"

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

}  // namespace pro

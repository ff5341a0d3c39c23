/*
 * Drives one booster button: its count, its picture and the timeline clip that shows whether it is
 * selected. The constructor looks up the parts once and keeps pointers into the layout;
 * setSelected and showCount then work on those and skip a part that was not found. mSelected
 * changes even without a timeline, so the board still sees the selection through isSelected.
 */
#include "game/hud/BoosterNode.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "game/shell/GameData.h"

namespace {

// Indexed by BoosterType; entry 0 stands for no booster.
const char* const kPictureNames[] = {
    "",
    "images/plist/boost/b_fork.png",
    "images/plist/boost/b_vertical.png",
    "images/plist/boost/b_horizontal.png",
    "images/plist/boost/b_bomb.png",
    "images/plist/boost/b_xcross.png",
};
constexpr int kFirstBooster = BoosterSingle;
constexpr int kLastBooster = BoosterCross;

bool isBooster(BoosterType type) {
    return type >= kFirstBooster && type <= kLastBooster;
}

// A part of the button the layout does not have (or has as another kind of node) is left
// out; the line names the booster node so the layout's author finds it.
template <typename T>
T* findPart(engine::Node* parent, const char* name, const engine::Node* booster) {
    // A missing button was already logged by its own lookup, so the parts under it add no further
    // lines.
    if (parent == nullptr) {
        return nullptr;
    }
    auto* part = engine::refCast<T>(parent->getChildByName(name));
    if (part == nullptr) {
        engine::log("booster button \"%s\": no usable node \"%s\"", booster->getName().c_str(),
                    name);
    }
    return part;
}

}  // namespace

const char* BoosterNode::getPictureName(BoosterType type) {
    // Types outside the range share entry 0, which keeps the index within the table's six entries.
    return isBooster(type) ? kPictureNames[type] : kPictureNames[0];
}

int BoosterNode::getPrice(BoosterType type) {
    // BoosterBar::purchase takes a price of 0 as nothing to sell and returns.
    return isBooster(type) ? GameData::kBoosterPrices[type] : 0;
}

BoosterNode::BoosterNode(engine::Node* node, BoosterType type) : mType(type) {
    if (node == nullptr) {
        return;
    }
    mButton = findPart<engine::ui::Button>(node, kButtonName, node);
    // The count and the picture are looked up under the button, not under the booster's node, so
    // without a button both stay null.
    mCountText = findPart<engine::ui::TextBMFont>(mButton, kCountName, node);
    mImage = findPart<engine::ui::ImageView>(mButton, kImageName, node);
    if (mImage != nullptr && isBooster(type)) {
        mImage->loadTexture(getPictureName(type), engine::ui::TextureResType::PLIST);
    }

    // The timeline is found by the node's own tag. The reference in mTimeline keeps it alive when
    // stopAllActions below makes the node drop it, so it can be run again.
    mTimeline = engine::refCast<engine::ActionTimeline>(node->getActionByTag(node->getTag()));
    if (!mTimeline) {
        engine::log("booster button \"%s\": the layout runs no timeline on it (tag %d)",
                    node->getName().c_str(), node->getTag());
        return;
    }
    // Whatever the layout started is replaced by the resting look.
    node->stopAllActions();
    mTimeline->play(kNormalClip, false);
    node->runAction(mTimeline.get());
}

// Defined here, where ActionTimeline is a complete type: the header only declares it, and
// destroying mTimeline has to release one.
BoosterNode::~BoosterNode() = default;

void BoosterNode::setSelected(bool selected) {
    mSelected = selected;
    if (mTimeline) {
        mTimeline->play(selected ? kCheckedClip : kNormalClip, selected);
    }
}

void BoosterNode::showCount(int count) {
    if (mCountText != nullptr) {
        mCountText->setString(std::to_string(count > 0 ? count : 0));
    }
}

#include "game/hud/TargetNode.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/TextBMFont.h"
#include "game/level/CandyTables.h"

namespace {

// Looks a named node of the goal-icon layout up as the type the icon needs; a node that is
// missing or of another type is reported once and then simply not shown.
template <typename T>
T* findPart(engine::Node* root, const char* name) {
    auto* part = engine::refCast<T>(root->findDescendantByName(name));
    if (part == nullptr) {
        engine::log("layout \"%s\": no usable node \"%s\"", TargetNode::kLayoutFile, name);
    }
    return part;
}

}  // namespace

TargetNode* TargetNode::create() {
    auto* node = new TargetNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

TargetNode::TargetNode() = default;

bool TargetNode::init() {
    if (!Node::init()) {
        return false;
    }
    engine::Node* root = engine::LayoutReader::createNode(kLayoutFile);
    if (root == nullptr) {
        return false;
    }
    addChild(root);
    mIcon = findPart<engine::Sprite>(root, "targetCandySprite");
    mCountLabel = findPart<engine::ui::TextBMFont>(root, "targetLabel");
    mFinishedMark = findPart<engine::Sprite>(root, "markFinished");
    mIconSize = engine::Size(kIconSide, kIconSide);
    return true;
}

void TargetNode::updateState() {
    if (mIcon != nullptr) {
        const char* frame = getTargetSpriteName(mKind);
        // An empty table entry means the kind has no picture: show none rather than the
        // picture of whatever goal this icon showed before.
        mIcon->setVisible(frame != nullptr);
        if (frame != nullptr && mIcon->initWithSpriteFrameName(frame)) {
            const engine::Size& size = mIcon->getContentSize();
            if (size.width > 0 && size.height > 0) {
                mIcon->setScale(mIconSize.width / size.width, mIconSize.height / size.height);
            }
        }
    }
    showCount();
}

void TargetNode::setCount(int n) {
    mCount = n;
    showCount();
}

void TargetNode::showCount() {
    const bool finished = mCount < 1;
    if (mCountLabel != nullptr) {
        mCountLabel->setVisible(!finished);
        if (!finished) {
            mCountLabel->setString(std::to_string(mCount));
        }
    }
    if (mFinishedMark != nullptr) {
        mFinishedMark->setVisible(finished);
    }
}

void TargetNode::setMarkFlag(int flag) {
    if (mFinishedMark == nullptr) {
        return;
    }
    if (flag == 0) {
        mFinishedMark->setVisible(false);
        return;
    }
    mFinishedMark->setVisible(true);
    if (flag == 1) {
        mFinishedMark->setSpriteFrame(kWinTickFrame);
        if (mCountLabel != nullptr) {
            mCountLabel->setVisible(false);
        }
        return;
    }
    mFinishedMark->setSpriteFrame(kLoseTickFrame);
    mFinishedMark->setPositionY(mFinishedMark->getPositionY() - kLoseTickDrop);
    if (mCountLabel != nullptr) {
        mCountLabel->setVisible(true);
    }
}

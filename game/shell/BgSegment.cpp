/*
 * The constructor turns the picture's child nodes into level buttons and decorations, and refresh
 * then numbers the buttons and keeps the decorations moving. The map sets mFirstLevel and calls
 * refresh; mShownFirstLevel remembers the last numbering, so unchanged buttons are left alone.
 */
#include "game/shell/BgSegment.h"

#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "game/shell/LevelSelectScene.h"

BgSegment::BgSegment(int index, engine::Node* root) : mIndex(index), mRoot(root) {
    if (root == nullptr) {
        return;
    }
    const float pictureScale = root->getScaleX();
    if (engine::Node* level = root->getChildByName("level")) {
        for (engine::Node* child : level->getChildren()) {
            auto button = std::make_unique<LevelButton>(child);
            button->applyPictureScale(pictureScale);
            mButtons.push_back(std::move(button));
        }
    } else {
        for (engine::Node* child : root->getChildren()) {
            mButtons.push_back(std::make_unique<LevelButton>(child));
        }
    }
    for (auto& button : mButtons) {
        // The scene is looked up at the time of the press, so a press while there is no scene does
        // nothing.
        button->setListener([](engine::Node* sender) {
            if (LevelSelectScene::_instance != nullptr) {
                LevelSelectScene::_instance->onSelectLevel(sender);
            }
        });
    }
    if (engine::Node* ani = root->getChildByName("ani")) {
        for (engine::Node* child : ani->getChildren()) {
            auto* timeline =
                engine::refCast<engine::ActionTimeline>(child->getActionByTag(child->getTag()));
            // A child without a matching timeline is stored with a null animation, which refresh
            // skips. The RefPtr keeps a timeline alive after its node has dropped it, so it can be
            // run again.
            mAnimations.push_back({engine::RefPtr<engine::Node>(child),
                                   engine::RefPtr<engine::ActionTimeline>(timeline)});
        }
    }
}

BgSegment::~BgSegment() = default;

float BgSegment::getHeight() const {
    // A picture 1000 high at scale 0.5 counts as 500; without a picture the height is 0.
    return mRoot ? mRoot->getContentSize().height * mRoot->getScaleY() : 0;
}

void BgSegment::refresh(bool force) {
    // A first level of 0 means not yet assigned, and even `force` does not label the buttons then.
    if (mFirstLevel > 0 && (force || mFirstLevel != mShownFirstLevel)) {
        for (size_t i = 0; i < mButtons.size(); ++i) {
            // Numbers follow child order: with mFirstLevel 21, the third button gets 23.
            mButtons[i]->setLevel(mFirstLevel + static_cast<int>(i));
        }
        mShownFirstLevel = mFirstLevel;
    }
    for (Decoration& d : mAnimations) {
        if (!d.animation || !d.node) {
            continue;
        }
        // Taking the picture out of its layout may have stopped the timeline.
        if (d.node->getNumberOfRunningActions() == 0) {
            // With no action running, the timeline must be attached to the node again before it
            // can play; in the other branch it is still attached and only needs restarting.
            d.node->runAction(d.animation.get());
            d.animation->gotoFrameAndPlay(0, true);
        } else if (!d.animation->isPlaying()) {
            d.animation->gotoFrameAndPlay(0, true);
        }
    }
}

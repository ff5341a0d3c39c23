/*
 * Binds the named nodes of one map button and switches them between hidden, locked, open and
 * pulsing as the level number changes. The button's tag carries the level: setLevel writes it, and
 * getLevel or whoever receives the click's sender reads it. mBaseScale is the resting scale that
 * the pulse grows from and returns to, so it has to follow each change of picture scale.
 */
#include "game/shell/LevelButton.h"

#include <algorithm>
#include <string>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/dialogs/DialogNodes.h"
#include "game/level/LevelManager.h"
#include "game/shell/GameData.h"
#include "game/shell/MapConstants.h"

LevelButton::LevelButton(engine::Node* node) : mNode(node) {
    if (node == nullptr) {
        return;
    }
    mButton = engine::refCast<engine::ui::Button>(node->getChildByName("btn"));
    mLabel = node->getChildByName("label");
    for (int i = 0; i < 3; ++i) {
        mStarNodes[i] = node->getChildByName("star" + std::to_string(i + 1));
    }
    if (mButton != nullptr) {
        mBaseScale = mButton->getScaleX();
        mButton->setTouchEnabled(true);
        // The listener is looked up at click time, so setListener may be called after construction
        // or again later; until then a click does nothing.
        mButton->addClickEventListener([this](engine::Ref* sender) {
            if (mListener) {
                mListener(engine::refCast<engine::Node>(sender));
            }
        });
    }
}

void LevelButton::setListener(Listener listener) {
    mListener = std::move(listener);
}

// Multiplies the current scales, so a second call compounds with the first. Call it while no pulse
// runs: mBaseScale is read back from the button, and a scale caught in mid-pulse would become the
// resting size.
void LevelButton::applyPictureScale(float factor) {
    engine::Node* nodes[5] = {mButton, mLabel, mStarNodes[0], mStarNodes[1], mStarNodes[2]};
    for (engine::Node* n : nodes) {
        if (n != nullptr) {
            n->setScale(n->getScaleX() * factor, n->getScaleY() * factor);
        }
    }
    if (mButton != nullptr) {
        mBaseScale = mButton->getScaleX();
    }
}

void LevelButton::setLevel(int n) {
    if (mNode == nullptr) {
        return;
    }
    // The smaller limit wins: with 2000 levels loaded, the map still stops at 1630.
    const int shown = std::min(LevelManager::getInstance()->getLevelCount(), map::kLastLevel);
    if (n <= 0 || n > shown) {
        mNode->setVisible(false);
        return;
    }
    mNode->setVisible(true);
    GameData* data = GameData::getInstance();
    const int top = data->mTopLevel;
    if (mButton != nullptr) {
        // A recycled button may have been the pulsing top level of another block.
        mButton->stopAllActionsByTag(kPulseTag);
        // Stopping the pulse leaves the button at whatever size it had reached, so the resting
        // scale is put back by hand.
        mButton->setScale(mBaseScale);
    }
    if (n <= top) {
        if (mButton != nullptr) {
            mButton->setEnabled(true);
            mButton->setTag(n);
        }
        if (mLabel != nullptr) {
            mLabel->setVisible(true);
            dialognodes::setText(mLabel, std::to_string(n));
        }
        const int stars = data->getLevelStar(n);
        for (int i = 0; i < 3; ++i) {
            if (mStarNodes[i] != nullptr) {
                mStarNodes[i]->setVisible(stars >= i + 1);
            }
        }
    } else {
        if (mButton != nullptr) {
            mButton->setEnabled(false);
            // Clears the number left from an earlier setLevel, so that getLevel does not report an
            // open level for a locked button.
            mButton->setTag(engine::Node::INVALID_TAG);
        }
        if (mLabel != nullptr) {
            mLabel->setVisible(false);
        }
        for (engine::Node* star : mStarNodes) {
            if (star != nullptr) {
                star->setVisible(false);
            }
        }
    }
    if (n == top && mButton != nullptr) {
        // Both targets are absolute, so repeats do not drift: a base scale of 0.8 grows to 0.96 in
        // one second and returns to 0.8 in the next.
        auto* pulse = engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(kPulseHalf, mBaseScale * kPulseScale),
                                     engine::ScaleTo::create(kPulseHalf, mBaseScale)));
        if (pulse != nullptr) {
            pulse->setTag(kPulseTag);
            mButton->runAction(pulse);
        }
    }
}

int LevelButton::getLevel() const {
    return mButton != nullptr ? mButton->getTag() : engine::Node::INVALID_TAG;
}

float LevelButton::getMapX() const {
    return mNode != nullptr ? mNode->getPositionX() : 0;
}

float LevelButton::getMapY() const {
    if (mNode == nullptr) {
        return 0;
    }
    // Adds half the button's unscaled content height to the holder node's y.
    const float half = mButton != nullptr ? mButton->getContentSize().height / 2 : 0;
    return mNode->getPositionY() + half;
}

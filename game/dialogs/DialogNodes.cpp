/*
 * Helpers that dialogs use to turn a layout file into a working popup. A dialog first calls
 * addLayout(), then passes the root to find() or findButton(), and hands the nodes it gets to the
 * functions that bind clicks, set texts and pictures, scale nodes or play timelines. A missing
 * node travels through these steps as null, so callers need no checks of their own.
 */
#include "game/dialogs/DialogNodes.h"

#include <algorithm>

#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/dialogs/ScaledLayer.h"
#include "game/hud/TargetBar.h"
#include "game/hud/TargetNode.h"
#include "game/level/Level.h"
#include "game/shell/SoundManager.h"

namespace dialognodes {

// With a null dialog the root is still returned, but without a parent.
engine::Node* addLayout(engine::Node* dialog, const std::string& file) {
    engine::Node* root = engine::LayoutReader::createNode(file);
    if (root != nullptr && dialog != nullptr) {
        dialog->addChild(root);
    }
    return root;
}

// Goes down one name at a time and tests for null before each step, so a missing node in the
// middle ends the search. An empty path returns root itself.
engine::Node* find(engine::Node* root, std::initializer_list<const char*> path) {
    engine::Node* node = root;
    for (const char* name : path) {
        if (node == nullptr) {
            return nullptr;
        }
        node = node->getChildByName(name);
    }
    return node;
}

// A node that exists but is not a Button also gives null.
engine::ui::Button* findButton(engine::Node* root, std::initializer_list<const char*> path) {
    return engine::refCast<engine::ui::Button>(find(root, path));
}

void bindClick(engine::Node* button, std::function<void()> onClick) {
    auto* widget = engine::refCast<engine::ui::Widget>(button);
    if (widget == nullptr) {
        return;
    }
    // Turned on here so that the click works even if the layout left touch off.
    widget->setTouchEnabled(true);
    // The listener owns the callback, so whatever the callback captured must still be alive when
    // the click comes. An empty function is accepted and ignored.
    widget->addClickEventListener([fn = std::move(onClick)](engine::Ref*) {
        if (fn) {
            fn();
        }
    });
}

void setText(engine::Node* label, const std::string& text) {
    // The two text classes are tried in turn; a node of another kind is left alone.
    if (auto* ttf = engine::refCast<engine::ui::Text>(label)) {
        ttf->setString(text);
    } else if (auto* bm = engine::refCast<engine::ui::TextBMFont>(label)) {
        bm->setString(text);
    }
}

std::string getText(const engine::Node* label) {
    if (auto* ttf = engine::refCast<const engine::ui::Text>(label)) {
        return ttf->getString();
    }
    if (auto* bm = engine::refCast<const engine::ui::TextBMFont>(label)) {
        return bm->getString();
    }
    return std::string();
}

bool setPicture(engine::Node* picture, const std::string& frameName) {
    // The frame is looked up before the node is touched, so an unknown name leaves the old picture
    // in place. A node that is neither a sprite nor an image view gives false as well.
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        return false;
    }
    if (auto* sprite = engine::refCast<engine::Sprite>(picture)) {
        sprite->setSpriteFrame(frame);
        return true;
    }
    if (auto* view = engine::refCast<engine::ui::ImageView>(picture)) {
        view->setSpriteFrame(frame);
        return true;
    }
    return false;
}

void fitOnScreen(engine::Node* node) {
    pro::ScaledLayer::adjustNodeScale(node, pro::ScaleFit);
}

void playClickSound() {
    SoundManager::playEffectSound(SoundManager::sound_game_buttonclick);
}

void playLoop(engine::Node* node, const std::string& file) {
    if (node == nullptr) {
        return;
    }
    engine::ActionTimeline* timeline = nullptr;
    // The node's own tag serves as the action tag in this search. A node without a tag has nothing
    // to search by and gets a new timeline below.
    if (node->getTag() != engine::Node::INVALID_TAG) {
        timeline = engine::refCast<engine::ActionTimeline>(node->getActionByTag(node->getTag()));
    }
    if (timeline == nullptr) {
        timeline = engine::LayoutReader::createTimeline(file);
        if (timeline == nullptr) {
            return;
        }
        // The new timeline is attached to the node first; both cases then start it from the same
        // call below.
        node->runAction(timeline);
    }
    timeline->gotoFrameAndPlay(0, true);
}

float goalIconX(int i, int n) {
    return TargetBar::getGoalIconX(i, n);
}

void addGoalIcons(engine::Node* row, const Level* level, bool remaining) {
    if (row == nullptr || level == nullptr) {
        return;
    }
    // Keeps the count between 0 and kMaxTargets, so the loop stays inside the level's goal arrays
    // whatever the level holds.
    const int n = std::min(std::max(level->mTargetCount, 0), Level::kMaxTargets);
    for (int i = 0; i < n; ++i) {
        const LevelTarget& goal = remaining ? level->mTargetsLeft[i] : level->mTargets[i];
        TargetNode* icon = TargetNode::create();
        if (icon == nullptr) {
            return;
        }
        // The kind comes from mTargets in both modes; only the count depends on `remaining`. Kind
        // and count are set before updateState(), so that it works from the new values.
        icon->mKind = static_cast<CandyAndTargetID>(level->mTargets[i].kind);
        icon->setCount(std::max(goal.count, 0));
        icon->updateState();
        if (remaining) {
            // A goal with 3 still to collect gets mark 2, a goal with 0 left gets mark 1.
            icon->setMarkFlag(goal.count > 0 ? 2 : 1);
        }
        // Uses the clamped n, so the row is spaced for the icons that are really added.
        icon->setPosition(goalIconX(i, n), 0);
        row->addChild(icon);
    }
}

}  // namespace dialognodes

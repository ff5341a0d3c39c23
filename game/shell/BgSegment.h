#pragma once

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "game/shell/LevelButton.h"

namespace engine {
class ActionTimeline;
class Node;
}  // namespace engine

// One of the map's repeating pictures with its level buttons and looping decorations. The
// map moves it above or below the others as the player scrolls and renumbers its buttons.
// Owned by the map; the picture node is held here and sits in the map's scroll content.
class BgSegment {
public:
    // `root` is the picture "bg_map_ep<index + 1>". Every child of its "level" node is a
    // button (every child of the picture when there is no "level"); every child of its
    // "ani" node is a decoration whose timeline is the action tagged with its tag.
    BgSegment(int index, engine::Node* root);
    ~BgSegment();
    BgSegment(const BgSegment&) = delete;
    BgSegment& operator=(const BgSegment&) = delete;

    // Labels the buttons from mFirstLevel on when that changed (always with `force`), and
    // restarts every decoration that stands still.
    void refresh(bool force);

    int getButtonCount() const { return static_cast<int>(mButtons.size()); }
    LevelButton* getButton(int i) const { return mButtons[static_cast<size_t>(i)].get(); }
    float getHeight() const;

    int mIndex = 0;
    int mShownFirstLevel = 0;
    int mFirstLevel = 0;
    engine::RefPtr<engine::Node> mRoot;
    std::vector<std::unique_ptr<LevelButton>> mButtons;

    struct Decoration {
        engine::RefPtr<engine::Node> node;
        engine::RefPtr<engine::ActionTimeline> animation;
    };
    std::vector<Decoration> mAnimations;
};

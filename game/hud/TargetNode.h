#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "game/level/CandyAndTargetID.h"

namespace engine {
class Sprite;
namespace ui {
class TextBMFont;
}
}  // namespace engine

// One goal icon: the picture of the goal kind, the count still needed, and the tick shown
// once the goal is met. The goal panel and the level dialogs both show goals this way.
class TargetNode : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "targetCandySprites.csb";
    static constexpr const char* kWinTickFrame = "images/plist/ui/ui_win_tick.png";
    static constexpr const char* kLoseTickFrame = "images/plist/ui/ui_lose_tick.png";
    // Icons are a little larger than a board cell so they read well on the panel.
    static constexpr float kIconSide = 1.2f * 81;
    static constexpr float kLoseTickDrop = 30;

    // Null when the layout cannot be loaded.
    static TargetNode* create();
    TargetNode();
    bool init() override;

    // Shows the picture of mKind and the count.
    void updateState();
    void setCount(int n);
    // 0 hides the tick, 1 shows the win tick instead of the count, anything else shows the
    // lose tick below the count (the result dialogs mark goals this way).
    void setMarkFlag(int flag);

    engine::Size mIconSize;
    CandyAndTargetID mKind = CandyNone;
    int mCount = 0;
    engine::Sprite* mIcon = nullptr;
    engine::ui::TextBMFont* mCountLabel = nullptr;
    engine::Sprite* mFinishedMark = nullptr;

private:
    void showCount();
};

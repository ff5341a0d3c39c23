#pragma once

#include <functional>

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

// One level's button on a map segment: the node that holds "btn", its number "label" and
// the stars "star1" to "star3". The map picture owns the nodes; this object only points at
// them and is owned by its segment.
class LevelButton {
public:
    using Listener = std::function<void(engine::Node* sender)>;

    // Seconds of each half of the top level's pulse, and how much it grows.
    static constexpr float kPulseHalf = 1.0f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr int kPulseTag = 0x4c42;

    explicit LevelButton(engine::Node* node);

    // Runs on a click of the (open) button, with the button as sender.
    void setListener(Listener listener);
    // Shows level n: hidden outside 1 .. min(level count, kMapLastLevel); open with number
    // and stars up to the top level, locked without them above it; pulsing on the top level.
    void setLevel(int n);
    // The level of an open button (the button's tag).
    int getLevel() const;

    // Scales every node of the button by `factor` on top of its own scale.
    void applyPictureScale(float factor);

    engine::Node* getNode() const { return mNode; }
    engine::ui::Button* getButton() const { return mButton; }
    engine::Node* getLabel() const { return mLabel; }
    engine::Node* getStar(int i) const { return mStarNodes[i]; }
    // The button's middle, in the coordinates of its segment picture.
    float getMapX() const;
    float getMapY() const;

    float mBaseScale = 1;
    engine::ui::Button* mButton = nullptr;
    engine::Node* mLabel = nullptr;
    engine::Node* mStarNodes[3] = {nullptr, nullptr, nullptr};

private:
    engine::Node* mNode = nullptr;
    Listener mListener;
};

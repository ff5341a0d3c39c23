#pragma once

#include "engine/base/Ref.h"
#include "game/board/BoosterButton.h"
#include "game/level/BoosterType.h"

namespace engine {
class ActionTimeline;
class Node;
namespace ui {
class Button;
class ImageView;
class TextBMFont;
}  // namespace ui
}  // namespace engine

// One button of the booster bar, made over the booster's node of the bar's layout. It is a
// plain object: the layout's nodes belong to the bar's node tree, and the bar owns this.
// The board reads the selected button through BoosterButton.
//
// A layout that lacks a part leaves that part out (with one log line): the button still
// keeps its selection and type, so the play goes on with what can be shown.
class BoosterNode final : public BoosterButton {
public:
    static constexpr const char* kButtonName = "boosterNode";
    static constexpr const char* kCountName = "textTotal";
    static constexpr const char* kImageName = "imgBooster";
    static constexpr const char* kNormalClip = "normal";
    static constexpr const char* kCheckedClip = "checked";

    // The picture of booster t (sprite frame name); empty for BoosterNone and anything else.
    static const char* getPictureName(BoosterType type);
    // What three of booster t cost in gold; 0 for anything that is not a booster.
    static int getPrice(BoosterType type);

    // `node` is the booster's node of the layout; it must outlive this object. Without a
    // node the button shows nothing but can still be selected (a play without art).
    BoosterNode(engine::Node* node, BoosterType type);
    ~BoosterNode();
    BoosterNode(const BoosterNode&) = delete;
    BoosterNode& operator=(const BoosterNode&) = delete;

    // Plays "checked" in a loop when selected, "normal" once otherwise.
    void setSelected(bool selected);
    // Shows `count`, never below 0.
    void showCount(int count);

    bool isSelected() const override { return mSelected; }
    BoosterType getBoosterType() const override { return mType; }

    // ---- state (fields in the order of the button's data model) -------------------------
    engine::ui::Button* mButton = nullptr;
    engine::ui::TextBMFont* mCountText = nullptr;
    engine::ui::ImageView* mImage = nullptr;
    // Also run by the layout node; the reference here keeps it while the node restarts it.
    engine::RefPtr<engine::ActionTimeline> mTimeline;
    bool mSelected = false;
    BoosterType mType = BoosterNone;
};

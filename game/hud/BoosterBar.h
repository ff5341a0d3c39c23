#pragma once

#include <memory>

#include "engine/scene/Scene.h"
#include "game/level/BoosterType.h"

namespace engine {
class Node;
}
class BoosterDialogs;
class BoosterNode;
class Level;

// The row of booster buttons along the bottom of the play: one button per booster with the
// number the player owns. One booster is selected at a time and handed to the board, which
// applies it on the next tap on a cell. Selecting a booster the player has none of opens the
// buy dialog, where three of it are sold for gold.
//
// There is one current bar: a new bar becomes it, and a bar that goes stops being it.
class BoosterBar : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "BoosterLayer.csb";
    static constexpr const char* kButtonsName = "bottom";
    static constexpr int kBoosterCount = 5;

    // The current bar; a new one (autoreleased) when there is none.
    static BoosterBar* getInstance();
    // The current bar, or null: what the board uses, so that using a booster with no bar on
    // screen never makes one.
    static BoosterBar* getCurrent() { return _instance; }
    static BoosterBar* create();

    BoosterBar();
    ~BoosterBar() override;

    // Builds the buttons from the layout. True even when the layout cannot be used (then
    // the bar shows nothing and no booster can be chosen), as the play goes on without it.
    bool initWithLevel(Level* level);

    // Shows the owned count of every booster again.
    void updateBoosterState();
    void setAllUnChecked();
    // Selects (or deselects) booster `type` and tells the board. Selecting a booster the
    // player has none of opens the buy dialog instead.
    void setBoosterState(BoosterType type, bool select);
    // A tap on the button of `type`: a selected booster is deselected, any other takes the
    // selection.
    void onBoosterTapped(BoosterType type);
    // The buy button of the buy dialog for `type`.
    void purchase(BoosterType type);

    // The button of booster `type` (1 to 5), or null.
    BoosterNode* getBoosterNode(BoosterType type) const;
    // The dialogs the bar sells boosters in: its own play dialogs unless set. Not owned;
    // must outlive the bar or be set back. Null opens no dialogs.
    void setDialogs(BoosterDialogs* dialogs) { mDialogs = dialogs; }
    BoosterDialogs* getDialogs() const { return mDialogs; }

    // ---- state (fields in the order of the bar's data model) ----------------------------
    // Entry t - 1 for booster t; owned.
    std::unique_ptr<BoosterNode> mBoosterNodes[kBoosterCount];
    Level* mLevel = nullptr;

private:
    static BoosterBar* _instance;

    void openBuyDialog(BoosterType type);
    // Tells the board about the button of `type`: it keeps it when it is selected.
    void tellBoard(BoosterType type);

    engine::Node* mButtons = nullptr;
    std::unique_ptr<BoosterDialogs> mPlayDialogs;
    BoosterDialogs* mDialogs = nullptr;
    // Points at this bar until it goes: the dialog's callbacks may outlive it.
    std::shared_ptr<BoosterBar*> mSelf;
};

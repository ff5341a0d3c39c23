#pragma once

#include <functional>

#include "game/level/BoosterType.h"

// What the booster bar needs of the dialogs to sell a booster: the buy dialog with the
// booster's price and picture, and the shop shown above it when the player is short of
// gold. The bar decides what a purchase does; this only shows and closes the dialogs.
// The play scene provides it (PlayBoosterDialogs with the real dialogs); tests stand in.
class BoosterDialogs {
public:
    virtual ~BoosterDialogs() = default;

    // Opens the buy dialog for `type`. `buy` runs when its buy button is tapped; `closed`
    // runs once the dialog has closed, whichever way. False when nothing could be shown
    // (then neither callback ever runs).
    virtual bool openBuyDialog(BoosterType type, int price, const char* picture,
                               std::function<void()> buy, std::function<void()> closed) = 0;
    // Closes the open buy dialog with its close action; its `closed` callback runs when it
    // has closed.
    virtual void closeBuyDialog() = 0;
    // Shows the shop above the open buy dialog, which stays open.
    virtual void openShop() = 0;
};

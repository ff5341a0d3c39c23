#pragma once

#include "engine/base/Ref.h"
#include "game/hud/BoosterDialogs.h"

class BoosterBuyDialog;

// The booster bar's dialogs in a play: the booster-buy dialog and the shop above it, shown
// on the running scene. It keeps the open buy dialog so that a purchase can close it.
class PlayBoosterDialogs : public BoosterDialogs {
public:
    static constexpr int kBuyDialogZOrder = 12;
    static constexpr int kShopZOrder = 13;

    PlayBoosterDialogs();
    ~PlayBoosterDialogs() override;

    bool openBuyDialog(BoosterType type, int price, const char* picture, std::function<void()> buy,
                       std::function<void()> closed) override;
    void closeBuyDialog() override;
    void openShop() override;

    // The buy dialog while it is open, or null.
    BoosterBuyDialog* getBuyDialog() const { return mBuyDialog.get(); }

private:
    engine::RefPtr<BoosterBuyDialog> mBuyDialog;
};

#pragma once

#include <functional>

#include "game/dialogs/Popup.h"

// Coins for advertising: offer 0 pays 10 coins at once for an interstitial, offer 1 pays 50
// when a rewarded video's reward arrives. Each offer has a daily allowance of views, shown
// on a wobbling badge. While a shop is open it receives the video rewards of kind 1.
class ShopDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "ShopDlg.csb";
    static constexpr const char* kPackFormat = "coinpack%d";
    static constexpr int kWobbleTag = 7301;
    static constexpr int kMessageZOrder = 2;

    static ShopDialog* create();
    ShopDialog();
    ~ShopDialog() override;
    bool init() override;

    // Shows the offer's allowance: its button enabled while views are left, the number of
    // views left, and the badge wobbling while that is above 0.
    void resetShopState(int offer);
    // The buy step of an offer's button.
    void onBuyOffer(int offer);
    // The video reward arrived: +50 coins, stored, and the map's coin label refreshed.
    void rewardedVideoFinish();
    // Refreshes the level map's coin label through mOnCoinsChanged.
    void updateLevelMapCoin();

    void onEnter() override;
    void onExit() override;

    // The shop currently alive, or null.
    static ShopDialog* _instance;

    // Set by the level map while it shows the shop: refreshes its coin label.
    std::function<void()> mOnCoinsChanged;

    engine::Node* mRoot = nullptr;

private:
    engine::Node* pack(int offer) const;
    void showMessage(const char* title, const char* text);
};

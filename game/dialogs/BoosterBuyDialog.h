#pragma once

#include <functional>
#include <string>

#include "game/dialogs/Popup.h"

namespace engine::ui {
class Button;
}

// The frame in which the booster bar sells three of a booster: the booster's picture, the
// price on the buy button and a close button. The bar fills the picture and the price and
// binds both buttons (bindBuy, bindClose).
class BoosterBuyDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "BoosterBuyDlg.csb";

    static BoosterBuyDialog* create();
    bool init() override;

    // Conveniences for the bar; each does nothing when the layout lacks the node.
    void setPrice(int price);
    bool setPicture(const std::string& frameName);
    void bindBuy(std::function<void()> onBuy);
    void bindClose(std::function<void()> onClose);

    engine::ui::Button* mBtnClose = nullptr;
    engine::ui::Button* mBtnBuy = nullptr;
    engine::Node* mImgBoosterPic = nullptr;
    engine::Node* mTxtFee = nullptr;
};

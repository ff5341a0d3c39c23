/*
 * Builds the booster purchase popup from its layout and lets its owner fill in the price and
 * picture and bind the two buttons. init() must have found the nodes before the setters have an
 * effect; create() sees to that.
 */
#include "game/dialogs/BoosterBuyDialog.h"

#include <string>

#include "engine/ui/Button.h"
#include "game/dialogs/DialogNodes.h"

// A dialog whose init() fails is deleted directly, since it has not been given to autorelease yet;
// the caller then gets null.
BoosterBuyDialog* BoosterBuyDialog::create() {
    auto* dialog = new BoosterBuyDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool BoosterBuyDialog::init() {
    if (!initWithMask(true, kMaskColor)) {
        return false;
    }
    using namespace dialognodes;
    engine::Node* root = addLayout(this, kLayoutFile);
    if (root == nullptr) {
        return false;
    }
    // The fee label is a child of the buy button, so it scales along with it and is not fitted
    // separately below.
    mTxtFee = find(root, {"rootNode", "btn_buy", "txt_fee"});
    mBtnBuy = findButton(root, {"rootNode", "btn_buy"});
    mBtnClose = findButton(root, {"btn_close"});
    mImgBoosterPic = find(root, {"img_boosterpic"});
    fitOnScreen(mBtnBuy);
    fitOnScreen(mBtnClose);
    // Until the bar binds them, the buttons only close the dialog.
    bindBuy([this] { close(); });
    bindClose([this] { close(); });
    return true;
}

void BoosterBuyDialog::setPrice(int price) {
    dialognodes::setText(mTxtFee, std::to_string(price));
}

bool BoosterBuyDialog::setPicture(const std::string& frameName) {
    return dialognodes::setPicture(mImgBoosterPic, frameName);
}

void BoosterBuyDialog::bindBuy(std::function<void()> onBuy) {
    dialognodes::bindClick(mBtnBuy, std::move(onBuy));
}

void BoosterBuyDialog::bindClose(std::function<void()> onClose) {
    dialognodes::bindClick(mBtnClose, std::move(onClose));
}

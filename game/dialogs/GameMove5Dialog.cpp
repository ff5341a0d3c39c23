/*
 * Offers a way to play on when the moves run out, paid with coins or by watching a rewarded video.
 * Either payment sets mBought and closes the dialog, while the close button leaves mBought false,
 * so the close callback can tell the outcomes apart. The video's result comes back through
 * RewardRouter, whose handler is set in onEnter and cleared in onExit.
 */
#include "game/dialogs/GameMove5Dialog.h"

#include <string>

#include "game/bridge/GGBridge.h"
#include "game/bridge/RewardRouter.h"
#include "game/dialogs/DialogNodes.h"
#include "game/dialogs/ShopDialog.h"
#include "game/shell/GameData.h"

GameMove5Dialog* GameMove5Dialog::_instance = nullptr;

GameMove5Dialog* GameMove5Dialog::createWithLevel(Level* level) {
    auto* dialog = new GameMove5Dialog();
    if (!dialog->initWithLevel(level)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

GameMove5Dialog::GameMove5Dialog() {
    _instance = this;
}

GameMove5Dialog::~GameMove5Dialog() {
    // The handler captures this, so it must not outlive the dialog, even one destroyed without
    // passing through onExit.
    RewardRouter::clearOutOfMovesHandler(this);
    // A newer dialog may have taken over _instance before this one dies; its pointer must stay.
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool GameMove5Dialog::initWithLevel(Level* level) {
    if (level == nullptr || !initWithMask(true, kMaskColor)) {
        return false;
    }
    using namespace dialognodes;
    // Without its layout the offer still stands (a headless play takes it by calling
    // onCoinClicked, a player turns it down with Back): a play must not stall on a picture.
    engine::Node* root = addLayout(this, kLayoutFile);
    // With no layout root is null and so are these members, which is why the code below tests a
    // node before calling it directly.
    mBtnClose = find(root, {"btn_close"});
    mBtnVideo = find(root, {"btn_video"});
    mBtnCoin = find(root, {"btn_coin"});
    setText(find(mBtnCoin, {"text_coin"}), std::to_string(GameData::kExtraMovesPrice));
    if (engine::Node* row = find(root, {"targetsNode"})) {
        row->removeAllChildren();
        addGoalIcons(row, level, true);
    }
    // With no video to offer, the coin button and its note move to x = 384 to stand alone.
    if (!GGBridge::hasRewardVideoAds()) {
        if (mBtnVideo != nullptr) {
            mBtnVideo->setVisible(false);
        }
        if (mBtnCoin != nullptr) {
            mBtnCoin->setPositionX(kCentreX);
        }
        // The captions under the buttons follow them.
        if (engine::Node* videoNote = find(root, {"videoNote"})) {
            videoNote->setVisible(false);
        }
        if (engine::Node* coinNote = find(root, {"coinNote"})) {
            coinNote->setPositionX(kCentreX);
        }
    }
    bindClick(mBtnVideo, [this] { onVideoClicked(); });
    bindClick(mBtnCoin, [this] { onCoinClicked(); });
    bindClick(mBtnClose, [this] { close(); });
    fitOnScreen(mBtnVideo);
    fitOnScreen(mBtnCoin);
    fitOnScreen(mBtnClose);
    return true;
}

void GameMove5Dialog::onVideoClicked() {
    // Asked again at the tap, since the answer may have changed since the dialog was built.
    if (GGBridge::hasRewardVideoAds()) {
        GGBridge::showRewardVideoAds(RewardRouter::kExtraMoves);
    }
}

void GameMove5Dialog::onCoinClicked() {
    GameData* data = GameData::getInstance();
    if (data == nullptr || isClosing()) {
        return;
    }
    // A balance equal to the price is enough. Below it the shop opens above this dialog, which
    // stays open so that the player can try again afterwards.
    if (data->mGold < GameData::kExtraMovesPrice) {
        if (ShopDialog* shop = ShopDialog::create()) {
            shop->show(getParent() != nullptr ? getParent() : this, kShopZOrder);
        }
        return;
    }
    data->addGold(-GameData::kExtraMovesPrice);
    // close only starts the way out, so the flag is set long before the close callback reads it.
    mBought = true;
    close();
}

void GameMove5Dialog::onRewardedVideoFinish() {
    if (isClosing()) {
        return;
    }
    mBought = true;
    close();
}

void GameMove5Dialog::onEnter() {
    Popup::onEnter();
    RewardRouter::setOutOfMovesHandler(this, [this] { onRewardedVideoFinish(); });
}

void GameMove5Dialog::onExit() {
    RewardRouter::clearOutOfMovesHandler(this);
    Popup::onExit();
}

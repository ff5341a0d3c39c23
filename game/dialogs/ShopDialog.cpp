/*
 * Pays the player coins for watching ads and shows how many views each offer has left today. A tap
 * reaches onBuyOffer, which spends a view through GameData, and resetShopState then redraws the
 * offer from the stored allowance. The two offers pay on different paths: the interstitial inside
 * the tap itself, the video later, when RewardRouter calls rewardedVideoFinish. That handler is
 * registered in onEnter and cleared in onExit.
 */
#include "game/dialogs/ShopDialog.h"

#include <cstdio>
#include <string>

#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RandomEngine.h"
#include "engine/ui/Button.h"
#include "game/bridge/GGBridge.h"
#include "game/bridge/RewardRouter.h"
#include "game/dialogs/DialogNodes.h"
#include "game/dialogs/MessageBoxDialog.h"
#include "game/shell/GameData.h"

ShopDialog* ShopDialog::_instance = nullptr;

ShopDialog* ShopDialog::create() {
    auto* dialog = new ShopDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// Runs before init, so even a dialog whose init fails is _instance for a moment; create then
// deletes it and the destructor takes the pointer back.
ShopDialog::ShopDialog() {
    _instance = this;
}

ShopDialog::~ShopDialog() {
    // The registered handler captures this, so it must not stay behind if the dialog is destroyed
    // without onExit having run.
    RewardRouter::clearShopHandler(this);
    // A newer shop may have taken over _instance by now, and its pointer must stay.
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool ShopDialog::init() {
    if (!initWithMask(true, kMaskColor)) {
        return false;
    }
    mClosedByBackKey = true;
    mOnClose = [this] { updateLevelMapCoin(); };
    using namespace dialognodes;
    mRoot = addLayout(this, kLayoutFile);
    if (mRoot == nullptr) {
        return false;
    }
    engine::Node* closeButton = find(mRoot, {"btn_close"});
    bindClick(closeButton, [this] {
        playClickSound();
        close();
    });
    fitOnScreen(closeButton);
    for (int offer = 0; offer < GameData::kShopOfferCount; ++offer) {
        engine::Node* offerPack = pack(offer);
        setText(find(offerPack, {"lbl_count"}), std::to_string(GameData::kShopOfferCoins[offer]));
        // The offer is captured by value, as the loop variable is gone by the time the button is
        // tapped.
        bindClick(find(offerPack, {"btn_buy"}), [this, offer] { onBuyOffer(offer); });
        resetShopState(offer);
    }
    return true;
}

engine::Node* ShopDialog::pack(int offer) const {
    char name[32];
    // Layout names count from 1 while offers count from 0: offer 0 is looked up as "coinpack1".
    std::snprintf(name, sizeof name, kPackFormat, offer + 1);
    return dialognodes::find(mRoot, {name});
}

void ShopDialog::resetShopState(int offer) {
    GameData* data = GameData::getInstance();
    // Without game data the allowance reads as 0, which disables the button and stops the badge.
    const int left = data != nullptr ? data->getTodayAvailableAds(offer) : 0;
    engine::Node* offerPack = pack(offer);
    if (auto* buy = dialognodes::findButton(offerPack, {"btn_buy"})) {
        buy->setEnabled(left > 0);
    }
    engine::Node* badge = dialognodes::find(offerPack, {"img_num"});
    dialognodes::setText(dialognodes::find(badge, {"lbl_num"}), std::to_string(left));
    if (badge == nullptr) {
        return;
    }
    // A wobble from an earlier call may still be looping; without this each refresh would add
    // another one working on the same scale.
    badge->stopAllActionsByTag(kWobbleTag);
    if (left <= 0) {
        badge->stopAllActions();
        return;
    }
    // Drawn once per call, so a badge keeps the same pause across its repeats while the offers
    // tend not to wobble in step. After it come 0.94 seconds of swings that shrink from 1.2 by 0.8
    // down to 1.0 by 1.0, so each round ends at normal size.
    const float pause = 0.5f + engine::RandomEngine::getInstance().random01();
    auto* wobble = engine::RepeatForever::create(engine::Sequence::create({
        engine::DelayTime::create(pause),
        engine::ScaleTo::create(0.08f, 1.2f, 0.8f),
        engine::ScaleTo::create(0.08f, 0.8f, 1.2f),
        engine::ScaleTo::create(0.1f, 1.15f, 0.85f),
        engine::ScaleTo::create(0.1f, 0.9f, 1.1f),
        engine::ScaleTo::create(0.13f, 1.1f, 0.9f),
        engine::ScaleTo::create(0.13f, 0.9f, 1.1f),
        engine::ScaleTo::create(0.16f, 1.05f, 0.95f),
        engine::ScaleTo::create(0.16f, 1.0f, 1.0f),
    }));
    wobble->setTag(kWobbleTag);
    badge->runAction(wobble);
}

void ShopDialog::onBuyOffer(int offer) {
    GameData* data = GameData::getInstance();
    if (data == nullptr || offer < 0 || offer >= GameData::kShopOfferCount) {
        return;
    }
    if (data->getTodayAvailableAds(offer) <= 0) {
        showMessage("Info", "Today you can not click on ads to get diamonds.");
    } else if (offer == GameData::kAdsVideoOffer) {
        if (GGBridge::hasRewardVideoAds()) {
            // The view counts when the video starts, whether or not its reward comes.
            GGBridge::showRewardVideoAds(RewardRouter::kShopCoins);
            data->setTodayAdsClick(offer);
        } else {
            showMessage("Ads Info", "Ads not ready!");
        }
    } else {
        if (GGBridge::hasInterstitialAd()) {
            AdsControl::delayFullAds(0, 0);
            data->setTodayAdsClick(offer);
            // No callback is awaited on this path: the view is used up and the coins are stored in
            // the same call. The label is refreshed after addGold so that it can show the new
            // total.
            data->addGold(GameData::kShopOfferCoins[offer]);
            updateLevelMapCoin();
        } else {
            showMessage("Ads Info", "Ads not ready!");
        }
    }
    // Runs after refusals too. A view spent above shows here at once, and spending the last one
    // disables the button.
    resetShopState(offer);
}

void ShopDialog::rewardedVideoFinish() {
    if (GameData* data = GameData::getInstance()) {
        // The day's view was already counted when the video started, so only the coins are added
        // here.
        data->addGold(GameData::kShopOfferCoins[GameData::kAdsVideoOffer]);
    }
    updateLevelMapCoin();
}

void ShopDialog::updateLevelMapCoin() {
    if (mOnCoinsChanged) {
        mOnCoinsChanged();
    }
}

void ShopDialog::showMessage(const char* title, const char* text) {
    if (MessageBoxDialog* box = MessageBoxDialog::create()) {
        box->setTitle(title);
        box->setMessage(text);
        box->show(this, kMessageZOrder);
    }
}

void ShopDialog::onEnter() {
    Popup::onEnter();
    RewardRouter::setShopHandler(this, [this] { rewardedVideoFinish(); });
}

void ShopDialog::onExit() {
    RewardRouter::clearShopHandler(this);
    Popup::onExit();
}

/*
 * Shows the booster buy dialog and the shop on the running scene. One buy dialog at a time is
 * tracked in mBuyDialog, from openBuyDialog until its mOnClose runs; closing it and refusing a
 * second one both rest on that pointer. The shop is shown without being tracked.
 */
#include "game/hud/PlayBoosterDialogs.h"

#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/dialogs/BoosterBuyDialog.h"
#include "game/dialogs/ShopDialog.h"

namespace {

engine::Node* playScene() {
    return engine::Director::getInstance()->getRunningScene();
}

}  // namespace

PlayBoosterDialogs::PlayBoosterDialogs() = default;

PlayBoosterDialogs::~PlayBoosterDialogs() {
    if (mBuyDialog) {
        // The dialog may stay on the scene a little longer; it must not report back here.
        mBuyDialog->mOnClose = nullptr;
    }
}

bool PlayBoosterDialogs::openBuyDialog(BoosterType type, int price, const char* picture,
                                       std::function<void()> buy, std::function<void()> closed) {
    engine::Node* scene = playScene();
    // A request made while a dialog is open is refused, as mBuyDialog can track just one; the open
    // dialog keeps its own callbacks.
    if (scene == nullptr || mBuyDialog) {
        return false;
    }
    BoosterBuyDialog* dialog = BoosterBuyDialog::create();
    if (dialog == nullptr) {
        engine::log("booster %d: the buy dialog cannot be shown (see the lines above)", type);
        return false;
    }
    dialog->setPrice(price);
    if (picture != nullptr && *picture != '\0') {
        dialog->setPicture(picture);
    }
    dialog->bindBuy(std::move(buy));
    dialog->bindClose([dialog] { dialog->close(); });
    dialog->mOnClose = [this, closed = std::move(closed)] {
        // Dropping the dialog first: the callback may open the next one.
        mBuyDialog.reset();
        if (closed) {
            closed();
        }
    };
    // Set before show, so the dialog is already tracked when it appears.
    mBuyDialog = dialog;
    dialog->show(scene, kBuyDialogZOrder);
    return true;
}

void PlayBoosterDialogs::closeBuyDialog() {
    if (mBuyDialog) {
        // mBuyDialog is not cleared here; that is left to mOnClose, which also passes the news on
        // to the bar.
        mBuyDialog->close();
    }
}

void PlayBoosterDialogs::openShop() {
    engine::Node* scene = playScene();
    if (scene == nullptr) {
        return;
    }
    // mOnCoinsChanged is not set on a shop opened here, so its updateLevelMapCoin calls do
    // nothing.
    if (ShopDialog* shop = ShopDialog::create()) {
        shop->show(scene, kShopZOrder);
    } else {
        engine::log("the shop cannot be shown (see the lines above)");
    }
}

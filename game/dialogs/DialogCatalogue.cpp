/*
 * Maps dialog names to functions that build each dialog with sample content. names() and make()
 * both read the one table in entries(), so a dialog added there is listed and can be made without
 * another change.
 */
#include "game/dialogs/DialogCatalogue.h"

#include <functional>
#include <utility>

#include "game/dialogs/BoosterBuyDialog.h"
#include "game/dialogs/DailyRewardDialog.h"
#include "game/dialogs/GameLoseDialog.h"
#include "game/dialogs/GameMove5Dialog.h"
#include "game/dialogs/GamePauseDialog.h"
#include "game/dialogs/GameSettingDialog.h"
#include "game/dialogs/GameWinDialog.h"
#include "game/dialogs/MessageBoxDialog.h"
#include "game/dialogs/OpenLevelDialog.h"
#include "game/dialogs/RateDialog.h"
#include "game/dialogs/ShopDialog.h"

namespace dialogcatalogue {

namespace {

using Maker = std::function<Popup*(Level*)>;

// Built on the first call and kept for the rest of the run. A vector of pairs, not a map, keeps
// the entries in the written order, which names() passes on. The makers share one signature, so
// those whose dialog shows no level ignore the argument. The two win entries build the same class
// and differ only in the second argument, 0 or 1.
const std::vector<std::pair<std::string, Maker>>& entries() {
    static const std::vector<std::pair<std::string, Maker>> list = {
        {"OpenLevelDialog", [](Level* l) { return OpenLevelDialog::createWithLevel(l); }},
        {"GameWinDialog", [](Level* l) { return GameWinDialog::createWithLevel(l, 0); }},
        {"GameWinNativeAdDialog", [](Level* l) { return GameWinDialog::createWithLevel(l, 1); }},
        {"GameLoseDialog", [](Level*) { return GameLoseDialog::create(); }},
        {"GameMove5Dialog", [](Level* l) { return GameMove5Dialog::createWithLevel(l); }},
        {"GameSettingDialog", [](Level*) { return GameSettingDialog::create(); }},
        {"GamePauseDialog", [](Level*) { return GamePauseDialog::create(); }},
        {"RateDialog", [](Level*) { return RateDialog::create(); }},
        {"MessageBoxDialog",
         [](Level*) -> Popup* {
             MessageBoxDialog* box = MessageBoxDialog::create();
             // A box that could not be built is passed on as null, without being filled.
             if (box != nullptr) {
                 box->setTitle("Ads Info");
                 box->setMessage("Ads not ready!");
             }
             return box;
         }},
        {"ShopDialog", [](Level*) { return ShopDialog::create(); }},
        // A fixed draw, so that the same picture shows every time.
        {"DailyRewardDialog", [](Level*) { return DailyRewardDialog::createWithDraw(9998); }},
        {"BoosterBuyDialog",
         [](Level*) -> Popup* {
             BoosterBuyDialog* dialog = BoosterBuyDialog::create();
             if (dialog != nullptr) {
                 dialog->setPrice(36);
                 dialog->setPicture("images/plist/boost/b_bomb.png");
             }
             return dialog;
         }},
    };
    return list;
}

}  // namespace

// Copied from the table once; the returned reference stays valid between calls.
const std::vector<std::string>& names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> n;
        for (const auto& e : entries()) {
            n.push_back(e.first);
        }
        return n;
    }();
    return list;
}

// Compares the whole name, case included, and builds a new dialog on each call. The real factories
// run, with their effects: "DailyRewardDialog" uses draw 9998, which is entry 3, and so adds one
// booster of type 4 to GameData when there is one.
Popup* make(const std::string& name, Level* level) {
    for (const auto& e : entries()) {
        if (e.first == name) {
            return e.second(level);
        }
    }
    return nullptr;
}

}  // namespace dialogcatalogue

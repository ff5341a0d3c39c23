/*
 * Builds the row of booster buttons and keeps the selection, the board and the buy dialog in
 * agreement. A tap clears all buttons, then selects the tapped one or, when none of it is owned,
 * opens the buy dialog; the board is told in either case. A purchase stores the new gold and count
 * first and then closes the dialog, whose closed callback selects the booster just bought. create
 * gives a bar without buttons, so initWithLevel has to run before getBoosterNode can return one.
 */
#include "game/hud/BoosterBar.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/board/Board.h"
#include "game/hud/BoosterDialogs.h"
#include "game/hud/BoosterNode.h"
#include "game/hud/PlayBoosterDialogs.h"
#include "game/shell/GameData.h"

BoosterBar* BoosterBar::_instance = nullptr;

namespace {

bool isBooster(BoosterType type) {
    return type >= BoosterSingle && type <= BoosterCross;
}

// Without game data nothing counts as owned, so selecting any booster leads to the buy dialog.
int ownedCount(BoosterType type) {
    const GameData* data = GameData::getInstance();
    return data != nullptr ? data->getBoosterCount(type) : 0;
}

}  // namespace

// A bar made here has no buttons until initWithLevel runs. It is autoreleased, so a caller that
// wants to keep it must add it to a parent or retain it.
BoosterBar* BoosterBar::getInstance() {
    if (_instance == nullptr) {
        return create();
    }
    return _instance;
}

BoosterBar* BoosterBar::create() {
    auto* bar = new BoosterBar();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

// mPlayDialogs is declared before mDialogs, so it is already built when its pointer is taken.
// mSelf is a shared cell around a plain pointer: the callbacks copy the shared_ptr, so the cell
// can outlive the bar.
BoosterBar::BoosterBar()
    : mPlayDialogs(std::make_unique<PlayBoosterDialogs>()),
      mDialogs(mPlayDialogs.get()),
      mSelf(std::make_shared<BoosterBar*>(this)) {
    _instance = this;
}

// Emptying the shared cell first turns any buy or closed callback that a dialog still holds into
// one that does nothing.
BoosterBar::~BoosterBar() {
    *mSelf = nullptr;
    // The board keeps the selected button; it must not outlive the bar that owns it. The
    // board may already be the next play's, with a button of the next bar: leave that.
    for (const auto& node : mBoosterNodes) {
        if (node && node->mSelected) {
            // Cleared before the call below, because the board keeps a button only when it is
            // selected; handing it over unselected makes the board let go of it.
            node->mSelected = false;
            Board* board = Board::getCurrent();
            if (board != nullptr && board->mCurrentBooster == node.get()) {
                board->setCurrentBooster(node.get());
            }
            break;
        }
    }
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool BoosterBar::initWithLevel(Level* level) {
    if (!Layer::init()) {
        return false;
    }
    mLevel = level;
    // The old buttons go before the old layout, since they point at nodes that must outlive them.
    for (auto& node : mBoosterNodes) {
        node.reset();
    }
    if (mButtons != nullptr) {
        // mButtons is a child of the layout's root, so removing its parent takes the whole old
        // layout away.
        mButtons->getParent()->removeFromParent();
        mButtons = nullptr;
    }

    engine::Node* root = engine::LayoutReader::createNode(kLayoutFile);
    if (root != nullptr) {
        addChild(root);
        mButtons = root->getChildByName(kButtonsName);
        if (mButtons == nullptr) {
            engine::log("layout \"%s\": no node \"%s\"; the boosters are not shown", kLayoutFile,
                        kButtonsName);
        }
    }
    // Without a node a button is not shown, but a booster can still be chosen from code
    // (a replay without art does).
    for (int t = BoosterSingle; t <= BoosterCross; ++t) {
        char name[16];
        std::snprintf(name, sizeof name, "booster%d", t);
        engine::Node* node = mButtons != nullptr ? mButtons->getChildByName(name) : nullptr;
        if (mButtons != nullptr && node == nullptr) {
            engine::log("layout \"%s\": no node \"%s/%s\"; that booster is not shown", kLayoutFile,
                        kButtonsName, name);
        }
        const auto type = static_cast<BoosterType>(t);
        auto button = std::make_unique<BoosterNode>(node, type);
        button->showCount(ownedCount(type));
        if (button->mButton != nullptr) {
            button->mButton->addClickEventListener(
                [this, type](engine::Ref*) { onBoosterTapped(type); });
        }
        mBoosterNodes[t - 1] = std::move(button);
    }
    return true;
}

BoosterNode* BoosterBar::getBoosterNode(BoosterType type) const {
    // Boosters run from 1 to 5 and the array from 0 to 4, so booster 5 is entry 4. Before
    // initWithLevel has filled the entries the result is null for valid types too.
    return isBooster(type) ? mBoosterNodes[type - 1].get() : nullptr;
}

void BoosterBar::updateBoosterState() {
    for (int t = BoosterSingle; t <= BoosterCross; ++t) {
        const auto type = static_cast<BoosterType>(t);
        if (BoosterNode* node = getBoosterNode(type)) {
            node->showCount(ownedCount(type));
        }
    }
}

void BoosterBar::setAllUnChecked() {
    for (const auto& node : mBoosterNodes) {
        if (node) {
            node->setSelected(false);
        }
    }
}

void BoosterBar::tellBoard(BoosterType type) {
    if (BoosterNode* node = getBoosterNode(type)) {
        Board::getInstance()->setCurrentBooster(node);
    }
}

void BoosterBar::setBoosterState(BoosterType type, bool select) {
    BoosterNode* node = getBoosterNode(type);
    if (node == nullptr) {
        return;
    }
    if (select && ownedCount(type) < 1) {
        // The unselected button also takes the board's booster away: a booster chosen
        // before must not stay armed behind the dialog while no button shows it.
        tellBoard(type);
        openBuyDialog(type);
        return;
    }
    // With select false the button itself is left as it is: onBoosterTapped has already unchecked
    // it, and only the board still has to hear of it.
    if (select) {
        node->setSelected(true);
    }
    tellBoard(type);
}

void BoosterBar::onBoosterTapped(BoosterType type) {
    BoosterNode* node = getBoosterNode(type);
    if (node == nullptr) {
        return;
    }
    // Read before setAllUnChecked wipes it. With booster 3 selected, a tap on 3 gives true and
    // ends with nothing selected; a tap on 2 gives false, so 3 is cleared and 2, if owned, takes
    // its place.
    const bool was = node->mSelected;
    setAllUnChecked();
    setBoosterState(type, !was);
}

void BoosterBar::openBuyDialog(BoosterType type) {
    if (mDialogs == nullptr) {
        engine::log("booster %d: none left and no buy dialog to offer more", type);
        return;
    }
    // The callbacks hold the shared cell and not this, so they can check whether the bar still
    // exists when they run.
    std::shared_ptr<BoosterBar*> self = mSelf;
    mDialogs->openBuyDialog(
        type, BoosterNode::getPrice(type), BoosterNode::getPictureName(type),
        [self, type] {
            if (BoosterBar* bar = *self) {
                bar->purchase(type);
            }
        },
        [self, type] {
            BoosterBar* bar = *self;
            BoosterNode* node = bar != nullptr ? bar->getBoosterNode(type) : nullptr;
            // Bought: the booster is chosen, as the tap that opened the dialog wanted.
            if (node != nullptr && ownedCount(type) >= 1) {
                // Closing without a purchase leaves the count at 0 and does not get here. The
                // other buttons need no clearing, as the tap had already unchecked them all.
                node->setSelected(true);
                bar->tellBoard(type);
            }
        });
}

void BoosterBar::purchase(BoosterType type) {
    GameData* data = GameData::getInstance();
    const int price = BoosterNode::getPrice(type);
    if (data == nullptr || price <= 0) {
        return;
    }
    // Having exactly the price is not enough.
    if (data->mGold > price) {
        // At a price of 100, gold of 101 buys and leaves 1, while gold of 100 leads to the shop.
        // Gold and count must be stored before closeBuyDialog, because the closed callback decides
        // by ownedCount whether to select the booster.
        data->addGold(-price);
        data->plusBoosterCount(type, GameData::kBoostersPerPurchase);
        updateBoosterState();
        if (mDialogs != nullptr) {
            mDialogs->closeBuyDialog();
        }
        return;
    }
    // The buy dialog stays open under the shop, so the player can tap buy again after earning
    // coins there.
    if (mDialogs != nullptr) {
        mDialogs->openShop();
    }
}

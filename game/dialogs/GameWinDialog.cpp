/*
 * Presents the won level, with a layout picked by the advertising choice and up to three stars
 * popping in one by one. The star actions are queued while the dialog is built, whereas the
 * looping decoration and the advertisement panel wait for mOnShow, after the slide in. The level
 * is read for its stars and kept as a plain pointer.
 */
#include "game/dialogs/GameWinDialog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "game/dialogs/DialogNodes.h"
#include "game/level/Level.h"

GameWinDialog* GameWinDialog::createWithLevel(Level* level, int adsChoice) {
    auto* dialog = new GameWinDialog();
    if (!dialog->initWithLevel(level, adsChoice)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// Only bit 0 counts: a choice of 3 gives "GameWinNativeAdDlg.csb", a choice of 2 gives
// "GameWinDlg.csb".
std::string GameWinDialog::layoutFileFor(int adsChoice) {
    char file[64];
    std::snprintf(file, sizeof file, kLayoutFormat,
                  (adsChoice & 1) != 0 ? kNativeLayoutName : kLayoutName);
    return file;
}

bool GameWinDialog::initWithLevel(Level* level, int adsChoice) {
    if (level == nullptr || !initWithMask(true, kMaskColor)) {
        return false;
    }
    mLevel = level;
    mAdsChoice = adsChoice;
    mLayoutFile = layoutFileFor(adsChoice);
    using namespace dialognodes;
    mRoot = addLayout(this, mLayoutFile);
    if (mRoot == nullptr) {
        return false;
    }
    mBtnClose = find(mRoot, {"btn_close"});
    mBtnPlay = find(mRoot, {"btn_play"});
    mLblLevel = find(mRoot, {"dlg_title", "lbl_level"});
    mLblRewardCoin = find(mRoot, {"node_reward", "lbl_rewardcoin"});
    mNativeNode = find(mRoot, {"nativeNode"});
    const char* starNames[kMaxStars] = {"star1", "star2", "star3"};
    // Every star starts hidden, so those not earned stay hidden. A star the layout lacks is null
    // and is skipped.
    for (int k = 0; k < kMaxStars; ++k) {
        mStar[k] = find(mRoot, {starNames[k]});
        if (mStar[k] != nullptr) {
            mStar[k]->setVisible(false);
        }
    }
    // Capped to the size of mStar: 5 stars count as 3. With zero or fewer the loop below does not
    // run.
    const int earned = std::min(level->mStars, kMaxStars);
    for (int k = 0; k < earned; ++k) {
        if (mStar[k] != nullptr) {
            // The delays are 0, 0.5 and 1 second. Each star takes 0.3 seconds to shrink, so one is
            // settled before the next appears.
            showEffect(mStar[k], mStar[k]->getPosition(), kStarInterval * k, 0);
        }
    }
    for (engine::Node* node : {mBtnClose, mBtnPlay, mLblLevel, mLblRewardCoin}) {
        fitOnScreen(node);
    }
    // This takes up the mOnShow slot; an owner that assigns its own callback there replaces the
    // loops and the panel call.
    mOnShow = [this] { startLoops(); };
    return true;
}

void GameWinDialog::showEffect(engine::Node* star, const engine::Vec2& position, float delay,
                               float) {
    if (star == nullptr) {
        return;
    }
    star->setPosition(position);
    star->setScale(kStarStartScale);
    star->setVisible(false);
    // The star stays hidden through the delay, so its double-sized start is first seen when Show
    // runs.
    star->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::Show::create(),
                                             engine::ScaleTo::create(kStarGrowDuration, 1.0f)));
}

void GameWinDialog::startLoops() {
    dialognodes::playLoop(mRoot, mLayoutFile);
    dialognodes::playLoop(dialognodes::find(mRoot, {"win"}), kDecorationFile);
    // Read only now, so the owner can set mShowNativePanel at any time before the slide in ends.
    if (mNativeNode != nullptr && mShowNativePanel) {
        mShowNativePanel(mNativeNode);
    }
}

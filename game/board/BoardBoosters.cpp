// Boosters on the board: whether the booster chosen on the booster bar acts on the tapped
// cell, its blast group, its effect, and spending it from the player's stock.
#include <memory>
#include <utility>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "game/board/Board.h"
#include "game/board/BoosterButton.h"
#include "game/board/ExplosionCues.h"
#include "game/hud/BoosterBar.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/GameData.h"
#include "game/shell/SoundManager.h"

namespace {

// The area booster's 5 x 5 square is the largest group.
constexpr int kBoosterGroupCapacity = 25;
// The blast sound follows the booster's strike, whether or not it destroys anything.
constexpr float kBoosterSoundDelay = 0.6f;

// The area booster's board shake: it starts as the strike lands.
constexpr float kAreaShakeDelay = 0.75f;
constexpr float kAreaShakeSeconds = 0.3f;
constexpr float kAreaShakeHeight = 20;
constexpr int kAreaShakeJumps = 6;

// How each booster's group explodes and how its use is shown.
struct BoosterLook {
    ExplosionReason reason;
    float delay;
    float effectLifetime;
    float effectScale;
};

bool lookOf(BoosterType type, BoosterLook& look) {
    switch (type) {
        case BoosterSingle:
            look = {ReasonBoosterSingle, 1.1f, 1.0f, 2.0f};
            return true;
        case BoosterColumn:
        case BoosterRow:
        case BoosterCross:
            look = {ReasonSpecial, 0.7f, 1.2f, 1.0f};
            return true;
        case BoosterArea:
            look = {ReasonSpecial, 0.9f, 1.0f, 2.0f};
            return true;
        default:
            return false;
    }
}

}  // namespace

bool Board::canUseBooster() {
    if (!mBoosterSelected || mCurrentBooster == nullptr || mTouchCell == nullptr) {
        return false;
    }
    switch (mCurrentBooster->getBoosterType()) {
        case BoosterSingle:
            return mTouchCell->mCandy != nullptr && mTouchCell->mCandy->isExplodable();
        case BoosterArea:
            return !mTouchCell->mIsVoid;
        default:
            return true;
    }
}

bool Board::useBooster() {
    if (!mBoosterSelected || mCurrentBooster == nullptr || mTouchCell == nullptr) {
        return false;
    }
    const BoosterType type = mCurrentBooster->getBoosterType();
    BoosterLook look{};
    if (!lookOf(type, look)) {
        return false;
    }
    const int row = mTouchCell->mRow;
    const int col = mTouchCell->mCol;
    auto group = std::make_unique<CandyList>(kBoosterGroupCapacity);
    List<CandySprite*>& pieces = group->mCandies;
    switch (type) {
        case BoosterSingle:
            if (mTouchCell->mCandy != nullptr) {
                pieces.add(mTouchCell->mCandy);
            }
            break;
        case BoosterColumn:
            getAliveCandiesAtCol(row, col, pieces, true, 0, false);
            break;
        case BoosterRow:
            getAliveCandiesAtRow(row, col, pieces, true, 0, false);
            break;
        case BoosterArea:
            getAliveCandiesAtBigCross(row, col, pieces);
            break;
        case BoosterCross:
            // The column leaves the centre out: the row has it already.
            getAliveCandiesAtRow(row, col, pieces, true, 0, false);
            getAliveCandiesAtCol(row, col, pieces, false, 0, false);
            break;
        default:
            break;
    }
    ExplosionCues::playSoundAfter(*this, SoundManager::sound_die_candy_2, kBoosterSoundDelay);
    if (pieces.count() == 0) {
        // Nothing to strike: the booster stays chosen for another cell.
        return false;
    }

    engine::Node* effect =
        mSpawnManager != nullptr ? mSpawnManager->spawnBoosterUseEffect(type) : nullptr;
    showEffect(effect, getCellPos(static_cast<float>(row), static_cast<float>(col)),
               look.effectLifetime, look.effectScale);
    onDeathBooster();
    if (type == BoosterArea) {
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kAreaShakeDelay),
            ExplosionCues::shake(kAreaShakeSeconds, kAreaShakeHeight, kAreaShakeJumps)));
    }
    group->mReason = look.reason;
    group->mDelay = look.delay;
    queueExplosion(std::move(group));
    clearHints();
    // A booster is played like a tap: the reshuffles count again from none. It spends no
    // move and makes no turn of its own.
    mReshufflesSinceTap = 0;
    setState(StateExplode);
    return true;
}

void Board::onDeathBooster() {
    engine::log("onDeathBooster");
    BoosterBar* bar = BoosterBar::getCurrent();
    if (bar != nullptr) {
        bar->setAllUnChecked();
    }
    if (mBoosterSelected && mCurrentBooster != nullptr) {
        if (GameData* data = GameData::getInstance()) {
            data->decBoosterCount(mCurrentBooster->getBoosterType());
        }
    }
    if (bar != nullptr) {
        bar->updateBoosterState();
    }
    mBoosterSelected = false;
    mCurrentBooster = nullptr;
}

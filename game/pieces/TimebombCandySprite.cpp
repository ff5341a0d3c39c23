/*
 * The counter lives in mTime, and its text node belongs to the piece's layout, so the two are
 * joined again whenever the picture is rebuilt. Each change of the counter goes through showTime,
 * which does nothing while there is no label. A time-out adds its own effect before the common
 * explosion runs.
 */
#include "game/pieces/TimebombCandySprite.h"

#include <string>

#include "engine/nodes/Label.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/board/Board.h"
#include "game/pieces/SpawnManager.h"

bool TimebombCandySprite::initWithType(CandyAndTargetID kind, Board* board) {
    CandySprite::initWithType(kind, board);
    showTime();
    return true;
}

void TimebombCandySprite::updateImage(bool backed) {
    (void)backed;
    removeAllChildren();
    CandySprite::updateImage(false);
    // The old label went with the old layout.
    findTimeLabel();
    showTime();
}

bool TimebombCandySprite::explode(ExplosionReason reason) {
    // The effect is shown before the base explode, while mDead still tells a live bomb from a dead
    // one.
    if (reason == ReasonTimeout && !mDead && mBoard != nullptr) {
        engine::Node* effect =
            SpawnManager::getInstance()->spawnCandyExplosionEffect(AnimBigBomb, mType);
        if (effect != nullptr) {
            mBoard->showEffect(effect, getPosition(), 1.0f, 1.0f);
        }
    }
    CandySprite::explode(reason);
    return true;
}

void TimebombCandySprite::setTime(int time) {
    mTime = time;
    showTime();
}

bool TimebombCandySprite::decTime() {
    --mTime;
    showTime();
    // A counter of 2 drops to 1 and gives true; the next call drops it to 0 and gives false, which
    // onTurnEnd turns into true.
    return mTime != 0;
}

void TimebombCandySprite::findTimeLabel() {
    mTimeLabel = nullptr;
    if (getChildren().empty()) {
        return;
    }
    // The first child is taken to be the layout, so a child placed ahead of it would hide the
    // label.
    mTimeLabel = getChildren().front()->getChildByName(kTimerLabel);
}

void TimebombCandySprite::showTime() {
    if (!mTimeLabel) {
        return;
    }
    const std::string text = std::to_string(mTime);
    if (auto* bitmap = engine::refCast<engine::ui::TextBMFont>(mTimeLabel.get())) {
        bitmap->setString(text);
    } else if (auto* label = engine::refCast<engine::Label>(mTimeLabel.get())) {
        label->setString(text);
    } else if (auto* plain = engine::refCast<engine::ui::Text>(mTimeLabel.get())) {
        plain->setString(text);
    }
}

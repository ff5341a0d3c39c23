/*
 * Wraps sounds, board animations and other calls in delayed actions, and adds points to the
 * current target bar. The delayed cues run on the board, while after and shake only build an
 * action that the caller must run.
 */
#include "game/board/ExplosionCues.h"

#include <utility>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/JumpActions.h"
#include "engine/actions/Sequence.h"
#include "game/board/Board.h"
#include "game/hud/TargetBar.h"

engine::FiniteTimeAction* ExplosionCues::after(float seconds, std::function<void()> fn) {
    return engine::Sequence::create(engine::DelayTime::create(seconds),
                                    engine::CallFunc::create(std::move(fn)));
}

void ExplosionCues::playSoundAfter(Board& board, SoundManager::SoundEffect sound, float seconds) {
    board.runAction(after(seconds, [sound] { SoundManager::playEffectSound(sound); }));
}

void ExplosionCues::playBoardAnimationAfter(Board& board, BoardAnimationType type, float seconds) {
    Board* owner = &board;
    board.runAction(after(seconds, [owner, type] { owner->playSelfAnimation(type); }));
}

engine::FiniteTimeAction* ExplosionCues::shake(float seconds, float height, int jumps) {
    // The move is zero, so the board ends where it began.
    return engine::JumpBy::create(seconds, engine::Vec2::ZERO, height, jumps);
}

void ExplosionCues::addScore(int points) {
    // Without a current bar the points are dropped.
    if (TargetBar* bar = TargetBar::getCurrent()) {
        bar->mScore += points;
        bar->mRawScore += points;
        bar->updateScore();
    }
}

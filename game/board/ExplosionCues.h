#pragma once

#include <functional>

#include "game/level/BoardAnimationType.h"
#include "game/shell/SoundManager.h"

namespace engine {
class FiniteTimeAction;
}
class Board;

// The timed side effects of blasts and combinations: a call after a delay, a sound or a
// whole-board animation a little later, the board's shake, and the score they earn.
class ExplosionCues {
public:
    // A delay of `seconds`, then `fn`.
    static engine::FiniteTimeAction* after(float seconds, std::function<void()> fn);
    static void playSoundAfter(Board& board, SoundManager::SoundEffect sound, float seconds);
    static void playBoardAnimationAfter(Board& board, BoardAnimationType type, float seconds);
    // The board bouncing in place: `jumps` hops of `height` points over `seconds`.
    static engine::FiniteTimeAction* shake(float seconds, float height, int jumps);
    // Adds to the play's score and lets the target bar show it.
    static void addScore(int points);
};

#pragma once

// The process-wide play flags. The play scene owns them; the board's frame step obeys them
// and the level map reads the restart flag. Plain booleans: everything runs on the main
// thread.
//
// Play counts as paused until a play scene starts one, so a board built outside a play
// (a preview, a test of the set-up) stays as it was built.
class GameState {
public:
    // Play is halted: a dialog is open or the scene is paused.
    static bool _isPaused;
    // The level is over and its result must be shown.
    static bool _isEnded;
    // The level is won and the remaining moves are being turned into specials.
    static bool _isBonusTime;
    // The level map must reopen the level just left.
    static bool _isRestart;
};

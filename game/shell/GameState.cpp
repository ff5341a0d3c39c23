/*
 * Gives the four shared play flags their start values: paused, otherwise clear.
 */
#include "game/shell/GameState.h"

bool GameState::_isPaused = true;
bool GameState::_isEnded = false;
bool GameState::_isBonusTime = false;
bool GameState::_isRestart = false;

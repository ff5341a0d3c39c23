// The count of pieces whose death is running. The turn cycle waits for it to reach zero, so
// a goal flight finishes before the board settles.
#include "game/board/Board.h"

void Board::notifyExplodingCandyStart(CandySprite* candy) {
    (void)candy;
    ++mExplodingCount;
}

void Board::notifyExplodingCandyEnd(CandySprite* candy) {
    (void)candy;
    --mExplodingCount;
}

// Group finding: which pieces a tap blasts together.

#include "game/board/Board.h"
#include "game/level/CandyAndTargetID.h"
#include "game/level/CandyKind.h"
#include "game/pieces/CandySprite.h"

namespace {

// Whether a neighbour holding `next` joins the group when the search expands from a cell
// holding `from`. Deliberately one-way: a mushroom pulls in the "any mushroom" piece next to
// it, but a search that expands from that piece does not pull in mushrooms, so the chain of
// what joins is decided by the cell the group grows from.
bool joinsGroup(int from, int next) {
    // Two colour pieces join by colour alone: none of the rules below applies to them.
    if (CandyKind::isColorMatching(from) && CandyKind::isColorMatching(next)) {
        return CandyKind::getColor(from) == CandyKind::getColor(next);
    }
    if (from == next) {
        return true;
    }
    if (CandyKind::inFamily(from, CandyMushroom) && next == TargetAnyMushroom) {
        return true;
    }
    if (CandyKind::inFamily(from, CandyColorChoco) && next == TargetAnyColorChoco) {
        return true;
    }
    if ((from == CandyChair || CandyKind::inFamily(from, CandyColorChair)) &&
        next == TargetAnyChair) {
        return true;
    }
    if (CandyKind::isSpecial(from) && CandyKind::isSpecial(next)) {
        return true;
    }
    if (CandyKind::isCandle(from) && CandyKind::isCandle(next)) {
        return true;
    }
    if (CandyKind::isRocket(from) && next == TargetAnyRocket) {
        return true;
    }
    return CandyKind::inFamily(from, CandyHat) && next == TargetAnyHat;
}

// findSamePath from a colour piece: of the rules above only the colour one can let a
// neighbour in, and every piece it lets in is a colour piece of that colour again, so the
// search asks that alone. Same order of discovery as the general search.
void findSameColour(Board& board, int row, int col, int color, List<CandySprite*>& group) {
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : steps) {
        const int r = row + step[0];
        const int c = col + step[1];
        if (r < 0 || r >= board.mRows || c < 0 || c >= board.mCols) {
            continue;
        }
        unsigned char& mark = board.CheckPath[r * Board::kCols + c];
        const Cell& next = board.mCells[r][c];
        if (mark != 0 || next.mIsVoid || next.mCandy == nullptr || next.mIsLocked ||
            !CandyKind::isColorMatching(next.mCandyType) ||
            CandyKind::getColor(next.mCandyType) != color) {
            continue;
        }
        mark = 1;
        group.add(next.mCandy);
        findSameColour(board, r, c, color, group);
    }
}

}  // namespace

void Board::findSamePath(int row, int col, List<CandySprite*>& group) {
    if (row < 0 || row >= mRows || col < 0 || col >= mCols) {
        return;
    }
    const Cell& cell = mCells[row][col];
    // A lock holds its piece out of every group, and nothing reaches past it.
    if (cell.mIsLocked) {
        return;
    }
    const int kind = cell.mCandyType;
    if (CandyKind::isColorMatching(kind)) {
        findSameColour(*this, row, col, CandyKind::getColor(kind), group);
        return;
    }
    // Up, down, left, right: the order the group is discovered in decides where a merge
    // gathers and which pieces a special made from the group replaces.
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : steps) {
        const int r = row + step[0];
        const int c = col + step[1];
        if (r < 0 || r >= mRows || c < 0 || c >= mCols) {
            continue;
        }
        unsigned char& mark = CheckPath[r * kCols + c];
        const Cell& next = mCells[r][c];
        if (mark != 0 || next.mIsVoid || next.mCandy == nullptr || next.mIsLocked ||
            !joinsGroup(kind, next.mCandyType)) {
            continue;
        }
        mark = 1;
        group.add(next.mCandy);
        findSamePath(r, c, group);
    }
}

bool Board::tapWouldBlast(int row, int col) const {
    const Cell& cell = mCells[row][col];
    const CandySprite* candy = cell.mCandy;
    if (candy == nullptr) {
        return false;
    }
    // As canBeExplode: a special blasts alone; a colour piece or a spider needs a second
    // piece in its group, and the first one findSamePath adds is a neighbour.
    const int kind = candy->mType;
    if (CandyKind::isSpecial(kind)) {
        return true;
    }
    if (!CandyKind::isColorMatching(kind) && kind != CandySpider1 && kind != CandySpider2) {
        return false;
    }
    if (cell.mIsLocked) {
        return false;
    }
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : steps) {
        const int r = row + step[0];
        const int c = col + step[1];
        if (r < 0 || r >= mRows || c < 0 || c >= mCols) {
            continue;
        }
        const Cell& next = mCells[r][c];
        if (!next.mIsVoid && next.mCandy != nullptr && !next.mIsLocked &&
            joinsGroup(cell.mCandyType, next.mCandyType)) {
            return true;
        }
    }
    return false;
}

bool Board::canBeExplode(List<CandySprite*>& group) {
    CandySprite* first = group.first();
    if (first == nullptr) {
        return false;
    }
    const int kind = first->mType;
    if (CandyKind::isSpecial(kind)) {
        return true;
    }
    if (CandyKind::isColorMatching(kind) || kind == CandySpider1 || kind == CandySpider2) {
        return group.count() >= 2;
    }
    return false;
}

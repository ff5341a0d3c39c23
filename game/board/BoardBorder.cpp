// The outline around the playable area and around its holes.
#include "game/board/Board.h"
#include "game/board/BorderCell.h"

namespace {

// Border pieces are drawn for a cell 86 points wide and 100 high.
constexpr float kBorderArtWidth = 86;
constexpr float kBorderArtHeight = 100;
// Raw cell value of a hole in the play area.
constexpr int kOutsideCellValue = 1;

}  // namespace

void Board::setBorders() {
    int outside[kRows][kCols] = {};
    for (int row = 0; row < mRows; ++row) {
        for (int col = 0; col < mCols; ++col) {
            outside[row][col] = mCells[row][col].mCellValue == kOutsideCellValue ? 1 : 0;
        }
    }
    auto at = [&](int row, int col) {
        bool inside = row >= 0 && row < mRows && col >= 0 && col < mCols;
        return inside ? outside[row][col] : 1;
    };

    const BorderCell::Frames frames = BorderCell::lookUpFrames();
    for (int row = 0; row < mRows; ++row) {
        for (int col = 0; col < mCols; ++col) {
            if (outside[row][col]) {
                continue;
            }
            // Row 0 is the top row, so "up" is row - 1.
            BorderCell* border =
                BorderCell::create(at(row - 1, col - 1), at(row - 1, col), at(row - 1, col + 1),
                                   at(row, col + 1), at(row + 1, col + 1), at(row + 1, col),
                                   at(row + 1, col - 1), at(row, col - 1), frames);
            if (border == nullptr) {
                continue;
            }
            border->setPosition(getCellPos(static_cast<float>(row), static_cast<float>(col)));
            border->setScale(mCellSize.width / kBorderArtWidth, mCellSize.width / kBorderArtHeight);
            mTileLayer->addChild(border, 2);
        }
    }
}

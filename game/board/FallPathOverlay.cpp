/*
 * Turns a board's fall paths into drawable geometry. At creation each path is walked from its top
 * cell down to step 0 and stored as segments in board coordinates, and a numbered square is added
 * as child nodes for each portal cell. After that the board is not read again: draw only carries
 * the stored segments through the node's transform and paints a line and an arrow head for each.
 * The labels are ordinary children, so draw does not handle them.
 */
#include "game/board/FallPathOverlay.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/board/Board.h"

const engine::Color4B FallPathOverlay::kLineColor(255, 0, 255, 255);
const engine::Color4B FallPathOverlay::kLabelBackColor(20, 20, 40, 230);

namespace {

// A portal's jump is the exit followed directly by its entrance in a path.
bool isJump(const Cell* lower, const Cell* upper) {
    // The partner check matters: an exit cell that merely follows some other cell in a path is
    // still joined to it by a line.
    return lower->mPortalOut > 0 && lower->mPortalIn == 0 && lower->mPortalPartner == upper;
}

// The corners come as two pairs, one across each end, and not in order round the outline: callers
// pass both sides of the start, then both sides of the end. Passing them round the outline would
// cross the shape over itself.
void drawQuad(engine::Renderer* renderer, const engine::AffineTransform& transform, engine::Vec2 a,
              engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, const engine::Color4B& color) {
    engine::QuadVertex v[4] = {{transform.apply(a), color},
                               {transform.apply(b), color},
                               {transform.apply(c), color},
                               {transform.apply(d), color}};
    renderer->drawQuad(v, nullptr, nullptr, engine::kBlendAlphaNonPremultiplied);
}

}  // namespace

FallPathOverlay* FallPathOverlay::attachTo(Board* board) {
    if (board == nullptr || board->mRootNode == nullptr) {
        return nullptr;
    }
    // The overlay comes back autoreleased, so it must be added to the root straight away, which
    // then keeps it.
    FallPathOverlay* overlay = create(*board);
    if (overlay != nullptr) {
        board->mRootNode->addChild(overlay, kZOrder);
    }
    return overlay;
}

FallPathOverlay* FallPathOverlay::create(const Board& board) {
    auto* overlay = new FallPathOverlay();
    // The overlay joins the autorelease pool only once both steps have succeeded, so a failed one
    // can be deleted directly here without being released a second time.
    if (!overlay->init() || !overlay->initWithBoard(board)) {
        delete overlay;
        return nullptr;
    }
    overlay->autorelease();
    return overlay;
}

bool FallPathOverlay::initWithBoard(const Board& board) {
    const float side = board.mCellSize.height;
    // The second bound holds the path index below kMaxPaths even if the board reports more paths.
    for (int path = 0; path < board.mPathCount && path < Board::kMaxPaths; ++path) {
        const int length = board.mPathLengths[path];
        if (length <= 0) {
            continue;
        }
        // New pieces come in from a cell above the top.
        const Cell* top = board.mPaths[length - 1][path];
        // A stub half a cell high marks the entry: with cells 80 high it starts 40 above the top
        // cell's centre. A path of one cell gets this segment and no other.
        mSegments.push_back(Segment{top->mPosition + engine::Vec2(0, side * 0.5f), top->mPosition});
        // Index 0 is the lowest cell, so counting down follows the fall. A path of length 3 gives
        // the pairs 2 to 1 and 1 to 0.
        for (int step = length - 1; step > 0; --step) {
            const Cell* upper = board.mPaths[step][path];
            const Cell* lower = board.mPaths[step - 1][path];
            if (!isJump(lower, upper)) {
                mSegments.push_back(Segment{upper->mPosition, lower->mPosition});
            }
        }
    }
    // The number beside the marker of each portal cell: below an entrance, above an exit,
    // where the board draws the portal pieces.
    for (int row = 0; row < board.mRows; ++row) {
        for (int col = 0; col < board.mCols; ++col) {
            const Cell& cell = board.mCells[row][col];
            if (cell.mIsVoid) {
                continue;
            }
            // The entrance number is tested first, so a cell holding both numbers gets one label,
            // the entrance's.
            if (cell.mPortalIn > 0) {
                addLabel(cell.mPortalIn, cell.mPosition - engine::Vec2(0, side * 0.3f), side);
            } else if (cell.mPortalOut > 0) {
                addLabel(cell.mPortalOut, cell.mPosition + engine::Vec2(0, side * 0.3f), side);
            }
        }
    }
    return true;
}

void FallPathOverlay::addLabel(int number, engine::Vec2 at, float side) {
    // Everything scales with the cell: for a side of 100 the square is 42 wide and the number 37.8
    // high.
    const float back = side * 0.42f;
    engine::LayerColor* square = engine::LayerColor::create(kLabelBackColor, back, back);
    if (square != nullptr) {
        // A layer is placed by its bottom-left corner, so half its side is taken off to centre it
        // on the point.
        square->setPosition(at - engine::Vec2(back / 2, back / 2));
        addChild(square, 1);
    }
    engine::Label* label = engine::Label::createWithBMFont(kFont, std::to_string(number));
    if (label == nullptr) {
        engine::log("--show-paths: %s cannot be read; portal %d is drawn without its number", kFont,
                    number);
    } else {
        label->setPosition(at);
        label->setColor(engine::Color3B(255, 230, 0));
        // The score font is large; the number fills most of its square.
        const float height = label->getContentSize().height;
        // A label without height would make the scale a division by zero; it keeps its own scale
        // instead.
        if (height > 0) {
            label->setScale(back * 0.9f / height);
        }
        addChild(label, 2);
    }
    ++mLabelCount;
}

void FallPathOverlay::draw(engine::Renderer* renderer, const engine::AffineTransform& transform) {
    if (renderer == nullptr) {
        return;
    }
    const float half = kLineWidth / 2;
    for (const Segment& segment : mSegments) {
        const engine::Vec2 along = (segment.to - segment.from).getNormalized();
        // The direction turned by a quarter and cut to half the line width. For a fall straight
        // down, (0, -1), and a width of 6 this is (3, 0), so the line reaches 3 to either side.
        const engine::Vec2 across(-along.y * half, along.x * half);
        drawQuad(renderer, transform, segment.from - across, segment.from + across,
                 segment.to - across, segment.to + across, kLineColor);
        // The arrow head two thirds of the way down, pointing where pieces fall.
        const engine::Vec2 tip = segment.from + (segment.to - segment.from) * 0.66f;
        // With a width of 6 the head is 18 long and 18 wide. Giving the tip twice folds the quad
        // into a triangle.
        const engine::Vec2 base = tip - along * (kLineWidth * 3);
        drawQuad(renderer, transform, base - across * 3, base + across * 3, tip, tip, kLineColor);
    }
}

// Bonus time (the moves left after a win become specials that fire one by one) and the
// spreading of frozen pieces.
#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/board/Board.h"
#include "game/hud/TargetBar.h"
#include "game/level/CandyKind.h"
#include "game/level/Math.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/PlaySceneHost.h"
#include "game/shell/SoundManager.h"

namespace {

constexpr const char* kLineFile = "effect/Candy_Line.csb";
// Line i waits i * 0.2 s before it starts and then flies for 0.3 s, so a line leaves before the
// one ahead of it has landed.
constexpr float kLineInterval = 0.2f;
constexpr float kLineFlight = 0.3f;
// After the last line has landed, a moment before the specials start firing.
constexpr float kBonusTail = 0.8f;
constexpr float kBurstSeconds = 0.5f;
// The burst shown where a piece turns into a bonus special.
constexpr int kBurstKind = 111;

static_assert(SoundManager::sound_create_candy_4 == 14, "a bonus conversion plays sound 14");

// A node's position is in its parent's space, so the parent does the conversion. A node without a
// parent has its own position taken as the world position.
engine::Vec2 worldPosition(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

// Where the lines start: the moves counter of the target bar.
engine::Vec2 movesLabelWorldPosition() {
    TargetBar* bar = TargetBar::getCurrent();
    if (bar == nullptr) {
        return engine::Vec2::ZERO;
    }
    // Without the label the lines start at the bar's own origin, and without a bar at the world
    // origin, so the conversions still go ahead.
    if (bar->mMovesLabel != nullptr) {
        return worldPosition(bar->mMovesLabel);
    }
    return bar->convertToWorldSpace(engine::Vec2::ZERO);
}

}  // namespace

// Sends a line to each randomly picked piece and converts it on landing. mPendingList holds the
// specials found on the board first, then the converted pieces in landing order. Each way out ends
// in StateExplode, either at once or after the last line.
void Board::startBonusTime() {
    mPendingList.clear();
    // Drawn once for the whole bonus: either each picked piece becomes a bomb, or each becomes a
    // rocket whose direction is drawn separately on landing.
    const bool bombs = Math::random() == 1;
    setState(StateStopped);
    if (mLevel == nullptr || mLevel->mMovesLeft <= 0) {
        setState(StateExplode);
        return;
    }

    // The specials already on the board fire first, in row order.
    getAliveCandies([](int kind) { return CandyKind::isSpecial(kind); }, mPendingList);

    List<CandySprite*> candidates(kRows * kCols);
    getAliveCandies2(
        [](CandySprite* candy) {
            // The piece is converted only when its line lands, so pieces that are locked in,
            // moving or already on their way out are not picked.
            return candy->mCell != nullptr && !candy->mCell->mIsLocked && !candy->mDead &&
                   !candy->mMoving && !candy->mExploding &&
                   CandyKind::isColorMatching(candy->mType);
        },
        candidates);
    // With 12 moves left and 5 candidates, 5 lines fly; with 3 moves left and 40 candidates, 3 do.
    const int count = std::min(mLevel->mMovesLeft, candidates.count());
    // The specials gathered above stay in mPendingList, so they are still there when the state
    // changes.
    if (count <= 0) {
        setState(StateExplode);
        return;
    }

    PlaySceneHost* host = PlaySceneHost::getCurrent();
    engine::Node* layer = host != nullptr ? host->getLighteningLayer() : nullptr;
    if (layer == nullptr) {
        layer = mFrontLayer;
    }
    const engine::Vec2 from = movesLabelWorldPosition();
    for (int i = 0; i < count; ++i) {
        // Drawing from the shrinking list and removing the pick keeps a piece from getting two
        // lines. The list cannot run out, because count is at most its starting size.
        const int pick = Math::random(candidates.count());
        CandySprite* candy = candidates[pick];
        candidates.removeAt(pick);
        const engine::Vec2 to = worldPosition(candy);

        // Without its picture the line still carries the conversion, invisibly.
        engine::Node* line = engine::LayoutReader::createNode(kLineFile);
        if (line == nullptr) {
            line = engine::Node::create();
        }
        // The counter and the pieces hang under different parents, so both ends are taken in world
        // space and then brought into the layer's space.
        line->setPosition(layer->convertToNodeSpace(from));
        line->setRotation(Math::getRotation(from, to) + 270);
        // Hidden until its own delay is over; otherwise the waiting lines would lie stacked on the
        // moves counter.
        line->setVisible(false);
        layer->addChild(line);
        // Runs up to several seconds after this method has returned, so it captures by value, and
        // the piece has to stay valid until its line lands.
        auto arrive = [this, candy, bombs] {
            ConvertTo convert =
                bombs ? ConvertBomb : (Math::random() == 1 ? ConvertRocketH : ConvertRocketV);
            // Read before the conversion, which hands back a pointer of its own, so the burst
            // appears in the right place even when that result is null.
            const engine::Vec2 at = candy->getPosition();
            CandySprite* special = convertCandy(candy, convert, candy, false);
            SoundManager::playEffectSound(SoundManager::sound_create_candy_4);
            if (special != nullptr) {
                mPendingList.add(special);
            }
            if (TargetBar* bar = TargetBar::getCurrent()) {
                bar->notifyMovesStateChanged();
            }
            if (mSpawnManager != nullptr) {
                showEffect(mSpawnManager->spawnCandyExplosionEffect(
                               AnimDie, static_cast<CandyAndTargetID>(kBurstKind)),
                           at, kBurstSeconds, 1.0f);
            }
        };
        line->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i) * kLineInterval),
            engine::Show::create(),
            engine::MoveTo::create(kLineFlight, layer->convertToNodeSpace(to)),
            engine::CallFunc::create(arrive), engine::RemoveSelf::create(true)));
    }

    // For 5 lines this waits 5 * 0.2 + 0.8 = 1.8 s, while the last one lands at 1.1 s. The margin
    // is 0.7 s for whatever count.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(count) * kLineInterval + kBonusTail),
        engine::CallFunc::create([this] { setState(StateExplode); })));
}

// Starts at a random cell, walks the board once in row order with wrap-around, and returns the
// first cell that can freeze, or null when a full round finds none.
Cell* Board::getFrozenMakableCell() {
    if (mRows <= 0 || mCols <= 0) {
        return nullptr;
    }
    int row = Math::random(mRows);
    int col = Math::random(mCols);
    for (int visited = 0; visited < mRows * mCols; ++visited) {
        Cell& cell = mCells[row][col];
        if (cell.mCandy != nullptr && !cell.mCandy->mExploding &&
            CandyKind::isColorMatching(cell.mCandyType) && !cell.mIsLocked) {
            // Does no bounds check of its own; each call below tests the board edge first.
            auto frozen = [this](int r, int c) {
                const Cell& other = mCells[r][c];
                return other.mCandy != nullptr && other.mCandyType == CandyFrozen;
            };
            int facing = 0;
            // The first frozen neighbour wins, in the order above, below, right, left. A cell with
            // frozen pieces both above and to its left gets 2, not 1.
            if (row > 0 && frozen(row - 1, col)) {
                facing = 2;
            } else if (row < mRows - 1 && frozen(row + 1, col)) {
                facing = 4;
            } else if (col < mCols - 1 && frozen(row, col + 1)) {
                facing = 3;
            } else if (col > 0 && frozen(row, col - 1)) {
                facing = 1;
            }
            if (facing != 0) {
                // Written only to the cell that is returned, so the caller finds the direction
                // there.
                cell.mFrozenFacing = facing;
                return &cell;
            }
        }
        // On a 3 x 3 board the walk goes from (0, 2) to (1, 0), and from (2, 2) back to (0, 0).
        if (++col >= mCols) {
            col = 0;
            if (++row >= mRows) {
                row = 0;
            }
        }
    }
    return nullptr;
}

void Board::increaseFrozenCount() {
    TargetBar* bar = TargetBar::getCurrent();
    if (bar == nullptr || mLevel == nullptr) {
        return;
    }
    // Both limits apply, so a level's target count cannot lead past the end of the array. The loop
    // goes on after a match, so each frozen target is notified.
    for (int i = 0; i < mLevel->mTargetCount && i < Level::kMaxTargets; ++i) {
        if (mLevel->mTargets[i].kind == CandyFrozen) {
            bar->notifyTargetIncreased(i);
        }
    }
}

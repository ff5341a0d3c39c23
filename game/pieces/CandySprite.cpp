#include "game/pieces/CandySprite.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Director.h"
#include "game/board/Board.h"
#include "game/level/CandyKind.h"
#include "game/level/CandyTables.h"
#include "game/level/Cell.h"
#include "game/level/Math.h"
#include "game/pieces/GoalFlight.h"
#include "game/pieces/GoalTracker.h"
#include "game/pieces/PieceNames.h"
#include "game/pieces/SpawnManager.h"

CellPiece* asCellPiece(CandySprite* piece) {
    return piece;
}

namespace {

bool endsWith(const char* name, const char* suffix) {
    size_t n = std::strlen(name);
    size_t s = std::strlen(suffix);
    return n >= s && std::strcmp(name + n - s, suffix) == 0;
}

// Tag of the flight to a goal icon, run on the flying piece.
constexpr int kGoalFlightTag = 0x60a1;

}  // namespace

CandySprite::CandySprite() = default;

CandySprite::~CandySprite() = default;

bool CandySprite::initWithType(CandyAndTargetID kind, Board* board) {
    mBoard = board;
    mType = kind;
    updateImage(false);
    return true;
}

void CandySprite::setType(CandyAndTargetID kind) {
    mType = kind;
    // The cell keeps the kind of the piece standing on it.
    if (mCell != nullptr && mCell->mCandy == this) {
        mCell->syncKind();
    }
}

bool CandySprite::explode(ExplosionReason reason) {
    (void)reason;
    mExploding = true;
    if (mDead) {
        return false;
    }
    explodeSelf(false, false);
    return true;
}

void CandySprite::explodeSelf(bool unused, bool first) {
    (void)unused;
    if (mDead) {
        return;
    }
    playExplosionAnimation([this, first]() { onDeath(first, false); });
}

void CandySprite::onNeighborExplosion(CandySprite* neighbor, ExplosionReason reason) {
    (void)neighbor;
    if (isExplodableByNeighbor() && reason == ReasonBlast) {
        explode(ReasonNeighbor);
    }
}

void CandySprite::resetForMove() {
    mPath = nullptr;
}

void CandySprite::updateImage(bool backed) {
    showTableImage(backed);
}

void CandySprite::playExplosionAnimation(Callback callback) {
    engine::Node* effect = SpawnManager::getInstance()->spawnCandyExplosionEffect(mAnimType, mType);
    if (mBoard != nullptr) {
        mBoard->notifyExplodingCandyStart(this);
        if (effect != nullptr) {
            mBoard->showEffect(effect, getPosition(), 1.0f, 1.0f, false, nullptr);
        }
    }
    // The death runs in the same step; the effect plays on by itself.
    if (callback) {
        callback();
    }
}

void CandySprite::onDeath(bool first, bool keepCell) {
    (void)first;
    if (CandyKind::isPermanent(mType)) {
        return;
    }
    leaveCell(keepCell);
    mDead = true;
    finishDeath(false, true);
}

void CandySprite::leaveCell(bool keepCell) {
    // Layer pieces cover the cell; the piece standing on it is not theirs to clear. And a
    // cell the piece has already left may hold another piece by now, which must stay.
    if (keepCell || CandyKind::isLayer(mType) || mCell == nullptr || mCell->mCandy != this) {
        return;
    }
    mCell->clear();
}

void CandySprite::finishDeath(bool jewelGoalsOnly, bool refreshImage) {
    int goal = findGoal(jewelGoalsOnly);
    if (goal >= 0) {
        if (refreshImage) {
            // Restores the plain picture of a piece that was shown backed while merging.
            updateImage(false);
        }
        if (flyToGoal(goal)) {
            return;
        }
    }
    if (mBoard != nullptr) {
        mBoard->notifyExplodingCandyEnd(this);
    }
    leaveBoard();
}

int CandySprite::findGoal(bool jewelGoalsOnly) const {
    const int piece = mType;
    return GoalFlight::findGoal([piece, jewelGoalsOnly](int kind, int remaining) {
        // Jewel goals are counted by the jewels themselves, every other goal by the rest.
        return CandyKind::isJewel(kind) == jewelGoalsOnly &&
               CandyKind::countsForTarget(piece, kind) && remaining > 0;
    });
}

bool CandySprite::flyToGoal(int index) {
    GoalTracker* goals = GoalTracker::getCurrent();
    if (goals == nullptr || mBoard == nullptr || mBoard->mFrontLayer == nullptr) {
        return false;
    }
    // One flight per piece: moving it again would cut the first short and let its
    // reference go while the second still counts on it.
    if (getActionByTag(kGoalFlightTag) != nullptr) {
        return true;
    }
    engine::Node* front = mBoard->mFrontLayer;
    // Measured before the move so that the piece does not jump when it changes layer.
    engine::Vec2 world = getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition())
                                                : mBoard->convertToWorldSpace(getPosition());
    // The board's reference keeps the piece alive between the two parents.
    stopMoving();
    removeFromParent();
    front->addChild(this);
    mTargetIndex = index;

    const engine::AffineTransform toFront = front->getWorldToNodeTransform();
    const engine::Vec2 from = toFront.apply(world);
    setPosition(from);
    auto* flight = GoalFlight::arcShrinking(from, GoalFlight::iconPosition(toFront, index),
                                            from.y - mBoard->mCellSize.width);
    auto* arrive = engine::CallFunc::create([this]() { notifyTargetBar(); });
    auto* trip = engine::Sequence::create(flight, arrive);
    trip->setTag(kGoalFlightTag);
    runAction(trip);
    return true;
}

void CandySprite::notifyTargetBar() {
    mExploding = false;
    if (GoalTracker* goals = GoalTracker::getCurrent()) {
        goals->notifyTargetStateChanged(mTargetIndex);
    }
    if (mBoard != nullptr) {
        mBoard->notifyExplodingCandyEnd(this);
    }
    if (CandyKind::isPermanent(mType)) {
        return;
    }
    leaveBoard();
}

void CandySprite::leaveBoard() {
    stopMoving();
    if (mBoard == nullptr) {
        // A piece that never joined a board: whoever made it holds it.
        removeFromParent();
        release();
        return;
    }
    Board* board = mBoard;
    // The board's reference outlives the removal and goes 2 s later.
    removeFromParent();
    board->retirePiece(this);
}

Cell* CandySprite::getMakerTargetCell(CandyAndTargetID product) {
    if (mBoard == nullptr) {
        return nullptr;
    }
    int rows = std::min(mBoard->mRows, static_cast<int>(Board::kRows));
    int cols = std::min(mBoard->mCols, static_cast<int>(Board::kCols));
    if (rows <= 0 || cols <= 0) {
        return nullptr;
    }
    bool paper = product == CandyBubble;
    bool onPiece = product == CandyTreeBox1 || product == CandyTreeBox2 || product == CandyNelumbo;
    if (!paper && !onPiece) {
        return nullptr;
    }
    int row = Math::random(rows);
    int col = Math::random(cols);
    for (int visited = 0; visited < rows * cols; ++visited) {
        Cell& cell = mBoard->mCells[row][col];
        bool ok = false;
        if (paper) {
            ok = !cell.mIsVoid && !cell.mIsLocked && cell.mPaperLayers < 1 &&
                 !CandyKind::isPermanent(cell.mCandyType);
        } else {
            ok = cell.mCandy != nullptr && !cell.mIsLocked &&
                 CandyKind::isColorMatching(cell.mCandyType) && !cell.mCandy->mMoving &&
                 !cell.mCandy->mExploding;
        }
        if (ok) {
            return &cell;
        }
        if (++col >= cols) {
            col = 0;
            if (++row >= rows) {
                row = 0;
            }
        }
    }
    return nullptr;
}

void CandySprite::showTableImage(bool backed) {
    if (mType == CandyNone) {
        return;
    }
    const char* name = getCandySpriteName(mType);
    if (name == nullptr || std::strlen(name) <= 4) {
        return;
    }
    const std::string& nameString = piecenames::candySprite(mType);
    if (endsWith(name, ".png")) {
        removeAllChildren();
        if (!backed) {
            showFrame(nameString);
            return;
        }
        showFrame(piecenames::backedFrame());
        if (engine::Sprite* front = engine::Sprite::createWithSpriteFrameName(nameString)) {
            front->setPosition(getContentSize().width / 2, getContentSize().height / 2);
            addChild(front);
        }
        return;
    }
    if (endsWith(name, ".csb")) {
        setTexture(piecenames::candySprite(CandyNone));
        removeAllChildren();
        // A frozen piece turns to face where it spreads and plays its look once.
        bool frozen = mType == CandyFrozen;
        engine::Node* tree = showLayout(nameString, !frozen);
        if (tree != nullptr && frozen && mFacing >= 2 && mFacing <= 4) {
            tree->setRotation(90.0f * static_cast<float>(mFacing - 1));
        }
    }
}

engine::Node* CandySprite::showLayout(const std::string& file, bool loop) {
    engine::Node* tree = engine::LayoutReader::createNode(file);
    if (tree == nullptr) {
        return nullptr;
    }
    if (engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(file)) {
        timeline->setTag(kImageTimelineTag);
        tree->runAction(timeline);
        timeline->play(kLayoutAnimation, loop);
    }
    tree->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(tree);
    return tree;
}

void CandySprite::showFrame(const std::string& frameName) {
    setSpriteFrame(frameName);
}

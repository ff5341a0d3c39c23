#include "game/pieces/PiggyEnding.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "game/board/Board.h"
#include "game/level/Cell.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/GoalFlight.h"
#include "game/pieces/SpawnManager.h"

void PiggyEnding::start(CandySprite& piggy, const std::function<bool(int goalKind)>& wantsGoal) {
    if (piggy.mExploding) {
        // Already on its way out: a second hit must not send a second effect.
        return;
    }
    piggy.setVisible(false);
    piggy.mExploding = true;
    Board* board = piggy.mBoard;
    engine::Node* effect =
        SpawnManager::getInstance()->spawnCandyExplosionEffect(piggy.mAnimType, piggy.mType);
    if (board != nullptr) {
        board->notifyExplodingCandyStart(&piggy);
    }
    int goal = GoalFlight::findGoal(
        [&wantsGoal](int kind, int remaining) { return wantsGoal(kind) && remaining >= 1; });
    engine::Node* front = board != nullptr ? board->mFrontLayer : nullptr;
    if (effect == nullptr && front != nullptr) {
        // No picture for the effect (a play without art): an empty node stands in for it, so
        // the piggy keeps the timing it has on screen and a play ends the same either way.
        effect = engine::Node::create();
    }
    if (effect == nullptr || front == nullptr) {
        // Not on a board: the piggy goes at once and its goal is counted at once.
        leaveCell(piggy);
        if (goal >= 0) {
            GoalFlight::arrive(goal);
        }
        finish(piggy);
        return;
    }

    engine::Node* layer = piggy.getParent() != nullptr ? piggy.getParent() : board;
    const engine::AffineTransform toFront = front->getWorldToNodeTransform();
    engine::Vec2 from = toFront.apply(layer->convertToWorldSpace(piggy.getPosition()));
    effect->setPosition(from);
    effect->setScale(board->mScale);
    front->addChild(effect);

    CandySprite* self = &piggy;
    auto forget = engine::CallFunc::create([self] { leaveCell(*self); });
    auto done = engine::CallFunc::create([self, effect, goal] {
        if (goal >= 0) {
            GoalFlight::arrive(goal);
        }
        effect->removeFromParent();
        finish(*self);
    });
    if (goal < 0) {
        effect->runAction(
            engine::Sequence::create(engine::DelayTime::create(kPause), forget, done));
        return;
    }
    engine::Vec2 to = GoalFlight::iconPosition(toFront, goal);
    effect->runAction(
        engine::Sequence::create(engine::DelayTime::create(kPause), forget,
                                 GoalFlight::arc(from, to, from.y - board->mCellSize.height),
                                 engine::ScaleTo::create(kShrinkDuration, kShrinkScale), done));
}

void PiggyEnding::leaveCell(CandySprite& piggy) {
    Cell* cell = piggy.mCell;
    if (cell != nullptr && cell->mCandy == &piggy) {
        cell->clear();
    }
}

void PiggyEnding::finish(CandySprite& piggy) {
    Board* board = piggy.mBoard;
    engine::RefPtr<CandySprite> keep(&piggy);
    piggy.removeFromParent();
    // A piggy that never joined a board has no board reference to drop.
    if (board != nullptr) {
        board->notifyExplodingCandyEnd(&piggy);
        // The board's own reference goes once callbacks queued for the piggy have run.
        board->retirePiece(&piggy);
    }
}

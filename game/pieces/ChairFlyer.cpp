#include "game/pieces/ChairFlyer.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "game/board/Board.h"
#include "game/level/CandyKind.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/GoalFlight.h"
#include "game/pieces/SpawnManager.h"

void ChairFlyer::send(CandySprite& chair) {
    // A chair is never used up: it takes the next hit as it took this one.
    chair.mExploding = false;
    chair.mDead = false;
    Board* board = chair.mBoard;
    if (board == nullptr || board->mFrontLayer == nullptr) {
        return;
    }
    const int kind = chair.mType;
    // How much the goal still needs does not matter: the panel never counts below 0.
    int goal = GoalFlight::findGoal([kind](int goalKind, int remaining) {
        (void)remaining;
        return CandyKind::countsForTarget(kind, goalKind);
    });
    if (goal < 0) {
        return;
    }
    board->notifyExplodingCandyStart(&chair);
    engine::Node* front = board->mFrontLayer;
    CandySprite* flyer = SpawnManager::getInstance()->candySpriteSafeRetain(TargetAnyChair, board);
    engine::Node* layer = chair.getParent() != nullptr ? chair.getParent() : board;
    const engine::AffineTransform toFront = front->getWorldToNodeTransform();
    engine::Vec2 from = toFront.apply(layer->convertToWorldSpace(chair.getPosition()));
    if (flyer == nullptr) {
        // Nothing to show in the air: the goal is counted at once.
        chair.mTargetIndex = goal;
        chair.notifyTargetBar();
        return;
    }
    flyer->setPosition(from);
    front->addChild(flyer);
    chair.mTargetIndex = goal;

    CandySprite* self = &chair;
    engine::Vec2 to = GoalFlight::iconPosition(toFront, goal);
    flyer->runAction(engine::Sequence::create(
        GoalFlight::arcShrinking(from, to, from.y - board->mCellSize.height),
        engine::CallFunc::create([self, flyer, board] {
            self->notifyTargetBar();
            // The flyer has done its job once it is there.
            flyer->removeFromParent();
            board->retirePiece(flyer);
        })));
}

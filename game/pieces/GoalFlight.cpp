/*
 * Finds a goal on the current panel, works out its icon's position in a layer's space and builds
 * the flight to it. Each lookup asks GoalTracker::getCurrent afresh and nothing is kept, so a goal
 * index has meaning only for the panel that gave it. sendGift ties the steps together: spawn,
 * place, fly, count through arrive, then remove and retire.
 */
#include "game/pieces/GoalFlight.h"

#include "engine/actions/EaseSine.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Node.h"
#include "game/board/Board.h"
#include "game/level/ParabolicSpline1To.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/GoalTracker.h"
#include "game/pieces/SpawnManager.h"

int GoalFlight::findGoal(const std::function<bool(int kind, int remaining)>& accepts) {
    GoalTracker* goals = GoalTracker::getCurrent();
    if (goals == nullptr) {
        return -1;
    }
    int count = goals->getGoalCount();
    // Goals are tried in panel order and the search stops at the first match: if goals 1 and 3
    // both fit, the result is 1.
    for (int i = 0; i < count; ++i) {
        if (accepts(goals->getGoalKind(i), goals->getGoalRemaining(i))) {
            return i;
        }
    }
    return -1;
}

engine::Vec2 GoalFlight::iconPosition(const engine::Node* layer, int index) {
    if (layer == nullptr) {
        return engine::Vec2::ZERO;
    }
    return iconPosition(layer->getWorldToNodeTransform(), index);
}

engine::Vec2 GoalFlight::iconPosition(const engine::AffineTransform& worldToLayer, int index) {
    GoalTracker* goals = GoalTracker::getCurrent();
    if (goals == nullptr) {
        return engine::Vec2::ZERO;
    }
    return worldToLayer.apply(goals->getGoalIconWorldPosition(index));
}

engine::ActionInterval* GoalFlight::arc(const engine::Vec2& from, const engine::Vec2& to,
                                        float apexY) {
    return engine::EaseSineIn::create(ParabolicSpline1To::create(kDuration, from, to, apexY));
}

engine::ActionInterval* GoalFlight::arcShrinking(const engine::Vec2& from, const engine::Vec2& to,
                                                 float apexY) {
    // Both run at once and the step lasts as long as the longer one: the shrink ends after 0.6 s,
    // and the item flies the last 0.4 s at scale 0.6.
    return engine::Spawn::create(arc(from, to, apexY),
                                 engine::ScaleTo::create(kScaleDuration, kScale));
}

void GoalFlight::arrive(int index) {
    // The panel may have gone while the item was in the air (the play was left).
    if (GoalTracker* goals = GoalTracker::getCurrent()) {
        goals->notifyTargetStateChanged(index);
    }
}

bool GoalFlight::sendGift(Board& board, const engine::Vec2& from, int index) {
    engine::Node* front = board.mFrontLayer;
    // Without a front layer no piece is spawned, so the false path has nothing to give back.
    CandySprite* gift = front != nullptr
                            ? SpawnManager::getInstance()->spawnCandySprite(CandyGift, &board, 1)
                            : nullptr;
    if (gift == nullptr) {
        return false;
    }
    gift->setPosition(from);
    front->addChild(gift);
    const engine::Vec2 to = iconPosition(front, index);
    // The arrival callback holds plain pointers, so the board has to outlive the flight.
    Board* owner = &board;
    gift->runAction(
        engine::Sequence::create(arcShrinking(from, to, from.y - board.mCellSize.height),
                                 engine::CallFunc::create([owner, gift, index] {
                                     arrive(index);
                                     // The gift never stood on a cell; it has done its job.
                                     gift->removeFromParent();
                                     owner->retirePiece(gift);
                                 })));
    return true;
}

/*
 * A spider answers a hit in one of three ways: a ReasonBlast goes straight to the base explosion,
 * a CandySpider2 becomes a CandySpider1, and a CandySpider1 dies and sends a gift to its goal. The
 * gift leaves after the death but starts from the place measured before it.
 */
#include "game/pieces/SpiderCandySprite.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "game/board/Board.h"
#include "game/pieces/GoalFlight.h"
#include "game/pieces/SpawnManager.h"
#include "game/pieces/StrengthLadder.h"

void SpiderCandySprite::updateImage(bool backed) {
    (void)backed;
    CandySprite::updateImage(false);
}

bool SpiderCandySprite::explode(ExplosionReason reason) {
    if (reason == ReasonBlast) {
        return CandySprite::explode(reason);
    }
    // This hit costs a life but sends no gift. The next hit other than ReasonBlast finds
    // CandySpider1 and goes on to the death below.
    if (mType == CandySpider2) {
        StrengthLadder::setKind(*this, CandySpider1);
        return true;
    }
    // Measured before the death, which may take the spider off its layer.
    engine::Node* layer = getParent() != nullptr ? getParent() : mBoard;
    engine::Vec2 world =
        layer != nullptr ? layer->convertToWorldSpace(getPosition()) : getPosition();
    if (!CandySprite::explode(reason)) {
        return false;
    }
    sendGift(world);
    return true;
}

void SpiderCandySprite::sendGift(const engine::Vec2& world) {
    if (mBoard == nullptr || mBoard->mFrontLayer == nullptr) {
        return;
    }
    int goal = GoalFlight::findGoal(
        [](int kind, int remaining) { return kind == CandyGift && remaining > 0; });
    // A negative index means that no gift goal is still open, so nothing flies and nothing is
    // counted.
    if (goal < 0) {
        return;
    }
    // Without a gift to show, the goal is counted at once.
    if (!GoalFlight::sendGift(*mBoard, mBoard->mFrontLayer->convertToNodeSpace(world), goal)) {
        GoalFlight::arrive(goal);
    }
}

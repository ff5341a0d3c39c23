// What the player sees of a blast beyond the pieces themselves: the floating score labels
// and the whole-board animations, which blur the pieces while they play.
#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/nodes/Label.h"
#include "game/board/Board.h"
#include "game/board/ExplosionRules.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"

namespace {

constexpr float kLabelRiseSeconds = 1.0f;
constexpr float kLabelFadeDelay = 0.5f;
constexpr float kLabelFadeSeconds = 0.5f;

// Restores every piece still on the board that the animation blurred. Pieces that left
// the board meanwhile are gone and are not touched: the list is only compared against.
void endBlur(Board& board) {
    if (!board.mBlurMode && board.mBlurredCandies.empty()) {
        return;
    }
    for (engine::Node* layer : {board.mCandyLayer, board.mFrontLayer}) {
        if (layer == nullptr) {
            continue;
        }
        for (engine::Node* child : layer->getChildren()) {
            auto* candy = engine::refCast<CandySprite>(child);
            if (candy != nullptr && board.mBlurredCandies.contains(candy)) {
                board.setBlur(candy, false);
            }
        }
    }
    board.mBlurredCandies.clear();
    board.mBlurMode = false;
}

void startBlur(Board& board) {
    board.mBlurMode = true;
    List<CandySprite*> pieces(Board::kRows * Board::kCols);
    board.getAliveCandies2([](CandySprite* candy) { return !candy->mDead; }, pieces);
    for (CandySprite* candy : pieces) {
        if (!board.mBlurredCandies.contains(candy)) {
            board.mBlurredCandies.add(candy);
        }
        board.setBlur(candy, true);
    }
}

}  // namespace

void Board::showScoreLabel(int score, const engine::Vec2& position, int colorIndex) {
    if (mSpawnManager == nullptr || mTopEffectLayer == nullptr) {
        return;
    }
    engine::Label* label = mSpawnManager->spawnScoreLabel(score);
    if (label == nullptr) {
        return;
    }
    label->setPosition(position);
    label->setColor(ExplosionRules::getLabelColor(colorIndex));
    mTopEffectLayer->addChild(label);
    // A label near the top rises less, so that it never leaves the row above the board.
    const float ceiling = getCellPos(-1, 0).y;
    const float rise = std::min(mCellSize.height, ceiling - position.y);
    SpawnManager* spawner = mSpawnManager;
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kLabelRiseSeconds, engine::Vec2(0, rise)),
                              engine::Sequence::create(engine::DelayTime::create(kLabelFadeDelay),
                                                       engine::FadeOut::create(kLabelFadeSeconds))),
        engine::CallFunc::create([label, spawner] {
            label->removeFromParent();
            spawner->returnScoreLabel(label);
        })));
}

void Board::playSelfAnimation(BoardAnimationType type) {
    const char* name = getBoardAnimationName(type);
    // Without the board's animation there is nothing to blur for either.
    if (name == nullptr || mTimeline == nullptr || !mTimeline->play(name, false)) {
        return;
    }
    if (!ExplosionRules::isBlurredAnimation(type)) {
        return;
    }
    startBlur(*this);
    // Whatever the timeline plays last ends the blur; a later animation that replaces this
    // one before its end frame then ends it instead.
    mTimeline->setLastFrameCallFunc([this] { endBlur(*this); });
}

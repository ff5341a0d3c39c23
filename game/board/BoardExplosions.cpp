// Resolving one group taken from the explosion queue: the special a tapped group leaves
// behind, the score of every piece, the blast groups that fire specials queue for later, the
// damage a piece does to its cell and neighbours, and the conversions into specials.
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "game/board/Board.h"
#include "game/board/ExplosionCues.h"
#include "game/board/ExplosionRules.h"
#include "game/level/CandyKind.h"
#include "game/level/Math.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/GoalFlight.h"
#include "game/pieces/GoalTracker.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/SoundManager.h"

using engine::Vec2;

namespace {

constexpr float kRocketBlastDelay = 0.25f;
constexpr float kBombBlastDelay = 0.15f;
// A rubic with nothing of its colour to blast still holds the board this long.
constexpr float kLonelyRubicWait = 1.0f;
// A converted origin shows its new special this long after the old piece began to go.
constexpr float kConvertSeconds = 0.3f;
// Merging pieces swing back a little before they slide into the origin.
constexpr float kBackswingSeconds = 0.1f;
constexpr float kMergeSeconds = 0.2f;

// Takes a piece off the piece layer onto the front layer without stopping what it runs.
void moveToFront(Board& board, CandySprite* candy) {
    if (board.mFrontLayer == nullptr || candy->getParent() == board.mFrontLayer) {
        return;
    }
    // The board's reference keeps the piece alive between the two parents.
    candy->removeFromParentAndCleanup(false);
    board.mFrontLayer->addChild(candy);
}

// A one-life spider tapped: one gift flies to every gift goal still open.
void sendSpiderGifts(Board& board, CandySprite* spider) {
    GoalTracker* goals = GoalTracker::getCurrent();
    if (goals == nullptr || board.mFrontLayer == nullptr) {
        return;
    }
    for (int i = 0; i < goals->getGoalCount(); ++i) {
        if (goals->getGoalKind(i) == CandyGift && goals->getGoalRemaining(i) > 0) {
            // The piece layer and the front layer share one space.
            GoalFlight::sendGift(board, spider->getPosition(), i);
        }
    }
}

// A rubic blasts every piece of its colour; with none left it only goes itself, and the
// board waits a moment all the same.
void fireRubic(Board& board, CandySprite* rubic, ExplosionReason reason, CandySprite* origin,
               int bonus) {
    const int color = CandyKind::getColor(rubic->mType);
    auto targets = std::make_unique<CandyList>(Board::kRows * Board::kCols);
    board.getAliveCandies2(
        [color](CandySprite* candy) { return ExplosionRules::isColorBlastTarget(candy, color); },
        targets->mCandies);
    CandyList own(rubic, 0, ReasonBlast);
    if (!targets->mCandies.empty()) {
        board.explodeFiveCandy(own, ReasonBlast, std::move(targets), bonus, ConvertNone, false);
        return;
    }
    Board* owner = &board;
    rubic->runAction(engine::CallFunc::create(
        [owner, rubic] { owner->explodeCandy(rubic, ReasonBlast, ConvertNone, nullptr); }));
    auto wait = std::make_unique<CandyList>(rubic, kLonelyRubicWait, ReasonBlast);
    wait->mDone = true;
    board.queueExplosion(std::move(wait));
    SoundManager::playEffectSound(SoundManager::sound_die_candy_7);
    board.explodeCandy(rubic, reason, ConvertNone, origin);
}

// The origin of a tapped group becomes the special: the new piece takes the cell at once
// and shows after a moment, while the old piece goes through the front layer.
CandySprite* convertInPlace(Board& board, CandySprite* candy, CandyAndTargetID kind,
                            bool refreshImage) {
    if (board.mSpawnManager == nullptr) {
        return nullptr;
    }
    CandySprite* fresh = board.mSpawnManager->spawnCandySprite(kind, &board, 1);
    if (fresh == nullptr) {
        return nullptr;
    }
    fresh->setVisible(false);
    fresh->setPosition(candy->getPosition());
    fresh->mCell = candy->mCell;
    const engine::Size& content = candy->getContentSize();
    if (content.width > 0 && content.height > 0) {
        fresh->setScale(board.mCellSize.width / content.width,
                        board.mCellSize.height / content.height);
    }
    fresh->mExploding = false;
    board.addChildCandy(fresh);
    fresh->runAction(engine::Sequence::create(engine::Hide::create(),
                                              engine::DelayTime::create(kConvertSeconds),
                                              engine::Show::create()));

    if (refreshImage) {
        candy->updateImage(true);
    }
    moveToFront(board, candy);
    if (Cell* cell = candy->mCell) {
        cell->place(fresh);
    }
    candy->mAnimType = AnimDie;
    // The old piece leaves through the front layer; its cell already holds the special.
    candy->runAction(engine::Sequence::create(
        engine::DelayTime::create(kConvertSeconds),
        engine::CallFunc::create([candy] { candy->explodeSelf(true, false); })));
    return fresh;
}

}  // namespace

void Board::explodeCandyList(CandyList& group) {
    if (group.mCandies.empty()) {
        return;
    }
    CandySprite* first = group.mCandies.first();
    ConvertTo convert = ConvertNone;
    CandySprite* origin = nullptr;
    int baseBonus = 0;
    if (group.mReason == ReasonBlast) {
        if (first != nullptr && CandyKind::isSpecial(first->mType) && group.mCandies.count() > 1) {
            if (explodeSpecialCandyList(group, 0)) {
                return;
            }
            first = group.mCandies.first();
        }
        if (first != nullptr) {
            convert = ExplosionRules::getTapConversion(group.mCandies);
            baseBonus = ExplosionRules::getBaseBonus(first->mType, group.mCandies.count());
            origin = first;
        }
    }
    if (first == nullptr) {
        return;
    }
    const int count = group.mCandies.count();
    const Vec2 anchor = first->getPosition();
    const int colorIndex = first->mType % ExplosionRules::kLabelColorCount;

    if (group.mReason == ReasonBlast && first->mType == CandySpider1) {
        sendSpiderGifts(*this, first);
    }

    int bonus = baseBonus;
    // The count is read again on every round, should the group grow while it is resolved.
    for (int i = 0; i < group.mCandies.count(); ++i) {
        CandySprite* candy = group.mCandies[i];
        if (candy == nullptr || candy->mMoving || candy->getPropagating()) {
            continue;
        }
        if (explodeCandyByFunction(candy, group.mReason, convert, origin, bonus)) {
            ExplosionCues::addScore(ExplosionRules::kPieceScore);
            bonus += ExplosionRules::kPieceScore;
        }
    }

    // A plain tap of a few pieces earns its score without a label; blasts of specials show
    // what they earned.
    const bool plainTap = group.mReason == ReasonBlast && baseBonus == 0;
    if (bonus != 0 && !plainTap) {
        showScoreLabel(bonus, anchor, colorIndex);
    }
    if (convert == ConvertNone && group.mReason == ReasonBlast && count != 1) {
        SoundManager::playEffectSound(SoundManager::sound_die_candy_25);
    }
}

bool Board::explodeCandyByFunction(CandySprite* candy, ExplosionReason reason, ConvertTo convert,
                                   CandySprite* origin, int bonus) {
    if (candy == nullptr || candy->mDead) {
        return false;
    }
    // Without a cell there is nowhere to blast from; a rubic sweep removes specials
    // without letting them fire.
    if (candy->mCell == nullptr || reason == ReasonRubicSweep) {
        if (reason == ReasonRubicSweep && CandyKind::isRubic(candy->mType)) {
            candy->mAnimType = AnimRubicHit;
        }
        explodeCandy(candy, reason, convert, origin);
        return true;
    }
    if (CandyKind::isRubic(candy->mType)) {
        fireRubic(*this, candy, reason, origin, bonus);
        return true;
    }
    const int row = candy->mCell->mRow;
    const int col = candy->mCell->mCol;
    std::unique_ptr<CandyList> blast;
    switch (candy->mType) {
        case CandyRocketH:
            blast = std::make_unique<CandyList>(candy, kRocketBlastDelay, ReasonSpecial);
            getAliveCandiesAtRow(row, col, blast->mCandies, true, 0, false);
            candy->mAnimType = AnimRocketH;
            break;
        case CandyRocketV:
            blast = std::make_unique<CandyList>(candy, kRocketBlastDelay, ReasonSpecial);
            getAliveCandiesAtCol(row, col, blast->mCandies, true, 0, false);
            candy->mAnimType = AnimRocketV;
            break;
        case CandyBomb:
            blast = std::make_unique<CandyList>(candy, kBombBlastDelay, ReasonSpecial);
            getAliveCandiesAtCross(row, col, blast->mCandies);
            candy->mAnimType = AnimBomb;
            break;
        default:
            break;
    }
    if (blast != nullptr) {
        queueExplosion(std::move(blast));
        SoundManager::playEffectSound(SoundManager::sound_die_candy_7);
    }
    explodeCandy(candy, reason, convert, origin);
    return true;
}

void Board::explodeCandy(CandySprite* candy, ExplosionReason reason, ConvertTo convert,
                         CandySprite* origin) {
    if (candy == nullptr || candy->mDead || candy->mExploding) {
        return;
    }
    if (Cell* cell = candy->mCell) {
        if (cell->mIsLocked) {
            // The lock takes the hit; the piece under it stays.
            cell->onCandyExplosion(reason);
            return;
        }
        if (reason == ReasonBlast && candy->isEffectiveToNeighbors()) {
            cell->propagateToNeighbors();
        }
        const bool standsOnColor =
            cell->mCandy != nullptr && cell->mCandyType >= 1 && cell->mCandyType <= 46;
        if (reason == ReasonBlast || reason == ReasonRubicSweep ||
            (reason == ReasonSpecial && standsOnColor)) {
            cell->onCandyExplosion(reason);
        }
    }
    if (ExplosionRules::isConversion(convert)) {
        convertCandy(candy, convert, origin, true);
        return;
    }
    if (CandyKind::isDropItem(candy->mType)) {
        return;
    }
    candy->explode(reason);
}

CandySprite* Board::convertCandy(CandySprite* candy, ConvertTo convert, CandySprite* origin,
                                 bool refreshImage) {
    if (candy == nullptr) {
        return nullptr;
    }
    if (convert == ConvertRandomRocket) {
        convert = Math::random(2) == 0 ? ConvertRocketH : ConvertRocketV;
    }
    const int kind = ExplosionRules::getConvertedKind(convert, candy->mType);
    if (kind == 0) {
        return nullptr;
    }
    if (candy == origin) {
        return convertInPlace(*this, candy, static_cast<CandyAndTargetID>(kind), refreshImage);
    }

    candy->mExploding = true;
    if (refreshImage) {
        candy->updateImage(true);
    }
    moveToFront(*this, candy);
    candy->mAnimType = AnimNone;
    const Vec2 centre = origin != nullptr ? origin->getPosition() : candy->getPosition();
    candy->runAction(engine::Sequence::create(
        engine::MoveBy::create(kBackswingSeconds,
                               ExplosionRules::getBackswing(centre, candy->getPosition())),
        engine::MoveTo::create(kMergeSeconds, centre),
        engine::CallFunc::create([candy] { candy->explodeSelf(false, false); })));
    return nullptr;
}

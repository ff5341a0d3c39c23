// Specials tapped together combine: they merge into the tapped piece and play one stronger
// blast, with the board shaking and a whole-board animation. Rubics with other specials
// play the colour blast (ExplosionColorBlast.cpp).
#include <memory>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "game/board/Board.h"
#include "game/board/ExplosionCues.h"
#include "game/board/ExplosionRules.h"
#include "game/level/CandyKind.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/SoundManager.h"

using engine::Vec2;

namespace {

constexpr float kMergeBackswingSeconds = 0.1f;
// Backswing and slide take 0.3 s together, which must stay below kCentreDelay so that the others
// arrive before the tapped piece goes.
constexpr float kMergeSlideSeconds = 0.2f;
// The tapped piece goes once the others have slid into it.
constexpr float kCentreDelay = 0.5f;
constexpr float kComboEffectSeconds = 1.0f;
constexpr float kComboEffectScale = 2.3f;

// Takes over the wave. A null one is normal for combinations with a single wave, and an empty one
// can remain once the merging pieces have been taken out.
void queueWave(Board& board, std::unique_ptr<CandyList> wave) {
    if (wave == nullptr || wave->mCandies.empty()) {
        return;
    }
    board.queueExplosion(std::move(wave));
}

// The blast groups a merging combination sends from the tapped piece's cell.
struct Waves {
    // Stays owned here while the merge effect works on it through a plain pointer; ownership
    // passes on only when the wave is queued.
    std::unique_ptr<CandyList> first;
    std::unique_ptr<CandyList> second;
};

// What every merging combination ends with: its waves queued, its bonus scored and shown.
void finishMergingCombination(Board& board, CandySprite* centre, Waves waves, int bonus) {
    // Queue only after showMoveAndMergeEffect has run: it edits the waves, and this call gives
    // them away.
    queueWave(board, std::move(waves.first));
    queueWave(board, std::move(waves.second));
    ExplosionCues::addScore(bonus);
    board.showScoreLabel(bonus, centre->getPosition(),
                         centre->mType % ExplosionRules::kLabelColorCount);
}

// Sends one wave along the tapped piece's row and column. The centre is left out of both, because
// the merge effect explodes it separately.
void playRocketRocket(Board& board, CandyList& group, CandySprite* centre, int bonus) {
    const int row = centre->mCell->mRow;
    const int col = centre->mCell->mCol;
    Waves waves;
    waves.first = std::make_unique<CandyList>(0);
    waves.first->mReason = ReasonSpecial;
    board.getAliveCandiesAtRow(row, col, waves.first->mCandies, false, 0, false);
    board.getAliveCandiesAtCol(row, col, waves.first->mCandies, false, 0, false);
    // Counted on top of the group's own delay: a group delay of 0.2 s gives 0.95 s. The other
    // merging combinations use fixed delays.
    waves.first->mDelay = group.mDelay + 0.75f;
    // Must follow the collecting above, since it takes the merging pieces back out of the wave.
    board.showMoveAndMergeEffect(AnimBigCross, group, centre, waves.first.get(), nullptr, false);
    board.runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                             ExplosionCues::shake(0.3f, 10, 4)));
    ExplosionCues::playSoundAfter(board, SoundManager::sound_die_candy_2, 0.4f);
    board.playSelfAnimation(BoardAnimLinears);
    finishMergingCombination(board, centre, std::move(waves), bonus + 300);
}

// Three rows and three columns through the tapped piece; a tapped row rocket sends the rows
// first, anything else the columns.
void playBombRocket(Board& board, CandyList& group, CandySprite* centre, int bonus) {
    const int row = centre->mCell->mRow;
    const int col = centre->mCell->mCol;
    // For a piece tapped at row 3, column 4 this collects rows 3, 2 and 4, leaving out only the
    // centre cell. At the top edge row - 1 is -1, so the collecting method has to cope with a row
    // off the board.
    auto rows = [&](CandyList* wave) {
        board.getAliveCandiesAtRow(row, col, wave->mCandies, false, 0, false);
        board.getAliveCandiesAtRow(row - 1, col, wave->mCandies, true, 0, false);
        board.getAliveCandiesAtRow(row + 1, col, wave->mCandies, true, 0, false);
    };
    // The same pattern for columns. The eight cells around the centre therefore belong to both the
    // row wave and the column wave.
    auto cols = [&](CandyList* wave) {
        board.getAliveCandiesAtCol(row, col, wave->mCandies, false, 0, false);
        board.getAliveCandiesAtCol(row, col - 1, wave->mCandies, true, 0, false);
        board.getAliveCandiesAtCol(row, col + 1, wave->mCandies, true, 0, false);
    };
    Waves waves;
    waves.first = std::make_unique<CandyList>(0);
    waves.second = std::make_unique<CandyList>(0);
    waves.first->mReason = ReasonSpecial;
    waves.second->mReason = ReasonSpecial;
    ExplosionAnimType secondEffect;
    // A tapped bomb takes the else branch just as a column rocket does. mAnimType has to be set
    // here because the merge effect reads it to choose the first picture.
    if (centre->mType == CandyRocketH) {
        centre->mAnimType = AnimRocketH;
        rows(waves.first.get());
        cols(waves.second.get());
        secondEffect = AnimRocketV;
    } else {
        centre->mAnimType = AnimRocketV;
        cols(waves.first.get());
        rows(waves.second.get());
        secondEffect = AnimRocketH;
    }
    // The first wave comes 0.25 s after the tapped piece goes at 0.5 s, and the second 0.8 s after
    // the first. Effects, shakes and sounds below are timed to these two moments, so change them
    // together.
    waves.first->mDelay = 0.75f;
    waves.second->mDelay = 1.55f;
    // Both waves are passed, so a merging piece is taken out of each and is not struck again after
    // sliding in.
    board.showMoveAndMergeEffect(centre->mAnimType, group, centre, waves.first.get(),
                                 waves.second.get(), true);
    // Without a spawn manager only the second picture is missing; the second wave still blasts.
    if (board.mSpawnManager != nullptr) {
        board.showEffectDelay(
            board.mSpawnManager->spawnCandyExplosionEffect(secondEffect, CandyNoInit),
            centre->getPosition(), 1.45f, kComboEffectSeconds, kComboEffectScale);
    }
    board.runAction(engine::Sequence::create(
        engine::DelayTime::create(0.7f), ExplosionCues::shake(0.15f, 20, 4),
        engine::DelayTime::create(0.8f), ExplosionCues::shake(0.15f, 20, 4)));
    ExplosionCues::playSoundAfter(board, SoundManager::sound_die_candy_5x2, 0.4f);
    ExplosionCues::playSoundAfter(board, SoundManager::sound_die_candy_5x2, 1.4f);
    board.playSelfAnimation(BoardAnimBigLinear);
    finishMergingCombination(board, centre, std::move(waves), bonus + 250);
}

// Collects with the same method as the area booster, and uses its 0.9 s blast delay. The tapped
// piece goes earlier, at 0.5 s.
void playBigBomb(Board& board, CandyList& group, CandySprite* centre, int bonus) {
    Waves waves;
    waves.first = std::make_unique<CandyList>(0);
    waves.first->mReason = ReasonSpecial;
    board.getAliveCandiesAtBigCross(centre->mCell->mRow, centre->mCell->mCol,
                                    waves.first->mCandies);
    waves.first->mDelay = 0.9f;
    board.showMoveAndMergeEffect(AnimBigBomb, group, centre, waves.first.get(), nullptr, false);
    board.runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                             ExplosionCues::shake(0.3f, 20, 6)));
    ExplosionCues::playSoundAfter(board, SoundManager::sound_die_candy_5x5, 0.7f);
    board.playSelfAnimation(BoardAnimBigCross);
    finishMergingCombination(board, centre, std::move(waves), bonus + 300);
}

// A rubic with rockets or bombs turns every piece of its colour into that special.
void playRubicConversion(Board& board, CandyList& group, ConvertTo convert, int bonus) {
    // The colour comes from the first rubic in the group, wherever it stands: if a rocket was
    // tapped and the rubic is second, the rubic's colour still counts.
    int color = 0;
    for (CandySprite* candy : group.mCandies) {
        if (candy != nullptr && CandyKind::isRubic(candy->mType)) {
            color = CandyKind::getColor(candy->mType);
            break;
        }
    }
    auto targets = std::make_unique<CandyList>(Board::kRows * Board::kCols);
    board.getAliveCandies2(
        [color](CandySprite* candy) { return ExplosionRules::isColorBlastTarget(candy, color); },
        targets->mCandies);
    // The targets are handed over for good, while the group is only lent. Nothing merges here, so
    // the tapped piece's cell is not needed.
    board.explodeFiveCandy(group, group.mReason, std::move(targets), bonus + 300, convert, false);
}

void playRubicRubic(Board& board, CandyList& group, int bonus) {
    auto targets = std::make_unique<CandyList>(Board::kRows * Board::kCols);
    board.getAliveCandies3(
        [](CandySprite* candy) {
            // Colour plays no part: pieces of any colour are taken, except makers and those dead
            // or still moving. ConvertNone below means they are blasted without being turned into
            // specials.
            return !candy->mDead && !candy->mMoving && !CandyKind::isMaker(candy->mType);
        },
        targets->mCandies);
    board.explodeFiveCandy(group, group.mReason, std::move(targets), bonus + 400, ConvertNone,
                           true);
}

}  // namespace

// Returns true when a combination has taken over the group. On false nothing has been changed or
// queued, so the caller can still treat the group as an ordinary one.
bool Board::explodeSpecialCandyList(CandyList& group, int bonus) {
    if (!group.mFromTap || group.mCandies.empty()) {
        return false;
    }
    // The tapped piece has to be first in the list, since the merging combinations use it as their
    // centre.
    CandySprite* centre = group.mCandies.first();
    if (centre == nullptr) {
        return false;
    }
    const auto combination =
        ExplosionRules::getCombination(ExplosionRules::getCombinationKey(group.mCandies));
    // The merging combinations blast around the tapped piece's cell.
    const bool needsCell = combination == ExplosionRules::CombineRocketRocket ||
                           combination == ExplosionRules::CombineBombRocket ||
                           combination == ExplosionRules::CombineBigBomb;
    // The rubic combinations collect across the whole board, so they may go on without a cell.
    if (needsCell && centre->mCell == nullptr) {
        return false;
    }
    switch (combination) {
        case ExplosionRules::CombineRocketRocket:
            playRocketRocket(*this, group, centre, bonus);
            return true;
        case ExplosionRules::CombineBombRocket:
            playBombRocket(*this, group, centre, bonus);
            return true;
        case ExplosionRules::CombineBigBomb:
            playBigBomb(*this, group, centre, bonus);
            return true;
        case ExplosionRules::CombineRubicRocket:
            playRubicConversion(*this, group, ConvertRandomRocket, bonus);
            return true;
        case ExplosionRules::CombineRubicBomb:
            playRubicConversion(*this, group, ConvertBomb, bonus);
            return true;
        case ExplosionRules::CombineRubicRubic:
            playRubicRubic(*this, group, bonus);
            return true;
        // Listed by name instead of through a default, so compilers that check enum switches can
        // point out a combination added later.
        case ExplosionRules::CombineNone:
            break;
    }
    return false;
}

// Slides the other pieces into the first one and explodes them there, then explodes the first. The
// waves are only edited, not queued, and either may be null.
void Board::showMoveAndMergeEffect(ExplosionAnimType anim, CandyList& group, CandySprite* first,
                                   CandyList* wave1, CandyList* wave2, bool withEffect) {
    if (first == nullptr) {
        return;
    }
    const Vec2 centre = first->getPosition();
    // Copied because the callbacks below run after this method has returned, when the group may no
    // longer be there to read.
    const ExplosionReason reason = group.mReason;
    for (CandySprite* candy : group.mCandies) {
        if (candy == nullptr || candy == first) {
            continue;
        }
        // Merging pieces die in the tapped piece instead of firing.
        if (wave1 != nullptr) {
            // A rocket lying in the tapped piece's row was collected into the wave as well; left
            // there, it would be struck again after it had merged.
            wave1->mCandies.remove(candy);
        }
        if (wave2 != nullptr) {
            wave2->mCandies.remove(candy);
        }
        // Cleared before the explosion at 0.3 s, so the merging piece goes without an effect of
        // its own.
        candy->mAnimType = AnimNone;
        candy->runAction(engine::Sequence::create(
            engine::MoveBy::create(kMergeBackswingSeconds,
                                   ExplosionRules::getBackswing(centre, candy->getPosition())),
            engine::MoveTo::create(kMergeSlideSeconds, centre),
            engine::CallFunc::create(
                [this, candy, reason] { explodeCandy(candy, reason, ConvertNone, nullptr); })));
    }
    // With AnimNone the others still merge and explode, but the first piece is left standing.
    if (anim == AnimNone) {
        return;
    }
    // Here the picture is spawned separately at the larger combination scale, chosen by the
    // piece's own mAnimType; anim itself serves only for the check above. The type is cleared
    // after that, so the piece does not show the effect a second time.
    if (withEffect) {
        if (mSpawnManager != nullptr) {
            showEffectDelay(mSpawnManager->spawnCandyExplosionEffect(first->mAnimType, CandyNoInit),
                            centre, kCentreDelay, kComboEffectSeconds, kComboEffectScale);
        }
        first->mAnimType = AnimNone;
    } else {
        // Without a separate effect the piece carries the animation itself and plays it when it
        // explodes.
        first->mAnimType = anim;
    }
    // Fires at 0.5 s, 0.2 s after the last slide has ended and together with the delayed effect
    // above.
    first->runAction(ExplosionCues::after(kCentreDelay, [this, first, reason] {
        explodeCandy(first, reason, ConvertNone, nullptr);
    }));
}

// The rubic's colour blast: rainbow lines run from the rubic to every target, the targets
// turn into specials when the blast converts, and the targets' group explodes once the lines
// are done. A rubic fired alone, with rockets or bombs, or with another rubic plays it.
#include <memory>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Sprite.h"
#include "game/board/Board.h"
#include "game/board/ExplosionCues.h"
#include "game/board/ExplosionRules.h"
#include "game/level/CandyKind.h"
#include "game/level/Math.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/SpawnManager.h"
#include "game/shell/SoundManager.h"

using engine::Vec2;

namespace {

// Time the whole-board animation and the rubic's own effect wait for the merge.
constexpr float kColorBlastLead = 0.5f;

constexpr const char* kRainbowLineFile = "EfxRainbow_line.csb";
constexpr const char* kRainbowStarImage = "images/atlas3/1.png";
// Length in points of the rainbow line's picture at scale 1.
constexpr float kRainbowLineLength = 70;
constexpr float kRainbowStarScale = 0.8f;
constexpr float kRainbowStepSeconds = 0.05f;
constexpr float kRainbowReachSeconds = 0.25f;
// The hat's burst marks a piece that has just turned into a special.
constexpr CandyAndTargetID kBurstKind = static_cast<CandyAndTargetID>(CandyHat + 1);

// Line k of a colour blast of n targets runs from the rubic to its target; when it has
// reached it, the target becomes its special (and takes its old place in the pending list).
void drawRainbowLine(Board& board, const Vec2& from, CandySprite* target, int k, int n,
                     ConvertTo convert, float extra, bool intoPending) {
    engine::Node* front = board.mFrontLayer;
    if (target == nullptr || front == nullptr) {
        return;
    }
    const Vec2 to = target->getPosition();
    engine::Node* line = engine::LayoutReader::createNode(kRainbowLineFile);
    if (line != nullptr) {
        if (engine::ActionTimeline* timeline =
                engine::LayoutReader::createTimeline(kRainbowLineFile)) {
            line->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
    } else {
        // Without its picture the line still carries the conversion at its time.
        line = engine::Node::create();
    }
    line->setPosition(from);
    line->setScale(0);
    line->setAnchorPoint(Vec2(0.5f, 0.5f));
    line->setRotation(Math::getRotation(from, to) + 90);
    line->setVisible(false);
    front->addChild(line);

    engine::RefPtr<engine::Sprite> star(engine::Sprite::create(kRainbowStarImage));
    if (star) {
        star->setPosition(from);
        star->setScale(kRainbowStarScale);
        star->setVisible(false);
        front->addChild(star.get());
    }

    engine::RefPtr<CandySprite> piece(target);
    Board* owner = &board;
    auto convertTarget = [owner, piece, convert, intoPending] {
        if (piece->mDead || convert == ConvertNone || piece->mCell == nullptr) {
            return;
        }
        ConvertTo made = convert;
        if (made == ConvertRandomRocket) {
            made = Math::random(2) == 0 ? ConvertRocketH : ConvertRocketV;
        }
        CandySprite* special = owner->convertCandy(piece.get(), made, piece.get(), false);
        if (special == nullptr) {
            return;
        }
        if (intoPending) {
            int at = owner->mPendingList.indexOf(piece.get());
            if (at >= 0) {
                owner->mPendingList.set(at, special);
            }
        }
        if (owner->mSpawnManager != nullptr) {
            owner->showEffect(owner->mSpawnManager->spawnCandyExplosionEffect(AnimDie, kBurstKind),
                              special->getPosition(), 0.5f, 1.0f);
        }
    };

    const float reach = from.distance(to);
    line->runAction(engine::Sequence::create(
        {engine::DelayTime::create(k * kRainbowStepSeconds + 0.5f), engine::Show::create(),
         engine::CallFunc::create([star, to] {
             if (star) {
                 star->setVisible(true);
                 star->runAction(engine::MoveTo::create(kRainbowReachSeconds, to));
             }
         }),
         engine::Spawn::create(
             engine::MoveTo::create(kRainbowReachSeconds, (from + to) * 0.5f),
             engine::ScaleTo::create(kRainbowReachSeconds, reach / kRainbowLineLength, 1.0f)),
         engine::DelayTime::create((n - k) * kRainbowStepSeconds + 0.4f),
         engine::CallFunc::create(convertTarget), engine::DelayTime::create(extra),
         engine::CallFunc::create([star] {
             if (star) {
                 star->removeFromParent();
             }
         }),
         engine::RemoveSelf::create(true)}));
}

}  // namespace

bool Board::explodeFiveCandy(CandyList& group, ExplosionReason reason,
                             std::unique_ptr<CandyList> targets, int bonus, ConvertTo convert,
                             bool everything) {
    // The targets become the blast group and go into the queue, or are dropped here.
    std::unique_ptr<CandyList> blast =
        targets != nullptr ? std::move(targets) : std::make_unique<CandyList>(0);
    CandySprite* first = group.mCandies.first();
    if (first == nullptr) {
        return true;
    }
    CandySprite* rubic = first;
    for (CandySprite* candy : group.mCandies) {
        if (candy != nullptr && CandyKind::isRubic(candy->mType)) {
            rubic = candy;
            break;
        }
    }
    const int n = blast->mCandies.count();
    const bool converting = convert != ConvertNone;
    const float extra = converting ? 0.5f : 0.0f;
    const int label = bonus + ExplosionRules::kPieceScore * (n - 1) + 200;
    const Vec2 centre = first->getPosition();

    if (!everything) {
        SoundManager::playEffectSound(SoundManager::sound_die_candy_6);
        ExplosionCues::playBoardAnimationAfter(
            *this, converting ? BoardAnimFiveSimple : BoardAnimFiveSimple2, kColorBlastLead);
    } else {
        ExplosionCues::playBoardAnimationAfter(*this, BoardAnimFiveFive, kColorBlastLead);
    }

    if (!everything && n == 0) {
        // Nothing of the colour is left: the specials still merge and go, and the board
        // waits as long as a blast would have taken.
        showMoveAndMergeEffect(first->mAnimType, group, first, nullptr, nullptr, false);
        group.mDone = true;
        group.mDelay = kColorBlastLead + 0.5f;
        return true;
    }

    showMoveAndMergeEffect(AnimNone, group, first, nullptr, nullptr, false);
    if (!everything) {
        if (group.mCandies.count() == 1) {
            first->mAnimType = AnimNone;
            first->runAction(ExplosionCues::after(kColorBlastLead, [this, first, reason] {
                explodeCandy(first, reason, ConvertNone, nullptr);
            }));
        }
        if (mSpawnManager != nullptr) {
            showEffectDelay(mSpawnManager->spawnCandyExplosionEffect(AnimDie, rubic->mType), centre,
                            kColorBlastLead, n * 0.05f + 0.5f + extra, 1.0f);
        }
    } else if (mSpawnManager != nullptr) {
        showEffectDelay(mSpawnManager->spawnCandyExplosionEffect(AnimRubicAll, rubic->mType),
                        centre, kColorBlastLead, 2.0f, 1.4f);
    }

    first->mAnimType = AnimNone;
    const ExplosionReason lateReason = blast->mReason;
    first->runAction(ExplosionCues::after(n * 0.1f + 0.5f, [this, first, lateReason] {
        explodeCandy(first, lateReason, ConvertNone, nullptr);
    }));

    blast->mReason = ReasonSpecial;
    blast->mDelay = (n + 2) * 0.05f + 0.5f + 0.8f + extra;
    // Borrowed from the queue, which owns the group from here on.
    CandyList* queued = blast.get();
    queueExplosion(std::move(blast));

    ExplosionCues::addScore(200);
    for (int i = 1; i < group.mCandies.count(); ++i) {
        ExplosionCues::addScore(ExplosionRules::kPieceScore);
    }
    if (label > 0) {
        showScoreLabel(label, centre, 0);
    }

    if (!everything) {
        const bool combination = group.mCandies.count() > 1;
        if (combination) {
            // The new specials wait there to be fired one per settle.
            mPendingList.clear();
            for (CandySprite* candy : queued->mCandies) {
                mPendingList.add(candy);
            }
        }
        for (int k = 0; k < n; ++k) {
            drawRainbowLine(*this, centre, queued->mCandies[k], k, n, convert, extra, combination);
        }
    } else {
        runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
                                           ExplosionCues::shake(0.2f, 25, 6)));
        // Everything goes without firing: specials swept up by two rubics do not blast.
        queued->mReason = ReasonRubicSweep;
        queued->mDelay = 1.5f;
        ExplosionCues::playSoundAfter(*this, SoundManager::sound_die_candy_6x6, 0.5f);
    }
    return true;
}

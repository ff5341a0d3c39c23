/*
 * Builds pieces, effects and score labels through one shared instance. A piece's kind is mapped to
 * a class number, the number picks a maker from a table, and preparePiece adds the reference, sets
 * up the kind and makes the piece visible. Effects go a similar way: animation and kind give a
 * number, the number gives a file name, and the ending of the name decides between an animated
 * layout and a single sprite frame. Score labels are reused: spawnScoreLabel and returnScoreLabel
 * pass them out of and into mScoreLabels, one reference travelling with each.
 */
#include "game/pieces/SpawnManager.h"

#include "game/board/Board.h"

#include <cstring>
#include <new>
#include <string>

#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/level/CandyKind.h"
#include "game/pieces/BubbleCandySprite.h"
#include "game/pieces/BubbleMakerCandySprite.h"
#include "game/pieces/CandleCandySprite.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/ChairCandySprite.h"
#include "game/pieces/ChocoCandySprite.h"
#include "game/pieces/ColorCandySprite.h"
#include "game/pieces/ColorChairCandySprite.h"
#include "game/pieces/ColorChocoCandySprite.h"
#include "game/pieces/DropCandySprite.h"
#include "game/pieces/EffectTable.h"
#include "game/pieces/FrozenCandySprite.h"
#include "game/pieces/FrozenMakerCandySprite.h"
#include "game/pieces/GiftBoxCandySprite.h"
#include "game/pieces/GiftCandySprite.h"
#include "game/pieces/HatCandySprite.h"
#include "game/pieces/JewelCandySprite.h"
#include "game/pieces/MarkTopLevelCandySprite.h"
#include "game/pieces/MetalChocoCandySprite.h"
#include "game/pieces/MushRoomCandySprite.h"
#include "game/pieces/NelumboLikeCandySprite.h"
#include "game/pieces/NelumboMakerCandySprite.h"
#include "game/pieces/OctopusCandySprite.h"
#include "game/pieces/PieceNames.h"
#include "game/pieces/PiggyCandySprite.h"
#include "game/pieces/RotorBombCandySprite.h"
#include "game/pieces/RubicCandySprite.h"
#include "game/pieces/SpiderCandySprite.h"
#include "game/pieces/SwapPiggyCandySprite.h"
#include "game/pieces/TimebombCandySprite.h"
#include "game/pieces/TreeBoxCandySprite.h"
#include "game/pieces/TreeBoxMakerCandySprite.h"
#include "game/pieces/WiredCandySprite.h"

SpawnManager* SpawnManager::_instance = nullptr;

namespace {

// Both ends count, so callers pass the first and last kind of a run.
bool inRange(int kind, int lo, int hi) {
    return kind >= lo && kind <= hi;
}

// The length test comes first, as a name shorter than the suffix would put the start of the
// comparison before the string. For "a.csb" and ".csb" the lengths are 5 and 4, so it compares
// from index 1.
bool endsWith(const char* name, const char* suffix) {
    size_t n = std::strlen(name);
    size_t s = std::strlen(suffix);
    return n >= s && std::strcmp(name + n - s, suffix) == 0;
}

// Constructed and set up as a sprite, or null; autoreleased like every engine create.
template <typename T>
CandySprite* makePiece() {
    T* piece = new (std::nothrow) T();
    if (piece == nullptr) {
        return nullptr;
    }
    // A piece that fails here has not been autoreleased yet, so deleting it directly frees it
    // exactly once.
    if (!piece->init()) {
        delete piece;
        return nullptr;
    }
    piece->autorelease();
    return piece;
}

using PieceMaker = CandySprite* (*)();

// Indexed by class number.
const PieceMaker kPieceMakers[SpawnManager::kClassCount] = {
    makePiece<ColorCandySprite>,         // 0
    makePiece<RotorBombCandySprite>,     // 1
    makePiece<RubicCandySprite>,         // 2
    makePiece<DropCandySprite>,          // 3
    makePiece<NelumboLikeCandySprite>,   // 4
    makePiece<ChocoCandySprite>,         // 5
    makePiece<BubbleCandySprite>,        // 6
    makePiece<WiredCandySprite>,         // 7
    makePiece<TreeBoxCandySprite>,       // 8
    makePiece<MushRoomCandySprite>,      // 9
    makePiece<ColorChocoCandySprite>,    // 10
    makePiece<TimebombCandySprite>,      // 11
    makePiece<MetalChocoCandySprite>,    // 12
    makePiece<JewelCandySprite>,         // 13
    makePiece<HatCandySprite>,           // 14
    makePiece<ColorChairCandySprite>,    // 15
    makePiece<BubbleMakerCandySprite>,   // 16
    makePiece<TreeBoxMakerCandySprite>,  // 17
    makePiece<FrozenCandySprite>,        // 18
    makePiece<FrozenMakerCandySprite>,   // 19
    makePiece<SpiderCandySprite>,        // 20
    makePiece<PiggyCandySprite>,         // 21
    makePiece<SwapPiggyCandySprite>,     // 22
    makePiece<GiftCandySprite>,          // 23
    makePiece<ChairCandySprite>,         // 24
    makePiece<NelumboMakerCandySprite>,  // 25
    makePiece<CandleCandySprite>,        // 26
    makePiece<OctopusCandySprite>,       // 27
    makePiece<GiftBoxCandySprite>,       // 28
    makePiece<MarkTopLevelCandySprite>,  // 29
};

// The part every way of making a piece shares once the object exists.
CandySprite* preparePiece(CandySprite* piece, CandyAndTargetID kind, Board* board) {
    // The board's own reference, dropped two seconds after the piece leaves the board; a
    // piece made for no board carries it for whoever asked.
    if (board != nullptr) {
        // The reference is taken before initWithType, so the piece is held whatever the set-up
        // does.
        board->keepPiece(piece);
    } else {
        // Autorelease has given up the creation reference; this one keeps the piece alive
        // afterwards, and the caller owes the matching release.
        piece->retain();
    }
    // Every kind's set-up succeeds or shows nothing; a piece is handed out either way,
    // because callers place what they asked for without checking.
    piece->initWithType(kind, board);
    piece->setRotation(0);
    piece->setVisible(true);
    return piece;
}

}  // namespace

// Creation takes no lock, so the first call belongs on the main thread, where pieces and effects
// are made.
SpawnManager* SpawnManager::getInstance() {
    if (_instance == nullptr) {
        _instance = new (std::nothrow) SpawnManager();
    }
    return _instance;
}

void SpawnManager::destroyInstance() {
    // The destructor resets _instance, so the next getInstance builds a new factory; with no
    // factory the delete does nothing.
    delete _instance;
}

SpawnManager::SpawnManager() {
    // A factory constructed directly also becomes the shared one, replacing the pointer to any
    // earlier one.
    _instance = this;
    mScoreLabels.reserve(kLabelPoolCapacity);
}

SpawnManager::~SpawnManager() {
    // Gives up the pool's reference for the labels resting in the list; a label being shown is not
    // in it and is left alone.
    for (engine::Label* label : mScoreLabels) {
        label->release();
    }
    // An older factory destroyed after a newer one took over must not clear the newer one's
    // pointer.
    if (_instance == this) {
        _instance = nullptr;
    }
}

// ---- pieces -------------------------------------------------------------------------------

int SpawnManager::getCandyClassNumber(int kind) {
    // The tests run from top to bottom and the first match wins. The result indexes kPieceMakers,
    // so the two must agree: kind 118 lies between CandyRocketH and CandyBomb, gives 1, and entry
    // 1 makes a RotorBombCandySprite. A new class needs a test here, an entry at the same position
    // in the table and a larger kClassCount.
    if (inRange(kind, CandyRocketH, CandyBomb))
        return 1;
    if (CandyKind::inFamily(kind, CandyRubic))
        return 2;
    if (inRange(kind, CandyDrop1, CandyDrop8))
        return 3;
    if (kind == CandyNelumbo)
        return 4;
    if (inRange(kind, CandyChoco1, CandyChoco5))
        return 5;
    if (kind == CandyBubble)
        return 6;
    if (kind == CandyWire)
        return 7;
    if (kind == CandyTreeBox1 || kind == CandyTreeBox2)
        return 8;
    if (CandyKind::inFamily(kind, CandyMushroom))
        return 9;
    if (CandyKind::inFamily(kind, CandyColorChoco))
        return 10;
    if (CandyKind::inFamily(kind, CandyTimebomb))
        return 11;
    if (kind == CandyMetalChoco)
        return 12;
    if (CandyKind::inFamily(kind, CandyJewel))
        return 13;
    if (CandyKind::inFamily(kind, CandyHat))
        return 14;
    if (CandyKind::inFamily(kind, CandyColorChair))
        return 15;
    if (kind == CandyBubbleMaker)
        return 16;
    if (kind == CandyTreeBoxMaker)
        return 17;
    if (kind == CandyFrozen)
        return 18;
    if (kind == CandyFrozenMaker)
        return 19;
    if (kind == CandySpider1 || kind == CandySpider2)
        return 20;
    if (inRange(kind, CandyPiggy1, CandyPiggy3))
        return 21;
    if (kind == CandySwapPiggy)
        return 22;
    if (kind == CandyGift)
        return 23;
    if (kind == CandyChair)
        return 24;
    if (kind == CandyNelumboMaker)
        return 25;
    if (kind == CandyCandle || kind == CandyCandleStage1 || kind == CandyCandleStage2)
        return 26;
    if (kind == CandyOctopus)
        return 27;
    if (kind == CandyGiftBox)
        return 28;
    if (kind == CandyMarkTopLevel)
        return 29;
    // Unlisted kinds fall through to the colour class, so an unknown kind still gets a piece
    // rather than null.
    return 0;
}

CandySprite* SpawnManager::createCandySprite(int classNumber) {
    // Guards the table index: 29 is the last valid number, and 30 gives null.
    if (classNumber < 0 || classNumber >= kClassCount) {
        return nullptr;
    }
    return kPieceMakers[classNumber]();
}

CandySprite* SpawnManager::spawnCandySprite(CandyAndTargetID kind, Board* board, int facing) {
    CandySprite* piece = createCandySprite(getCandyClassNumber(kind));
    if (piece == nullptr) {
        // Only when memory is exhausted; there is nothing to hand out then.
        return nullptr;
    }
    // The facing is stored before preparePiece, so it is in place while initWithType runs. For
    // other kinds the argument is ignored.
    if (kind == CandyFrozen) {
        piece->mFacing = facing;
    }
    return preparePiece(piece, kind, board);
}

CandySprite* SpawnManager::candySpriteSafeRetain(CandyAndTargetID kind, Board* board) {
    // Skips the class table, so no subclass override applies, whatever the kind.
    CandySprite* piece = makePiece<CandySprite>();
    if (piece == nullptr) {
        return nullptr;
    }
    return preparePiece(piece, kind, board);
}

// ---- effects ------------------------------------------------------------------------------

const char* SpawnManager::getEffectFileName(int number) {
    return getEffectName(number);
}

int SpawnManager::getDeathEffectNumber(int kind) {
    // Tested first, so a colour-matching kind uses its colour as the effect number, even if it
    // also appears in the list below.
    if (CandyKind::isColorMatching(kind)) {
        return CandyKind::getColor(kind);
    }
    // These kinds have an effect under their own number: an octopus, kind 144, gives effect 144.
    // The rest give 0, which means no effect.
    bool ownEffect = CandyKind::inFamily(kind, CandyRubic) ||
                     CandyKind::inFamily(kind, CandyMushroom) ||
                     CandyKind::inFamily(kind, CandyColorChoco) || inRange(kind, 111, 126) ||
                     inRange(kind, CandyPiggy1, CandySpider2) || kind == CandyOctopus ||
                     kind == CandyMetalChoco || kind == CandyNelumbo ||
                     inRange(kind, CandyWire, CandySwapPiggy) || kind == CandyFrozen ||
                     kind == CandyCandleStage1 || kind == CandyCandleStage2;
    return ownEffect ? kind : 0;
}

int SpawnManager::getExplosionEffectNumber(ExplosionAnimType anim, int kind) {
    switch (anim) {
        case AnimDie:
            return getDeathEffectNumber(kind);
        case AnimDieColor:
            // Unlike AnimDie, this has no fallback to the kind's own number; a kind that does not
            // match by colour gives 0.
            return CandyKind::isColorMatching(kind) ? CandyKind::getColor(kind) : 0;
        // From here down the number depends on the animation alone and the kind plays no part.
        case AnimRocketH:
            return 117;
        case AnimRocketV:
            return 118;
        case AnimBomb:
            return 119;
        case AnimBigCross:
            return 201;
        case AnimBigBomb:
            return 202;
        case AnimRocketV2:
            return 212;
        case AnimRubicAll:
            return 204;
        case AnimRubicHit:
            return 205;
        case AnimCup:
            return 217;
        case AnimBox:
            return 220;
        case AnimRemainAlarm:
            return 221;
        case AnimDoneStar:
            return 222;
        default:
            return 0;
    }
}

engine::Node* SpawnManager::createEffect(int number, bool flag) {
    (void)flag;
    // Numbers below 1 never reach the table, since 0 stands for no effect.
    const char* name = number >= 1 ? getEffectName(number) : nullptr;
    if (name == nullptr) {
        return nullptr;
    }
    // The same name as a string made once, which spares building a new one for each layout or
    // sprite look-up.
    const std::string& nameString = piecenames::effect(number);
    if (endsWith(name, ".csb")) {
        engine::Node* tree = engine::LayoutReader::createNode(nameString);
        if (tree == nullptr) {
            return nullptr;
        }
        // A layout without a timeline is still returned, just without movement. With one, it
        // starts at frame 0 and does not loop, and the tag lets it be found on the root later.
        if (engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(nameString)) {
            timeline->setTag(kEffectTimelineTag);
            timeline->gotoFrameAndPlay(0, false);
            tree->runAction(timeline);
        }
        return tree;
    }
    if (endsWith(name, ".png")) {
        return engine::Sprite::createWithSpriteFrameName(nameString);
    }
    return nullptr;
}

engine::Node* SpawnManager::spawnCandyExplosionEffect(ExplosionAnimType anim,
                                                      CandyAndTargetID kind) {
    int number = getExplosionEffectNumber(anim, kind);
    // Null covers both no number and a number without a usable file, so callers must check;
    // PiggyEnding, for one, puts an empty node in its place.
    return number > 0 ? createEffect(number, true) : nullptr;
}

engine::Node* SpawnManager::spawnFiveExplosionEffect(ExplosionAnimType anim) {
    return spawnCandyExplosionEffect(anim, CandyNone);
}

engine::Node* SpawnManager::spawnEffect(int number) {
    // Accepts 1 to 222; the upper limit is kEffectCount itself, which is already out of range.
    if (number < 1 || number >= kEffectCount) {
        return nullptr;
    }
    return createEffect(number, true);
}

engine::Node* SpawnManager::spawnBoosterUseEffect(BoosterType type) {
    // Booster effects share the numbering of the animations: type 2 gives 212, the number
    // AnimRocketV2 uses. A type of 13 or more reaches 223 and gives null.
    return spawnEffect(210 + type);
}

// ---- score labels -------------------------------------------------------------------------

engine::Label* SpawnManager::createScoreLabel(int score) {
    engine::Label* label = engine::Label::createWithBMFont(kScoreFont, std::to_string(score),
                                                           engine::TextHAlignment::CENTER);
    if (label == nullptr) {
        return nullptr;
    }
    // Set only at creation; spawnScoreLabel does not set it again on a reused label.
    label->setScale(kScoreLabelScale);
    // The pool's reference: it travels with the label while it is shown and comes back
    // with it.
    label->retain();
    return label;
}

engine::Label* SpawnManager::spawnScoreLabel(int score) {
    if (mScoreLabels.empty()) {
        return createScoreLabel(score);
    }
    engine::Label* label = mScoreLabels.back();
    // Taking the label out releases nothing; its reference goes with it until returnScoreLabel.
    mScoreLabels.pop_back();
    label->setString(std::to_string(score));
    // Text and opacity are all that is reset, so a label that faded out is visible again, while
    // its position, scale and other state stay as they were when it came back.
    label->setOpacity(255);
    return label;
}

void SpawnManager::returnScoreLabel(engine::Label* label) {
    if (label == nullptr) {
        return;
    }
    // Grows in steps of 16 instead of leaving the step to the vector: with a capacity of 64, the
    // 65th label first raises it to at least 80.
    if (mScoreLabels.size() == mScoreLabels.capacity()) {
        mScoreLabels.reserve(mScoreLabels.capacity() + kLabelPoolGrowth);
    }
    // No retain here, because the label brings its reference back with it. Each label must
    // therefore be returned once per showing; a second return would list it twice on one
    // reference.
    mScoreLabels.push_back(label);
}

/*
 * Holds the blast rules as functions without state: what a tapped group turns into, the bonus it
 * earns, which combination a set of specials makes, and which pieces a colour blast hits. For
 * combinations, getCombinationKey sums a weight per piece and getCombination reads the sum back
 * through ranges.
 */
#include "game/board/ExplosionRules.h"

#include "game/level/BoardAnimationType.h"
#include "game/level/CandyAndTargetID.h"
#include "game/level/CandyKind.h"
#include "game/level/Cell.h"
#include "game/pieces/CandySprite.h"

namespace {

// The weights are far apart so that one sum tells the kinds apart: a rubic and a bomb give 101000,
// a bomb and two rockets 1002. This holds while the lighter pieces together stay below the next
// weight.
constexpr int kRubicWeight = 100000;
constexpr int kBombWeight = 1000;

const engine::Color3B kLabelColors[ExplosionRules::kLabelColorCount] = {
    engine::Color3B(255, 255, 255), engine::Color3B(255, 0, 0), engine::Color3B(255, 255, 0),
    engine::Color3B(0, 0, 255),     engine::Color3B(0, 255, 0), engine::Color3B(255, 0, 255),
    engine::Color3B(255, 127, 0),
};

bool inRange(int kind, int lo, int hi) {
    return kind >= lo && kind <= hi;
}

}  // namespace

ConvertTo ExplosionRules::getTapConversion(const List<CandySprite*>& group) {
    const CandySprite* first = group.first();
    if (first == nullptr) {
        return ConvertNone;
    }
    const int n = group.count();
    // Spiders are decided before the size is looked at, so a group of ten that starts with one
    // does not become a rubic.
    if (first->mType == CandySpider2) {
        return ConvertSpider;
    }
    if (first->mType == CandySpider1) {
        return ConvertNone;
    }
    if (n == 5 || n == 6) {
        // The rocket's direction is the one the surface pass marked on the group.
        for (const CandySprite* piece : group) {
            // The range starts one past CandyColorRocketH, as colours are added to the family
            // value. The cast below needs ConvertTo to share its values with those families.
            if (piece != nullptr && inRange(piece->mType, CandyColorRocketH + 1,
                                            CandyColorRocketV + CandyKind::kColorCount)) {
                return static_cast<ConvertTo>(CandyKind::getFamily(piece->mType));
            }
        }
        return ConvertNone;
    }
    if (n >= 7 && n <= 9) {
        return ConvertBomb;
    }
    if (n >= 10) {
        return ConvertRubic;
    }
    return ConvertNone;
}

int ExplosionRules::getBaseBonus(int firstKind, int count) {
    if (firstKind == CandySpider1 || firstKind == CandySpider2) {
        return 0;
    }
    if (count == 5 || count == 6) {
        return 100;
    }
    if (count >= 7 && count <= 9) {
        return 150;
    }
    if (count >= 10) {
        return 200;
    }
    // A single piece earns by its kind, as a special fired alone; groups of 2 to 4 fall through to
    // 0.
    if (count == 1) {
        if (CandyKind::isRocket(firstKind)) {
            return 100;
        }
        if (firstKind == CandyBomb) {
            return 150;
        }
        if (CandyKind::isRubic(firstKind)) {
            return 200;
        }
    }
    return 0;
}

int ExplosionRules::getConvertedKind(ConvertTo convert, int kind) {
    switch (convert) {
        case ConvertRocketH:
            return CandyRocketH;
        case ConvertRocketV:
            return CandyRocketV;
        case ConvertBomb:
            return CandyBomb;
        case ConvertRubic:
            // The rubic keeps the colour of the piece it is made from.
            return CandyRubic + CandyKind::getColor(kind);
        case ConvertSpider:
            return CandySpider1;
        default:
            return 0;
    }
}

bool ExplosionRules::isConversion(ConvertTo convert) {
    // ConvertRandomRocket has no kind of its own until a direction is drawn, so getConvertedKind
    // gives 0 for it and it is tested apart.
    return convert == ConvertRandomRocket || getConvertedKind(convert, 0) != 0;
}

int ExplosionRules::getCombinationWeight(int kind) {
    if (CandyKind::isRubic(kind)) {
        return kRubicWeight;
    }
    if (kind == CandyBomb) {
        return kBombWeight;
    }
    return 1;
}

int ExplosionRules::getCombinationKey(const List<CandySprite*>& group) {
    int key = 0;
    for (const CandySprite* piece : group) {
        // A null entry is weighed as kind 0 and still counts as a piece.
        key += getCombinationWeight(piece != nullptr ? piece->mType : 0);
    }
    return key;
}

// The ranges are tested from heaviest to lightest, so the order matters. Two bombs give 2000,
// above 1999, and make the big bomb; a rubic and a rocket give 100001. A lone rubic (100000), bomb
// (1000) or rocket (1) misses every range and combines with nothing.
ExplosionRules::Combination ExplosionRules::getCombination(int key) {
    if (key > 2 * kRubicWeight - 1) {
        return CombineRubicRubic;
    }
    if (key > kRubicWeight + kBombWeight - 1) {
        return CombineRubicBomb;
    }
    if (key > kRubicWeight) {
        return CombineRubicRocket;
    }
    if (key > 2 * kBombWeight - 1 && key < kRubicWeight) {
        return CombineBigBomb;
    }
    if (key > kBombWeight && key <= 2 * kBombWeight - 1) {
        return CombineBombRocket;
    }
    if (key >= 2 && key < kBombWeight) {
        return CombineRocketRocket;
    }
    return CombineNone;
}

bool ExplosionRules::isColorBlastTarget(const CandySprite* piece, int color) {
    if (piece == nullptr || !CandyKind::isColorMatching(piece->mType) ||
        CandyKind::getColor(piece->mType) != color) {
        return false;
    }
    // A piece in a locked cell is spared; one without a cell passes this test.
    if (piece->mCell != nullptr && piece->mCell->mIsLocked) {
        return false;
    }
    return !piece->mMoving && !piece->mExploding;
}

engine::Vec2 ExplosionRules::getBackswing(const engine::Vec2& centre,
                                          const engine::Vec2& position) {
    const engine::Vec2 away = position - centre;
    const float length = away.length();
    // A piece exactly on the centre has no direction, and dividing by its length would be a
    // division by zero.
    if (length <= 0) {
        return engine::Vec2::ZERO;
    }
    // The result has length kBackswing at any distance: an offset of (30, 40) has length 50 and
    // gives (0.6, 0.8) * kBackswing.
    return away * (kBackswing / length);
}

engine::Color3B ExplosionRules::getLabelColor(int index) {
    if (index < 0 || index >= kLabelColorCount) {
        return kLabelColors[0];
    }
    return kLabelColors[index];
}

bool ExplosionRules::isBlurredAnimation(int type) {
    // Depends on the enum order: a type inserted between these two counts as blurred too.
    return type >= BoardAnimFiveFive && type <= BoardAnimBigCross;
}

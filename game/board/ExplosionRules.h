#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "game/board/List.h"
#include "game/level/ConvertTo.h"

class CandySprite;

// The number rules of explosion resolution and of combinations, kept apart from the board
// so that they read as the tables they are: what a tapped group leaves behind and what it
// earns, what a conversion makes, which combination a group of specials plays, and the
// score labels' colours.
class ExplosionRules {
public:
    // Every piece exploded out of a queued group earns this.
    static constexpr int kPieceScore = 50;
    static constexpr int kLabelColorCount = 7;
    // Pieces merging into a special first swing back this far.
    static constexpr float kBackswing = 20;

    // The special a tapped group leaves in its first piece, by the first piece's kind and
    // the group's size; ConvertNone when it leaves none.
    static ConvertTo getTapConversion(const List<CandySprite*>& group);
    // The bonus a tapped group starts with before its pieces add their score.
    static int getBaseBonus(int firstKind, int count);
    // The kind `convert` turns a piece of `kind` into; 0 when it converts nothing (and for
    // ConvertRandomRocket, which is resolved to a direction first).
    static int getConvertedKind(ConvertTo convert, int kind);
    // Whether `convert` makes a special (5 and 6 are unused numbers and make nothing).
    static bool isConversion(ConvertTo convert);

    enum Combination {
        CombineNone,
        CombineRocketRocket,
        CombineBombRocket,
        CombineBigBomb,
        CombineRubicRocket,
        CombineRubicBomb,
        CombineRubicRubic,
    };
    // A group of specials sums one weight per piece: rubics outweigh bombs, bombs outweigh
    // rockets, so the sum tells what the group holds.
    static int getCombinationWeight(int kind);
    static int getCombinationKey(const List<CandySprite*>& group);
    static Combination getCombination(int key);

    // A piece a rubic of `color` blasts (or turns into a special): a live, resting,
    // unlocked colour piece of that colour.
    static bool isColorBlastTarget(const CandySprite* piece, int color);

    // The short step directly away from `centre` that a merging piece at `position` takes
    // first; none when it stands on the centre.
    static engine::Vec2 getBackswing(const engine::Vec2& centre, const engine::Vec2& position);

    // Colour of a score label by its colour index (a kind mod 7); white out of range.
    static engine::Color3B getLabelColor(int index);
    // Whole-board animations that blur the pieces while they play.
    static bool isBlurredAnimation(int type);
};

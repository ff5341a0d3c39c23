#pragma once

// The effect played where a piece dies or a special fires. 6, 7 and 8 play nothing; the
// board sets 7 on drop items it collects so that they leave quietly.
enum ExplosionAnimType : int {
    AnimNone = 0,
    AnimDie = 1,
    AnimDieColor = 2,
    AnimRocketH = 3,
    AnimRocketV = 4,
    AnimBomb = 5,
    AnimBigCross = 9,
    AnimBigBomb = 10,
    AnimRocketV2 = 11,
    AnimRubicAll = 12,
    AnimRubicHit = 13,
    AnimCup = 14,
    AnimBox = 15,
    AnimRemainAlarm = 16,
    AnimDoneStar = 17,
};

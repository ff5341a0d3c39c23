#pragma once

// Why a piece is being destroyed. Only a tap blast spreads damage to the neighbours.
enum ExplosionReason : int {
    ReasonBlast = 0,
    ReasonSpecial = 1,
    ReasonNeighbor = 2,
    ReasonBoosterSingle = 3,
    // A special destroyed by the two-rubic sweep must not fire, or the sweep would chain
    // across the whole board a second time.
    ReasonRubicSweep = 4,
    ReasonTimeout = 5,
};

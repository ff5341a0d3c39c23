#pragma once

#include "engine/base/Geometry.h"

// What the platform's test hooks may ask a running game: enough to tap a real cell and to
// see that the tap was played, without the tests knowing the board's layout.
class PlayProbe {
public:
    virtual ~PlayProbe() = default;

    // Moves spent in the level being played (0 when no level is running).
    virtual int movesMade() const = 0;
    // The centre of cell (row, col) of the running board in design points; false when there
    // is no board or no such cell.
    virtual bool cellCentre(int row, int col, engine::Vec2* design) const = 0;
};

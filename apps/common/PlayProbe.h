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
    // The piece kind on cell (row, col), 0 for none, -1 when there is no such cell.
    virtual int cellKind(int row, int col) const = 0;
    // The board is settled and takes a tap.
    virtual bool isWaitingForTap() const = 0;
    // The result dialog on the screen: 0 none, 1 the win, 2 the loss.
    virtual int resultDialog() const = 0;
};

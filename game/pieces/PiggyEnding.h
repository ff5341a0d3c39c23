#pragma once

#include <functional>

class CandySprite;

// How a piggy bank leaves the board: it does not die like other pieces. It hides, and its
// own effect stands in for it: after half a second the effect flies to the first piggy goal
// that still needs one, or, without such a goal, just goes. The board waits for it all the
// way (the exploding count goes up at the start and down when the effect is gone).
class PiggyEnding {
public:
    static constexpr float kPause = 0.5f;
    static constexpr float kShrinkDuration = 0.6f;
    static constexpr float kShrinkScale = 0.6f;

    // Starts the ending of `piggy`; `wantsGoal` tells the goal kinds it flies to.
    static void start(CandySprite& piggy, const std::function<bool(int goalKind)>& wantsGoal);

private:
    // The piggy stops standing on its cell.
    static void leaveCell(CandySprite& piggy);
    // Takes the piggy off the board for good and lets the board stop waiting for it.
    static void finish(CandySprite& piggy);
};

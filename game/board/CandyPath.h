#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class FiniteTimeAction;
}

class Board;

// The way one falling piece goes, as a list of steps. Gravity plans it from the
// destination upward, so the steps are run from the last one to the first.
//
// A step is (kind << 16) | count. A fall moves the piece down count rows; a teleport puts
// it one row above the cell numbered count (row * 9 + column), where it comes out of a
// portal.
class CandyPath {
public:
    enum StepKind : int {
        StepFall = 1,
        StepTeleport = 4,
    };

    static constexpr int kInitialCapacity = 8;
    // A fall of n rows lasts kFallSeconds * sqrt(n): long falls speed up.
    static constexpr float kFallSeconds = 0.13f;
    // The landing bounce: one hop in place.
    static constexpr float kBounceSeconds = 0.1f;
    static constexpr float kBounceHeight = 10;

    CandyPath();

    // Appends a step, or adds `count` to the last step when it is of the same kind.
    void addStep(int kind, int count);
    void clear() { mSteps.clear(); }
    int getLength() const { return static_cast<int>(mSteps.size()); }
    bool empty() const { return mSteps.empty(); }
    uint32_t getStep(int index) const { return mSteps[static_cast<size_t>(index)]; }

    static uint32_t makeStep(int kind, int count);
    static int stepKind(uint32_t step) { return static_cast<int>(step >> 16); }
    static int stepCount(uint32_t step) { return static_cast<int>(step & 0xffff); }

    // Appends one action per step, last step first, then the landing bounce. Positions
    // and distances come from the board's cells.
    void makeAction(std::vector<engine::FiniteTimeAction*>& actions, const Board* board) const;

private:
    std::vector<uint32_t> mSteps;
};

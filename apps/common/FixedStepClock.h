#pragma once

// Turns real time into whole game steps of a fixed length, so the game runs the same at
// any display rate. Time the game could not keep up with is dropped beyond `maxSteps`
// steps per call, rather than making the next frames ever longer.
class FixedStepClock {
public:
    explicit FixedStepClock(double stepSeconds = 1.0 / 60, int maxSteps = 5);

    // Adds elapsed real time and returns how many steps are due now (0..maxSteps).
    int advance(double elapsedSeconds);
    // Real time until the next step is due (0 when one is due already).
    double timeUntilNextStep() const;
    double step() const { return mStep; }
    // Forget accumulated time, e.g. after the window was minimised.
    void reset() { mAccumulated = 0; }

private:
    double mStep;
    int mMaxSteps;
    double mAccumulated = 0;
};

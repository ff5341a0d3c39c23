#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/pieces/GoalTracker.h"

// Stands in for the goal panel: goals with remaining counts and icon positions, and a log
// of every arrival. It counts a goal down like the panel does, never below 0.
class FakeGoalTracker : public GoalTracker {
public:
    struct Goal {
        int kind;
        int remaining;
        engine::Vec2 icon;
    };

    explicit FakeGoalTracker(std::vector<Goal> goals) : mGoals(std::move(goals)) {
        setCurrent(this);
    }

    int getGoalCount() const override { return static_cast<int>(mGoals.size()); }
    int getGoalKind(int index) const override { return mGoals[index].kind; }
    int getGoalRemaining(int index) const override { return mGoals[index].remaining; }
    engine::Vec2 getGoalIconWorldPosition(int index) const override { return mGoals[index].icon; }
    void notifyTargetStateChanged(int index) override {
        arrivals.push_back(index);
        if (mGoals[index].remaining > 0) {
            --mGoals[index].remaining;
        }
        if (onArrival) {
            onArrival(index);
        }
    }

    std::vector<int> arrivals;
    std::function<void(int)> onArrival;

private:
    std::vector<Goal> mGoals;
};

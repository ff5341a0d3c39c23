#pragma once

#include "engine/base/Geometry.h"

// What a dying piece needs to know about the level's goals: which goals there are, how many
// pieces each still needs, where its icon stands on screen, and how to count one in. The
// goal panel implements it and makes itself current while it is on screen; the pieces
// never see the panel itself, so either side can be tested alone.
class GoalTracker {
public:
    virtual ~GoalTracker();

    virtual int getGoalCount() const = 0;
    // Kind (CandyAndTargetID) of goal `index`.
    virtual int getGoalKind(int index) const = 0;
    // How many more pieces goal `index` needs; 0 or less once it is met.
    virtual int getGoalRemaining(int index) const = 0;
    // Where the icon of goal `index` stands, in world coordinates.
    virtual engine::Vec2 getGoalIconWorldPosition(int index) const = 0;
    // A piece flying to goal `index` has arrived: count it.
    virtual void notifyTargetStateChanged(int index) = 0;

    // The tracker of the play on screen, or null when there is none. A tracker that is
    // destroyed while current stops being current.
    static GoalTracker* getCurrent() { return _current; }
    static void setCurrent(GoalTracker* tracker) { _current = tracker; }

private:
    static GoalTracker* _current;
};

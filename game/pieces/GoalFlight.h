#pragma once

#include <functional>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"

namespace engine {
class ActionInterval;
class Node;
}  // namespace engine

class Board;

// What the pieces that send something to the goal panel share: the search for the goal and
// the arc to its icon. A dying piece flies itself (CandySprite); the piggy's effect, the
// spider's gift and the chair's flyer take the same road.
class GoalFlight {
public:
    static constexpr float kDuration = 1.0f;
    static constexpr float kScaleDuration = 0.6f;
    static constexpr float kScale = 0.6f;

    // The first goal of the current panel that `accepts` (goal kind, remaining count); -1
    // when there is none or no panel.
    static int findGoal(const std::function<bool(int kind, int remaining)>& accepts);
    // Where the icon of goal `index` stands in the node space of `layer`.
    static engine::Vec2 iconPosition(const engine::Node* layer, int index);
    // The same, for a caller that holds the layer's world-to-node transform already (it
    // has placed the flying piece on that layer): the transform is worked out once.
    static engine::Vec2 iconPosition(const engine::AffineTransform& worldToLayer, int index);
    // The eased parabola from `from` to `to` whose vertex lies at height `apexY`.
    static engine::ActionInterval* arc(const engine::Vec2& from, const engine::Vec2& to,
                                       float apexY);
    // The arc and, at the same time, the shrink to kScale.
    static engine::ActionInterval* arcShrinking(const engine::Vec2& from, const engine::Vec2& to,
                                                float apexY);
    // Counts one item in for goal `index` on the current panel, if there still is one.
    static void arrive(int index);
    // Sends a gift from `from` (in the front layer's space) to goal `index`, where it is
    // counted on arrival. False when no gift piece could be made.
    static bool sendGift(Board& board, const engine::Vec2& from, int index);
};

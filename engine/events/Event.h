#pragma once

namespace engine {

class Node;

// Passed to listener callbacks. A keyboard listener that handled a key calls
// stopPropagation so that listeners further down do not act on it too.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD };
    explicit Event(Type type) : mType(type) {}

    Type getType() const { return mType; }
    void stopPropagation() { mStopped = true; }
    bool isStopped() const { return mStopped; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return mCurrentTarget; }
    void setCurrentTarget(Node* node) { mCurrentTarget = node; }

private:
    Type mType;
    bool mStopped = false;
    Node* mCurrentTarget = nullptr;
};

}  // namespace engine

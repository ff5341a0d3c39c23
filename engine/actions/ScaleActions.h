#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the node to the given x and y scales; ends on exactly them.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The end scales for a node that starts at (startX, startY).
    virtual void prepare(float startX, float startY);

    float mToX = 1;
    float mToY = 1;
    float mStartX = 1;
    float mStartY = 1;
    float mEndX = 1;
    float mEndY = 1;
};

// Multiplies the node's scales by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    // Divides by the factors again; null when a factor is 0.
    ScaleBy* reverse() const override;

protected:
    void prepare(float startX, float startY) override;
};

}  // namespace engine

#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Base of the easings: runs an inner interval action over the same duration with its time
// fraction reshaped by `ease`. The end points are exact whatever the curve: the inner
// action sees t = 0 first and t = 1 last. Endless actions cannot be eased.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    ActionInterval* getInnerAction() const { return mInner; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The curve, for t strictly between 0 and 1.
    virtual float ease(float t) const = 0;

protected:
    bool initWithAction(ActionInterval* action);

    ActionInterval* mInner = nullptr;
};

// Wraps `inner`, a clone or reverse that may have failed, in an easing; null without one.
template <typename Ease, typename... Args>
Ease* easeOrNull(ActionInterval* inner, Args... args) {
    return inner ? Ease::create(inner, args...) : nullptr;
}

}  // namespace engine

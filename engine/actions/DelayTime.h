#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits; mostly a gap inside a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float t) override { (void)t; }
};

}  // namespace engine

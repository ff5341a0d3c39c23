#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Fades the node's own opacity to a value, 0 to 255. Eased values beyond the ends (an
// elastic overshoot) stay within 0 to 255 rather than wrapping around.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    // A fade to a value does not know the opacity it came from.
    FadeTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t mToOpacity = 255;
    uint8_t mFromOpacity = 255;

private:
    // mFromOpacity and the change to mToOpacity as floats, converted once per run.
    float mFrom = 255;
    float mChange = 0;
};

// Fades to fully opaque; its reverse is a FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

// Fades to fully transparent; its reverse is a FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

}  // namespace engine

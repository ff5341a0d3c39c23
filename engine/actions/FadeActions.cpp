/*
 * Moves a node's opacity in a straight line from its value at the start to a stored one.
 * startWithTarget has to run before update, as it reads the node and prepares the floats that each
 * frame uses. The in and out variants fix only the end value, so they too begin from whatever
 * opacity the node has.
 */
#include "engine/actions/FadeActions.h"

#include <algorithm>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* fade = new FadeTo();
    return autoreleasedOrNull(fade, fade->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    mToOpacity = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(mDuration, mToOpacity);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        mFromOpacity = target->getOpacity();
    }
    mFrom = static_cast<float>(mFromOpacity);
    mChange = static_cast<float>(mToOpacity) - mFrom;
}

void FadeTo::update(float t) {
    if (!mTarget) {
        return;
    }
    // The end value is written as stored, with no float arithmetic in between.
    if (t == 1.0f) {
        mTarget->setOpacity(mToOpacity);
        return;
    }
    const float value = mFrom + mChange * t;
    // Rounded half away from zero, as std::lround, without the library call every frame.
    const float clamped = std::clamp(value, 0.0f, 255.0f);
    // The clamp above keeps the cast in range. From 255 to 0 at t = 0.5 the value is 127.5: the
    // cast gives 127 and the remainder of 0.5 lifts it to 128. At 255 there is no remainder, so
    // the sum cannot pass 255.
    int rounded = static_cast<int>(clamped);
    if (clamped - static_cast<float>(rounded) >= 0.5f) {
        ++rounded;
    }
    mTarget->setOpacity(static_cast<uint8_t>(rounded));
}

FadeIn* FadeIn::create(float duration) {
    auto* fade = new FadeIn();
    return autoreleasedOrNull(fade, fade->initWithDuration(duration, 255));
}

FadeIn* FadeIn::clone() const {
    return create(mDuration);
}

FadeTo* FadeIn::reverse() const {
    // The reverse ends at 0, not at the opacity the node had before this fade.
    return FadeOut::create(mDuration);
}

FadeOut* FadeOut::create(float duration) {
    auto* fade = new FadeOut();
    return autoreleasedOrNull(fade, fade->initWithDuration(duration, 0));
}

FadeOut* FadeOut::clone() const {
    return create(mDuration);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(mDuration);
}

}  // namespace engine

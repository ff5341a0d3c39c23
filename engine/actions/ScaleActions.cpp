/*
 * Scales a node from the scales it has at the start to an end worked out by prepare. ScaleTo and
 * ScaleBy share the start, the update and the stored pair mToX and mToY, which are end scales in
 * the first and factors in the second. The start scales must be read before prepare runs, since
 * ScaleBy multiplies them.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* scale = new ScaleTo();
    return autoreleasedOrNull(scale, scale->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    mToX = scaleX;
    mToY = scaleY;
    return ActionInterval::initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(mDuration, mToX, mToY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        mStartX = target->getScaleX();
        mStartY = target->getScaleY();
    }
    prepare(mStartX, mStartY);
}

void ScaleTo::prepare(float startX, float startY) {
    (void)startX;
    (void)startY;
    mEndX = mToX;
    mEndY = mToY;
}

void ScaleTo::update(float t) {
    if (!mTarget) {
        return;
    }
    // The end is set directly, so that rounding in the interpolation cannot leave the node
    // slightly off it.
    if (t == 1.0f) {
        mTarget->setScale(mEndX, mEndY);
        return;
    }
    mTarget->setScale(mStartX + (mEndX - mStartX) * t, mStartY + (mEndY - mStartY) * t);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* scale = new ScaleBy();
    return autoreleasedOrNull(scale, scale->initWithDuration(duration, factorX, factorY));
}

ScaleBy* ScaleBy::clone() const {
    // Needed although it looks like the one in ScaleTo: that one would build a ScaleTo and take
    // the factors for end scales.
    return create(mDuration, mToX, mToY);
}

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no inverse. Otherwise factors 2 and 4 are undone by 0.5 and 0.25.
    if (mToX == 0 || mToY == 0) {
        return nullptr;
    }
    return create(mDuration, 1.0f / mToX, 1.0f / mToY);
}

void ScaleBy::prepare(float startX, float startY) {
    // A start scale of 1.5 with factor 2 ends at 3.
    mEndX = startX * mToX;
    mEndY = startY * mToY;
}

}  // namespace engine

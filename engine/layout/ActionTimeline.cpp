/*
 * Plays keyframed tracks on a node tree, counting whole frames out of elapsed seconds. Starting on
 * a target resolves each track's path to a node; after that, step() turns time into frame
 * advances, and the values of the frame reached are interpolated and written to the bound nodes.
 * The play calls only move a shared play head (range, current frame, flags) and raise a generation
 * number. The frame advance compares that number to notice that a callback has moved the head, and
 * then leaves the new play alone.
 */
#include "engine/layout/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/layout/LayoutImages.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Frames are counted from accumulated seconds; this much of a frame short still counts,
// so that 60 steps of 1/60 s at 60 fps advance exactly 60 frames despite float rounding.
constexpr double kFrameEpsilon = 1e-4;

// Held properties have no in-between values: the last key at or before the frame stays in force
// until the next one.
bool isHeldProperty(TimelineProperty p) {
    return p == TimelineProperty::VISIBLE || p == TimelineProperty::FRAME;
}

// Clamping comes first because converting an out-of-range number to a byte would not saturate: 300
// gives 255, and 127.5 rounds to 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

}  // namespace

ActionTimeline* ActionTimeline::create(std::shared_ptr<const TimelineData> data) {
    // Until autorelease() nobody else holds the object, so a failed init can delete it directly.
    auto* t = new ActionTimeline();
    if (!t->init(std::move(data))) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool ActionTimeline::init(std::shared_ptr<const TimelineData> data) {
    if (!data) {
        return false;
    }
    mData = std::move(data);
    mStart = 0;
    mEnd = mData->duration;
    mCurrent = 0;
    return true;
}

// The copy shares the read-only data but starts with its own play head at frame 0, not playing and
// without the callbacks set here.
ActionTimeline* ActionTimeline::clone() const {
    return create(mData);
}

// ---- play head ------------------------------------------------------------------------

int ActionTimeline::clampFrame(int frame) const {
    return std::clamp(frame, 0, mData->duration);
}

void ActionTimeline::startRange(int startFrame, int endFrame, int current, bool loop,
                                const std::string& clip) {
    mStart = startFrame;
    mEnd = endFrame;
    mCurrent = current;
    mLoop = loop;
    mPlaying = true;
    mFinished = false;
    mClip = clip;
    // Dropping the leftover part of a frame gives the first frame of the new range its full
    // length.
    mAccumulated = 0;
    ++mGeneration;
    // Called between frames, the game frame still to come shows the first frame; called
    // from one of our own callbacks, that frame has already been stepped.
    mSkipNextStep = !mInStep;
    if (mTarget) {
        applyFrame(mCurrent);
    }
}

bool ActionTimeline::play(const std::string& clipName, bool loop) {
    const AnimationInfo* clip = mData->findClip(clipName);
    if (!clip) {
        log("layout \"%s\": the timeline has no clip \"%s\"", mData->file.c_str(),
            clipName.c_str());
        return false;
    }
    // An unknown name has returned by now, so a failed call leaves the current play running
    // untouched.
    startRange(clip->startIndex, clip->endIndex, clip->startIndex, loop, clip->name);
    return true;
}

void ActionTimeline::gotoFrameAndPlay(int frame, bool loop) {
    const int f = clampFrame(frame);
    // The empty clip name means that only the last-frame callback can report the end of this play.
    startRange(f, mData->duration, f, loop, std::string());
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    const int s = clampFrame(startFrame);
    // An end before the start collapses to a single frame: 8 to 3 plays 8 to 8.
    const int e = std::max(s, clampFrame(endFrame));
    startRange(s, e, s, loop, std::string());
}

// The range is reset to the whole timeline, so a later resume() plays once from this frame to the
// last one.
void ActionTimeline::gotoFrameAndPause(int frame) {
    mStart = 0;
    mEnd = mData->duration;
    mCurrent = clampFrame(frame);
    mLoop = false;
    mPlaying = false;
    mFinished = false;
    mClip.clear();
    mAccumulated = 0;
    ++mGeneration;
    if (mTarget) {
        applyFrame(mCurrent);
    }
}

void ActionTimeline::pause() {
    mPlaying = false;
}

void ActionTimeline::resume() {
    // A play once that has reached its end stays there; resuming it would report the
    // end a second time.
    if (mPlaying || mFinished) {
        return;
    }
    mPlaying = true;
    mSkipNextStep = !mInStep;
}

// ---- clips and callbacks --------------------------------------------------------------

bool ActionTimeline::IsAnimationInfoExists(const std::string& clipName) const {
    return mData->findClip(clipName) != nullptr;
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& clipName) const {
    const AnimationInfo* clip = mData->findClip(clipName);
    return clip ? *clip : AnimationInfo();
}

void ActionTimeline::setAnimationEndCallFunc(const std::string& clipName, Callback fn) {
    if (fn) {
        mClipEndCallbacks[clipName] = std::move(fn);
    } else {
        mClipEndCallbacks.erase(clipName);
    }
}

void ActionTimeline::setLastFrameCallFunc(Callback fn) {
    mLastFrameCallback = std::move(fn);
}

// ---- running on a node ----------------------------------------------------------------

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bindTracks();
    mAccumulated = 0;
    mSkipNextStep = true;
    applyFrame(mCurrent);
}

void ActionTimeline::stop() {
    // Releases the node references; applyFrame() then has nothing to write to until the next start
    // binds again.
    mBound.clear();
    mLastHeldKey.clear();
    Action::stop();
}

void ActionTimeline::bindTracks() {
    const auto& tracks = mData->tracks;
    mBound.assign(tracks.size(), RefPtr<Node>());
    // No key has index -1, so the first applyFrame() after binding writes every held property.
    mLastHeldKey.assign(tracks.size(), -1);
    size_t missing = 0;
    const std::string* firstMissing = nullptr;
    for (size_t i = 0; i < tracks.size(); ++i) {
        Node* node = mTarget;
        for (const std::string& name : tracks[i].path) {
            // Once a name is not found, node stays null for the rest of the path. An empty path
            // binds the target itself.
            node = node ? node->getChildByName(name) : nullptr;
        }
        if (node) {
            mBound[i] = node;
        } else {
            if (!firstMissing) {
                firstMissing = &tracks[i].pathText;
            }
            ++missing;
        }
    }
    if (firstMissing) {
        log("layout \"%s\": timeline run on node \"%s\": no node at path \"%s\" (%zu track%s "
            "skipped)",
            mData->file.c_str(), mTarget->getName().c_str(), firstMissing->c_str(), missing,
            missing == 1 ? "" : "s");
    }
}

void ActionTimeline::step(float dt) {
    if (!mTarget) {
        return;
    }
    if (mSkipNextStep) {
        mSkipNextStep = false;
        return;
    }
    if (!mPlaying) {
        return;
    }
    const float fps = mData->fps;
    mAccumulated += dt;
    // At 30 fps, 0.05 s is 1.5 frames: one frame is advanced and about 0.017 s is carried over to
    // the next step.
    long frames = static_cast<long>(std::floor(mAccumulated * fps + kFrameEpsilon));
    if (frames <= 0) {
        return;
    }
    // The epsilon can round up to a frame that is not quite complete, which would leave a slightly
    // negative remainder.
    mAccumulated = std::max(0.0, mAccumulated - static_cast<double>(frames) / fps);
    // A very long game frame need not walk every loop it covers; one pass over the end
    // keeps the last-frame callback honest.
    const long period = mEnd - mStart + 1;
    // The remainder keeps the head where the full walk would end: with a period of 10, 47 frames
    // become 10 + 7 = 17.
    if (mLoop && frames > 2 * period) {
        frames = period + frames % period;
    }

    // A callback may drop the last outside reference, and members are still used after the loop.
    RefPtr<ActionTimeline> keepAlive(this);
    const unsigned generation = mGeneration;
    mInStep = true;
    bool intact = true;
    for (long i = 0; i < frames && intact && mPlaying; ++i) {
        intact = advanceOneFrame();
    }
    mInStep = false;
    // After a callback has started another play, its first frame has already been applied and must
    // not be overwritten.
    if (intact && mGeneration == generation && mTarget) {
        applyFrame(mCurrent);
    }
}

// Wrapping from the end to the start takes a frame of its own: a looped 3 to 5 runs 3, 4, 5, 3. A
// one-frame range reaches its end on every advance.
bool ActionTimeline::advanceOneFrame() {
    if (mCurrent < mEnd) {
        ++mCurrent;
        return mCurrent == mEnd ? reachEnd() : true;
    }
    if (mLoop) {
        mCurrent = mStart;
        return mStart == mEnd ? reachEnd() : true;
    }
    return reachEnd();
}

bool ActionTimeline::reachEnd() {
    const unsigned generation = mGeneration;
    const bool once = !mLoop;
    if (once) {
        // The flags are set before the callbacks run, so that a callback can start a new play
        // without having it marked as finished afterwards.
        mPlaying = false;
        mFinished = true;
    }
    // Callbacks see the nodes in their end pose, even when the same step goes on past this frame.
    applyFrame(mEnd);
    // Copied now, because the last-frame callback may start another play and change mClip; the
    // clip that ended is still reported.
    const std::string clip = once ? mClip : std::string();
    // Copies: a callback may replace itself or the other one.
    if (mLastFrameCallback) {
        Callback fn = mLastFrameCallback;
        fn();
    }
    if (!clip.empty()) {
        auto it = mClipEndCallbacks.find(clip);
        if (it != mClipEndCallbacks.end()) {
            Callback fn = it->second;
            fn();
        }
    }
    return mGeneration == generation && mTarget != nullptr;
}

// ---- values ---------------------------------------------------------------------------

void ActionTimeline::applyFrame(int frame) {
    for (size_t i = 0; i < mBound.size(); ++i) {
        if (mBound[i]) {
            applyTrack(i, frame);
        }
    }
}

void ActionTimeline::applyTrack(size_t index, int frame) {
    const TimelineTrack& track = mData->tracks[index];
    Node* node = mBound[index].get();
    const auto& keys = track.keys;
    // Finds the first key after the frame. With keys at 0, 10 and 20, frame 10 gives the key at
    // 20, so the held key is number 1. Before the first key, the index is clamped to 0. A track
    // needs at least one key.
    auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                  [](int f, const TimelineKey& k) { return f < k.frame; });
    const long held = std::max<long>(0, (after - keys.begin()) - 1);

    if (isHeldProperty(track.property)) {
        // Skipping an unchanged key also means that visibility or an image set from elsewhere
        // stays until another key takes over.
        if (mLastHeldKey[index] == held) {
            return;
        }
        // Noted before the image is applied, so a failing image is logged once when its key is
        // entered, not on every frame.
        mLastHeldKey[index] = static_cast<int>(held);
        const TimelineKey& key = keys[static_cast<size_t>(held)];
        if (track.property == TimelineProperty::VISIBLE) {
            node->setVisible(key.visible);
        } else {
            std::string error;
            if (!LayoutImages::apply(node, key.image, &error)) {
                log("layout \"%s\": timeline track \"%s\" frame %d: %s", mData->file.c_str(),
                    track.pathText.c_str(), key.frame, error.c_str());
            }
        }
        return;
    }

    float v[3];
    const TimelineKey& a = keys[static_cast<size_t>(held)];
    // Outside the keyed range the nearest key's value holds, with no extrapolation.
    if (after == keys.begin() || after == keys.end()) {
        std::copy(a.value, a.value + 3, v);
    } else {
        const TimelineKey& b = *after;
        // The divisor is above zero, since a.frame <= frame < b.frame here. Frame 15 between keys
        // at 10 and 20 gives 0.5, which the easing of the earlier key then reshapes.
        const float t = static_cast<float>(frame - a.frame) / static_cast<float>(b.frame - a.frame);
        const float e = TimelineEasing::apply(a.ease, t);
        for (int c = 0; c < 3; ++c) {
            v[c] = a.value[c] + (b.value[c] - a.value[c]) * e;
        }
    }
    switch (track.property) {
        case TimelineProperty::POSITION:
            node->setPosition(v[0], v[1]);
            break;
        case TimelineProperty::SCALE:
            node->setScale(v[0], v[1]);
            break;
        case TimelineProperty::ROTATION:
            node->setRotation(v[0]);
            break;
        case TimelineProperty::OPACITY:
            node->setOpacity(toByte(v[0]));
            break;
        case TimelineProperty::COLOR:
            node->setColor(Color3B(toByte(v[0]), toByte(v[1]), toByte(v[2])));
            break;
        // Held properties have already returned above.
        case TimelineProperty::VISIBLE:
        case TimelineProperty::FRAME:
            break;
    }
}

}  // namespace engine

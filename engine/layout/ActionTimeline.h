#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/layout/TimelineData.h"

namespace engine {

class Node;

// The animation of a layout file, run as an action on the file's node tree. It never
// finishes by itself: a play once stops on its end frame and the timeline stays on its
// node, ready to play again. Timing and callbacks are described in docs/layout-format.md.
class ActionTimeline : public Action {
    JM_REF_KIND(ActionTimeline, Action);

public:
    static ActionTimeline* create(std::shared_ptr<const TimelineData> data);
    bool init(std::shared_ptr<const TimelineData> data);

    // False (and a log line) for an unknown clip.
    bool play(const std::string& clipName, bool loop);
    // Plays frames `frame` .. getDuration().
    void gotoFrameAndPlay(int frame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPause(int frame);
    void pause();
    void resume();

    bool isPlaying() const { return mPlaying; }
    bool isLooping() const { return mLoop; }
    int getCurrentFrame() const { return mCurrent; }
    int getStartFrame() const { return mStart; }
    int getEndFrame() const { return mEnd; }
    // The number of the last frame.
    int getDuration() const { return mData->duration; }
    float getFps() const { return mData->fps; }
    const std::string& getFile() const { return mData->file; }

    bool IsAnimationInfoExists(const std::string& clipName) const;
    // An empty AnimationInfo (no name) for an unknown clip.
    AnimationInfo getAnimationInfo(const std::string& clipName) const;
    const std::vector<AnimationInfo>& getAnimationInfos() const { return mData->clips; }

    using Callback = std::function<void()>;
    // Runs when `clipName`, played once, reaches its end frame. An empty fn removes it.
    void setAnimationEndCallFunc(const std::string& clipName, Callback fn);
    // Runs whenever the play head reaches the end frame of what is playing.
    void setLastFrameCallFunc(Callback fn);
    void clearLastFrameCallFunc() { mLastFrameCallback = nullptr; }

    ActionTimeline* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

private:
    ActionTimeline() = default;
    void startRange(int startFrame, int endFrame, int current, bool loop, const std::string& clip);
    int clampFrame(int frame) const;
    void bindTracks();
    void applyFrame(int frame);
    void applyTrack(size_t index, int frame);
    // Returns false when a callback replaced the play or took the timeline off its node.
    bool advanceOneFrame();
    bool reachEnd();

    std::shared_ptr<const TimelineData> mData;
    std::vector<RefPtr<Node>> mBound;
    std::vector<int> mLastHeldKey;

    int mStart = 0;
    int mEnd = 0;
    int mCurrent = 0;
    bool mLoop = false;
    bool mPlaying = false;
    // A play once that has reached its end frame.
    bool mFinished = false;
    bool mInStep = false;
    std::string mClip;
    double mAccumulated = 0;
    bool mSkipNextStep = false;
    // Grows whenever the play head is moved from outside the frame advance, so that the
    // advance notices a callback that started something else.
    unsigned mGeneration = 0;

    std::map<std::string, Callback> mClipEndCallbacks;
    Callback mLastFrameCallback;
};

}  // namespace engine

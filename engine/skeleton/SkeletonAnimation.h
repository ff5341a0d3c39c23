#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonAtlas;
class Sprite;

// Plays a skeleton (docs/skeleton-format.md): every frame it poses the bones from the
// animations set on its tracks and draws the slots' pictures, in slot order, where their
// bones put them. Tracks are applied in track order over the setup pose, so a higher track
// overrides the channels it keys. The node holds its slot pictures; nothing else does.
class SkeletonAnimation : public Node {
public:
    // Null after a log line when either file cannot be used. `scale` scales the whole
    // skeleton (the node's own scale stays free).
    static SkeletonAnimation* createWithFiles(const std::string& skeletonFile,
                                              const std::string& atlasFile, float scale = 1.0f);
    static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data,
                                             std::shared_ptr<const SkeletonAtlas> atlas,
                                             float scale = 1.0f);
    bool initWithData(std::shared_ptr<const SkeletonData> data,
                      std::shared_ptr<const SkeletonAtlas> atlas, float scale);
    ~SkeletonAnimation() override;

    // Starts `name` on `track` from its beginning; false (and a log line) for an unknown
    // animation, which leaves the track as it was.
    bool setAnimation(int track, const std::string& name, bool loop);
    void clearTrack(int track);
    // The animation playing on a track, or "".
    std::string getCurrentAnimation(int track) const;
    float getTrackTime(int track) const;
    bool isTrackComplete(int track) const;

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // The pose as last computed: a bone's transform into the node's space.
    AffineTransform getBoneTransform(const std::string& bone) const;
    // A bone's local values: x, y, rotation, scaleX, scaleY.
    bool getBoneLocal(const std::string& bone, float out[5]) const;
    const SkeletonData& getData() const { return *mData; }
    // The picture of slot i; null for a slot whose region the atlas lacks.
    Sprite* getSlotSprite(size_t i) const;

protected:
    SkeletonAnimation() = default;

private:
    struct Track {
        const SkeletonData::Animation* animation = nullptr;
        float time = 0;
        bool loop = false;
    };
    struct Pose {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };

    void applyTracks();

    std::shared_ptr<const SkeletonData> mData;
    std::shared_ptr<const SkeletonAtlas> mAtlas;
    float mSkeletonScale = 1;
    std::map<int, Track> mTracks;
    std::vector<Pose> mPose;
    std::vector<AffineTransform> mWorld;
    std::vector<RefPtr<Sprite>> mSlotSprites;
};

}  // namespace engine

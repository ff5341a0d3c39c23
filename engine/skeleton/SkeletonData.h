#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/layout/TimelineEasing.h"

namespace engine {

// A skeleton file as read (docs/skeleton-format.md): bones in parent-before-child order,
// slots in drawing order, and animations that key the bones' translation, rotation and
// scale over time. Immutable once read; players share it.
struct SkeletonData {
    struct Bone {
        std::string name;
        int parent = -1;  // index into bones, -1 for a root
        float x = 0, y = 0;
        float rotation = 0;  // degrees, clockwise
        float scaleX = 1, scaleY = 1;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string region;  // atlas region it shows
        float x = 0, y = 0;
        float rotation = 0;
        float scaleX = 1, scaleY = 1;
        unsigned char opacity = 255;
    };
    // One key of a channel: the value at `time` seconds; `ease` shapes the way to the next.
    struct Key {
        float time = 0;
        float x = 0, y = 0;  // rotation uses x only
        TimelineEase ease = TimelineEase::LINEAR;
    };
    enum Channel { TRANSLATE, ROTATE, SCALE, kChannelCount };
    struct BoneTimeline {
        int bone = 0;
        std::vector<Key> keys[kChannelCount];
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<BoneTimeline> bones;
    };

    std::string file;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Animation> animations;

    int findBone(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;

    // Null (and `error` names the place) for text that breaks the format.
    static std::shared_ptr<const SkeletonData> parse(const std::string& text,
                                                     const std::string& file, std::string* error);
    // Reads through the file utilities; null after one log line naming the file and place.
    static std::shared_ptr<const SkeletonData> load(const std::string& file);

    // The value of a channel at time t: held before the first key and after the last, eased
    // between keys. False for a channel without keys.
    static bool sample(const std::vector<Key>& keys, float t, float* x, float* y);
};

}  // namespace engine

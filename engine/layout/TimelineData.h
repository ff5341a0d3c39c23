#pragma once

#include <string>
#include <vector>

#include "engine/layout/ImageSource.h"
#include "engine/layout/TimelineEasing.h"

namespace engine {

enum class TimelineProperty { POSITION, SCALE, ROTATION, OPACITY, COLOR, VISIBLE, FRAME };

// A named range of frames, both ends included.
struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

struct TimelineKey {
    int frame = 0;
    // position and scale use [0] and [1], rotation and opacity [0], colour all three.
    float value[3] = {0, 0, 0};
    bool visible = true;
    ImageSource image;
    TimelineEase ease = TimelineEase::LINEAR;
};

struct TimelineTrack {
    // Child names from the node the timeline runs on; empty for that node itself.
    std::vector<std::string> path;
    std::string pathText;
    TimelineProperty property = TimelineProperty::POSITION;
    // Strictly increasing frames, never empty.
    std::vector<TimelineKey> keys;
};

// What a layout file's timeline holds. Shared, unchanged, by every timeline made from it.
struct TimelineData {
    std::string file;
    float fps = 60;
    int duration = 0;
    std::vector<AnimationInfo> clips;
    std::vector<TimelineTrack> tracks;

    const AnimationInfo* findClip(const std::string& name) const {
        for (const AnimationInfo& c : clips) {
            if (c.name == name) {
                return &c;
            }
        }
        return nullptr;
    }
};

}  // namespace engine

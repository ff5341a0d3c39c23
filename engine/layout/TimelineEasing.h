#pragma once

#include <string>

namespace engine {

// The curves a timeline key can shape its change with. They are plain functions of the
// fraction t of the way to the next key, so a timeline gives the same value for a frame
// however it got there.
enum class TimelineEase {
    LINEAR,
    CONSTANT,
    SINE_IN,
    SINE_OUT,
    SINE_IN_OUT,
    QUAD_IN,
    QUAD_OUT,
    QUAD_IN_OUT,
    CUBIC_IN,
    CUBIC_OUT,
    CUBIC_IN_OUT,
    BACK_IN,
    BACK_OUT,
    BACK_IN_OUT,
    ELASTIC_IN,
    ELASTIC_OUT,
    ELASTIC_IN_OUT,
    BOUNCE_IN,
    BOUNCE_OUT,
    BOUNCE_IN_OUT,
};

class TimelineEasing {
public:
    // The names layout files use ("linear", "sineIn", ...). False for an unknown name.
    static bool fromName(const std::string& name, TimelineEase* out);
    // Maps t in [0, 1] to the eased fraction; 0 and 1 map to themselves (CONSTANT maps
    // everything below 1 to 0).
    static float apply(TimelineEase ease, float t);
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

// The brace notation sprite sheets use for geometry: "{x,y}" for points and sizes and
// "{{x,y},{w,h}}" for rectangles. White space around the numbers is allowed; anything
// else, including numbers that are not finite, is refused.
class PlistGeometry {
public:
    static bool parseVec2(const std::string& text, Vec2* out);
    static bool parseSize(const std::string& text, Size* out);
    static bool parseRect(const std::string& text, Rect* out);
};

}  // namespace engine

#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger (or the mouse). Locations are in design points, origin bottom-left.
class Touch : public Ref {
public:
    Touch() = default;
    void setTouchInfo(int id, const Vec2& location, bool isStart);

    int getId() const { return mId; }
    Vec2 getLocation() const { return mLocation; }
    Vec2 getPreviousLocation() const { return mPreviousLocation; }
    Vec2 getStartLocation() const { return mStartLocation; }
    Vec2 getDelta() const { return mLocation - mPreviousLocation; }

private:
    int mId = 0;
    Vec2 mLocation;
    Vec2 mPreviousLocation;
    Vec2 mStartLocation;
};

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "tests/engine/content/resources/ResourceTestSupport.h"

namespace engine {
class Scene;
class SpriteFrame;
}  // namespace engine

namespace jmtest {

// A running scene, a clean director and layout cache, and this test's folder of in-memory
// files on the search path, so that layouts can name each other and their pictures by
// plain relative names.
class LayoutTest : public ResourceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // n frames of dt seconds of game time.
    void frames(int n, float dt = 1.0f / 60);
    // Adds a file to this test's folder; returns the name layouts use for it.
    std::string addLayout(const std::string& name, const std::string& json);
    // A w x h opaque texture, registered in the sprite-frame cache as `name`.
    engine::SpriteFrame* addFrame(const std::string& name, int w, int h);

    void press(const engine::Vec2& p);
    void move(const engine::Vec2& p);
    void release(const engine::Vec2& p);
    void tap(const engine::Vec2& p);

    engine::Scene* mScene = nullptr;

private:
    std::vector<std::string> mSavedSearchPaths;
};

}  // namespace jmtest

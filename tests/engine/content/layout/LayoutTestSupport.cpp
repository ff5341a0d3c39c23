/*
 * Brings the process-wide director, layout cache and file search paths to a known state before a
 * test and puts them back afterwards, on top of what the resource fixture does. One frame has
 * already run when the test body begins. After that the helpers feed in frames, files, pictures
 * and touches, the touches going straight to the dispatcher of the current director.
 */
#include "tests/engine/content/layout/LayoutTestSupport.h"

#include "engine/events/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace jmtest {

void LayoutTest::SetUp() {
    ResourceTest::SetUp();
    engine::Director::reset();
    engine::LayoutReader::purgeCache();
    auto& files = engine::FileUtils::getInstance();
    // Copied before this test's folder is added, so that TearDown restores a list without it.
    mSavedSearchPaths = files.getSearchPaths();
    files.addSearchPath(path(""), true);
    mScene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(mScene);
    frames(1);
}

void LayoutTest::TearDown() {
    // The base fixture's clean-up comes last, mirroring SetUp, where it came first.
    engine::Director::reset();
    engine::LayoutReader::purgeCache();
    engine::FileUtils::getInstance().setSearchPaths(mSavedSearchPaths);
    ResourceTest::TearDown();
}

void LayoutTest::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance()->mainLoop(dt);
    }
}

std::string LayoutTest::addLayout(const std::string& name, const std::string& json) {
    addFile(name, json);
    return name;
}

engine::SpriteFrame* LayoutTest::addFrame(const std::string& name, int w, int h) {
    // Four bytes a pixel, all 255, make opaque white; a 10 x 4 frame takes 160 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4), 255);
    engine::Texture2D* texture = engine::Texture2D::createWithPixels(w, h, std::move(pixels), name);
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture);
    engine::SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
    return frame;
}

namespace {
// Looked up again on each call, so that no dispatcher pointer is kept across a Director::reset().
engine::EventDispatcher* events() {
    return engine::Director::getInstance()->getEventDispatcher();
}
}  // namespace

void LayoutTest::press(const engine::Vec2& p) {
    // press, move and release all pass 0 as the first argument, which ties them together as one
    // touch.
    events()->dispatchTouchBegan(0, p);
}
void LayoutTest::move(const engine::Vec2& p) {
    events()->dispatchTouchMoved(0, p);
}
void LayoutTest::release(const engine::Vec2& p) {
    events()->dispatchTouchEnded(0, p);
}

// No frame runs between the two halves, so anything that needs game time to pass calls for
// frames() afterwards.
void LayoutTest::tap(const engine::Vec2& p) {
    press(p);
    release(p);
}

}  // namespace jmtest

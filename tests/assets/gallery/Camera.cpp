/*
 * Draws scenes in a real window and reads the pixels back as a Picture. Call init first, then
 * show, frames and take for each picture, and shutdown last. The scenes run through the shared
 * Director, which init points at this object's renderer.
 */
#include "tests/assets/gallery/Camera.h"

#include <SDL2/SDL.h>

#include "engine/backends/gl/GLHeaders.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/assets/AssetFolder.h"

namespace gallery {

bool Camera::init(std::string* error) {
    if (!engine::SdlWindow::isDisplayAvailable(error)) {
        return false;
    }
    if (!mWindow.init("asset gallery", 768, 1356, engine::GLContextAttrs(), false, error)) {
        return false;
    }
    if (!mRenderer.init()) {
        *error = "OpenGL ES 2 is not usable here";
        return false;
    }
    // The drawable can have more pixels than the window size asked for on a high-density display,
    // so the surface uses the measured size.
    int pw = 0, ph = 0;
    mWindow.getDrawableSize(&pw, &ph);
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(768, 1356));
    director->setRenderer(&mRenderer);
    mRenderer.setSurfaceSize(pw, ph);
    mRenderer.setDesignSize(director->getDesignResolutionSize());

    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(JM_ASSET_DIR);
    files.setSearchPaths({"", "effect", "dialog", std::string(JM_SOURCE_DIR) + "/assets"});
    for (const std::string& sheet :
         assettest::readNameList(assettest::manifestPath("sheets.txt"))) {
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    }
    mStarted = true;
    return true;
}

// The window goes last because the renderer's GL objects need its context. After a failed init
// only the window is shut down.
void Camera::shutdown() {
    if (mStarted) {
        engine::Director::reset();
        mRenderer.shutdown();
    }
    mWindow.shutdown();
}

void Camera::show(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
}

// The fixed step makes animation time depend on n alone: 30 frames advance half a second.
void Camera::frames(int n) {
    SDL_Event event;
    for (int i = 0; i < n; ++i) {
        while (SDL_PollEvent(&event)) {
        }
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        glFinish();
        // The last frame is not swapped, because the back buffer that take() reads is undefined
        // after a swap.
        if (i + 1 < n) {
            mWindow.swapBuffers();
        }
    }
}

Picture Camera::take() {
    Picture p;
    mRenderer.readPixels(&p.rgba, &p.width, &p.height);
    return p;
}

}  // namespace gallery

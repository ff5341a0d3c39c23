#pragma once

#include <memory>
#include <string>

#include "engine/backends/gl/GLRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "tests/assets/gallery/PictureSheet.h"

namespace engine {
class Scene;
}

namespace gallery {

// A real window at the design resolution with the desktop renderer, the engine set up on the
// built asset folder as the game sets itself up (search paths, sprite sheets), and frames read
// back from the screen.
class Camera {
public:
    bool init(std::string* error);
    void shutdown();

    // Makes `scene` the running scene (it takes effect at the next frame).
    void show(engine::Scene* scene);
    // Runs `n` frames of game time, drawing each.
    void frames(int n);
    // The last drawn frame.
    Picture take();

private:
    engine::SdlWindow mWindow;
    engine::GLRenderer mRenderer;
    bool mStarted = false;
};

}  // namespace gallery

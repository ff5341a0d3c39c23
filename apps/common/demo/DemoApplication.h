#pragma once

#include <cstdint>

#include "engine/platform/Application.h"

namespace demo {

// The application object of the engine demo: sets the view up as the game will (design
// resolution 768 x 1356, exact fit, 60 frames per second) and runs the demo scene.
class DemoApplication : public engine::Application {
public:
    explicit DemoApplication(uint32_t seed) : mSeed(seed) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    uint32_t mSeed;
};

}  // namespace demo

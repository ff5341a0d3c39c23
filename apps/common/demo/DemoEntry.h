#pragma once

#include "apps/common/AppEntry.h"

namespace demo {

// The engine demo as what the app starts (--demo): the renderer tests' known scene.
AppLaunch launchDemo(const AppOptions& options);

}  // namespace demo

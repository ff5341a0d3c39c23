/*
 * Wraps a DemoApplication in an AppLaunch, with seed 1 unless the options carry one.
 */
#include "apps/common/demo/DemoEntry.h"

#include "apps/common/demo/DemoApplication.h"

namespace demo {

AppLaunch launchDemo(const AppOptions& options) {
    AppLaunch launch;
    launch.application = std::make_unique<DemoApplication>(options.hasSeed ? options.seed : 1u);
    return launch;
}

}  // namespace demo

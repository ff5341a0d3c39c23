// What the desktop and web apps start: the game, or the engine demo when asked for.
#include "apps/common/AppEntry.h"
#include "apps/common/demo/DemoEntry.h"
#include "apps/common/game/JellomereApplication.h"

AppLaunch createApplication(const AppOptions& options) {
    if (options.demo) {
        return demo::launchDemo(options);
    }
    auto application = std::make_unique<JellomereApplication>(options);
    AppLaunch launch;
    launch.probe = application.get();
    launch.application = std::move(application);
    return launch;
}

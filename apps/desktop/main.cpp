// The desktop entry: reads the command line, finds the assets, and hands over to the
// platform with the application the build supplies.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/common/AppEntry.h"
#include "apps/common/AssetLocation.h"
#include "apps/common/CommandLine.h"
#include "apps/desktop/DesktopApp.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/platform/FileUtils.h"

namespace {

void setUpAssets(const AppOptions& options) {
    const AssetLocation found = AssetLocation::find(AssetLocation::currentBinary());
    std::string root = found.root;
    if (!options.assetsDir.empty()) {
        if (AssetLocation::isFolder(options.assetsDir)) {
            root = options.assetsDir;
        } else {
            std::fprintf(stderr, "jellomere: --assets: '%s' is not a folder; using %s\n",
                         options.assetsDir.c_str(), root.empty() ? "none" : root.c_str());
        }
    }
    if (root.empty()) {
        std::fprintf(stderr,
                     "jellomere: no assets next to the game (share/jellomere/assets); "
                     "give them with --assets DIR\n");
        root = ".";
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(root);
    // An installed game has every file in its asset folder; in a build tree the
    // hand-authored ones (levels, shaders) stay in the source tree, searched behind.
    const bool installed = options.assetsDir.empty() && !found.root.empty() && !found.buildTree;
    if (!installed && AssetLocation::isFolder(JM_AUTHORED_ASSET_DIR)) {
        files.addSearchPath(JM_AUTHORED_ASSET_DIR);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> warnings;
    const AppOptions options = CommandLine::parse(args, &warnings);
    for (const std::string& w : warnings) {
        std::fprintf(stderr, "jellomere: %s\n", w.c_str());
    }
    if (options.help) {
        std::fputs(CommandLine::usage("jellomere").c_str(), stdout);
        return 0;
    }
    setUpAssets(options);

    AppLaunch launch = createApplication(options);
    if (!launch.application) {
        std::fprintf(stderr, "jellomere: %s\n", launch.message.c_str());
        return launch.exitCode != 0 ? launch.exitCode : 1;
    }
    std::string why;
    if (!engine::SdlWindow::isDisplayAvailable(&why)) {
        std::fprintf(stderr,
                     "jellomere: %s; run it in a desktop session or under xvfb-run, or build "
                     "the web version (cmake --preset web)\n",
                     why.c_str());
        return 1;
    }
    DesktopApp app;
    return app.run(options, launch.application.get(), launch.probe);
}

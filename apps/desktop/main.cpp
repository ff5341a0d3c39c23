// The desktop entry: reads the command line, finds the assets, and hands over to the
// platform with the application the build supplies.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/common/AppEntry.h"
#include "apps/common/CommandLine.h"
#include "apps/desktop/DesktopApp.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/platform/FileUtils.h"

namespace {

bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void setUpAssets(const AppOptions& options) {
    std::string root = JM_DEFAULT_ASSET_DIR;
    if (!options.assetsDir.empty()) {
        if (isFolder(options.assetsDir)) {
            root = options.assetsDir;
        } else {
            std::fprintf(stderr, "jellomere: --assets: '%s' is not a folder; using %s\n",
                         options.assetsDir.c_str(), root.c_str());
        }
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(root);
    // Hand-authored files (levels, layouts, shaders) are found behind the generated ones
    // when running from a build tree.
    if (isFolder(JM_AUTHORED_ASSET_DIR)) {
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

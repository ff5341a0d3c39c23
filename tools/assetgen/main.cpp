// assetgen: draws and synthesises the game's art, font and sounds into the asset folder.
#include <cstdio>

#include "tools/assetgen/core/Generator.h"
#include "tools/assetgen/core/Options.h"

int main(int argc, char** argv) {
    assetgen::Options options;
    if (!options.parse(argc, argv)) {
        std::fprintf(stderr, "%s\n", assetgen::Options::usage());
        return 2;
    }
    assetgen::Generator generator(std::move(options));
    return generator.run() ? 0 : 1;
}

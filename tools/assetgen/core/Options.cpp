/*
 * Reads the command line as strict pairs of option and value, stores each value in its field, then
 * checks that the six required ones are filled. A repeated option keeps its last value. Fields are
 * written as the pairs are read, so a false return can leave the object partly changed.
 */
#include "tools/assetgen/core/Options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace assetgen {

const char* Options::usage() {
    return "usage: assetgen --out DIR --work DIR --manifest DIR --font TTF --lame PATH "
           "--oggenc PATH [--pngquant PATH] [--review DIR] [--jobs N]";
}

bool Options::parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // Tested before the name is looked at, so even an unknown option in last place is reported
        // as lacking a value.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "assetgen: argument %d (%s) needs a value\n", i, a);
            return false;
        }
        const char* v = argv[++i];
        if (std::strcmp(a, "--out") == 0) {
            outDir = v;
        } else if (std::strcmp(a, "--work") == 0) {
            workDir = v;
        } else if (std::strcmp(a, "--review") == 0) {
            reviewDir = v;
        } else if (std::strcmp(a, "--manifest") == 0) {
            manifestDir = v;
        } else if (std::strcmp(a, "--font") == 0) {
            fontPath = v;
        } else if (std::strcmp(a, "--lame") == 0) {
            lame = v;
        } else if (std::strcmp(a, "--oggenc") == 0) {
            oggenc = v;
        } else if (std::strcmp(a, "--pngquant") == 0) {
            pngquant = v;
        } else if (std::strcmp(a, "--jobs") == 0) {
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            // strtol stops at the first character it cannot use, so "8x" fails on *end; a number
            // too big for long is clamped and fails the range.
            if (*v == '\0' || *end != '\0' || n < 1 || n > 64) {
                std::fprintf(stderr, "assetgen: argument %d: --jobs wants 1..64, not '%s'\n", i, v);
                return false;
            }
            jobs = static_cast<int>(n);
        } else {
            // i already stands on the value, hence i - 1 for the option itself.
            std::fprintf(stderr, "assetgen: argument %d: unknown option '%s'\n", i - 1, a);
            return false;
        }
    }
    // Only the first gap is named, and an empty value counts as one.
    const char* missing = outDir.empty()        ? "--out"
                          : workDir.empty()     ? "--work"
                          : manifestDir.empty() ? "--manifest"
                          : fontPath.empty()    ? "--font"
                          : lame.empty()        ? "--lame"
                          : oggenc.empty()      ? "--oggenc"
                                                : nullptr;
    if (missing) {
        std::fprintf(stderr, "assetgen: %s is required\n", missing);
        return false;
    }
    return true;
}

}  // namespace assetgen

/*
 * Runs one pngquant job per picture through a ToolRunner. Each job writes to a neighbouring
 * ".quant" file, and its finished callback either renames that over the original or deletes it, so
 * the original stays in place until its replacement is complete.
 */
#include "tools/assetgen/core/PngQuantiser.h"

#include <cstdio>
#include <memory>

#include "tools/assetgen/core/ToolRunner.h"

namespace assetgen {

std::vector<std::string> PngQuantiser::command(const std::string& in,
                                               const std::string& out) const {
    return {mPngquant, "--quality=" + std::to_string(kMinimumQuality) + "-100",
            "--speed", "1",
            "--strip", "--skip-if-larger",
            "--force", "--output",
            out,       in};
}

bool PngQuantiser::quantiseAll(const std::vector<std::string>& paths, int* quantised) const {
    ToolRunner runner(mJobs);
    // Each callback holds its own reference to the counter, which is read only after finish.
    auto count = std::make_shared<int>(0);
    for (const std::string& path : paths) {
        const std::string out = path + ".quant";
        ToolRunner::Job job;
        job.command = command(path, out);
        job.output = path;
        job.acceptedCodes = {0, kNotSmaller, kQualityTooLow};
        job.finished = [path, out, count](int code) {
            // 98 and 99 come here as well: the original stays, and the callback still reports
            // success.
            if (code != 0) {
                std::remove(out.c_str());
                return true;
            }
            if (std::rename(out.c_str(), path.c_str()) != 0) {
                std::fprintf(stderr, "assetgen: cannot replace %s by its palette version\n",
                             path.c_str());
                return false;
            }
            ++*count;
            return true;
        };
        if (!runner.start(std::move(job))) {
            break;
        }
    }
    const bool ok = runner.finish();
    if (quantised) {
        *quantised = *count;
    }
    return ok;
}

}  // namespace assetgen

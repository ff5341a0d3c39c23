#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Turns written RGBA pictures into 256-colour palette PNGs with pngquant, in place, where
// the picture survives it: a picture pngquant cannot bring to the minimum quality (or that
// would not get smaller) stays as it was. Palette sheets are a third of the size of the
// RGBA ones and the engine's decoder expands them back to RGBA.
class PngQuantiser {
public:
    PngQuantiser(std::string pngquant, int jobs) : mPngquant(std::move(pngquant)), mJobs(jobs) {}

    // The command for one file; fixed settings give the same bytes on every run.
    std::vector<std::string> command(const std::string& in, const std::string& out) const;
    // False when pngquant failed on a file for another reason than the two above.
    bool quantiseAll(const std::vector<std::string>& paths, int* quantised) const;

    // pngquant's exit codes for "kept the picture as it was".
    static constexpr int kNotSmaller = 98;
    static constexpr int kQualityTooLow = 99;
    // The minimum quality (0..100) a quantised picture must reach. The sheet of obstacles
    // and collectables, full of fine gradients, scores between 50 and 70 and looks the same
    // on the board at phone size; below 50 banding starts to show.
    static constexpr int kMinimumQuality = 50;

private:
    std::string mPngquant;
    int mJobs;
};

}  // namespace assetgen

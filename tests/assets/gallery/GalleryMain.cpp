// jm_asset_gallery: review pictures of the built assets as the desktop renderer draws them.
// Needs a display; under a virtual one:
//   xvfb-run -s "-screen 0 1600x1400x24" <build>/tests/assets/jm_asset_gallery [OUT_DIR]
#include <cstdio>
#include <string>
#include <vector>

#include "tests/assets/gallery/Camera.h"
#include "tests/assets/gallery/Pages.h"
#include "tests/assets/gallery/PictureSheet.h"

namespace {

// Pages side by side, each shrunk `shrink` times, `columns` to a row.
bool writeSheet(const std::string& path, const std::vector<gallery::Picture>& pages, int shrink,
                int columns) {
    // Only the first page is looked at: a width of 0 there is how playScreen() reports that it had
    // no scene to draw. Later pages are taken to be drawn.
    if (pages.empty() || pages[0].width == 0) {
        std::fprintf(stderr, "gallery: nothing drawn for %s\n", path.c_str());
        return false;
    }
    // The first page sets the cell size for all, and paste() clips at the sheet's edge but not at
    // a cell's, so the pages must share one size.
    const int w = pages[0].width / shrink;
    const int h = pages[0].height / shrink;
    // Division rounded up: 12 pages in 4 columns give (12 + 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(pages.size()) + columns - 1) / columns;
    const int cols = std::min(columns, static_cast<int>(pages.size()));
    // An 8 pixel gap surrounds the cells, hence one gap more than cells: three pages 384 wide need
    // 3 * 384 + 4 * 8 = 1184.
    gallery::PictureSheet sheet(cols * w + (cols + 1) * 8, rows * h + (rows + 1) * 8);
    for (size_t i = 0; i < pages.size(); ++i) {
        const int c = static_cast<int>(i) % columns;
        const int r = static_cast<int>(i) / columns;
        sheet.paste(pages[i], 8 + c * (w + 8), 8 + r * (h + 8), shrink);
    }
    return sheet.write(path);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : std::string(JM_ASSET_DIR) + "/../assetgen-review";
    gallery::Camera camera;
    std::string error;
    if (!camera.init(&error)) {
        std::fprintf(stderr, "gallery: %s (run it under xvfb-run)\n", error.c_str());
        return 1;
    }
    bool ok = true;
    // writeSheet() stands left of &&, so a sheet is still written after an earlier one failed,
    // while ok stays false for the exit status.
    ok = writeSheet(out + "/play_level.png", {gallery::playScreen(camera, false)}, 1, 1) && ok;
    ok = writeSheet(out + "/play_blast.png", {gallery::playScreen(camera, true)}, 1, 1) && ok;
    ok = writeSheet(out + "/screens.png", gallery::screens(camera), 2, 3) && ok;
    ok = writeSheet(out + "/dialogs.png", gallery::dialogs(camera), 2, 4) && ok;
    ok = writeSheet(out + "/pieces.png", {gallery::pieces(camera)}, 1, 1) && ok;
    ok = writeSheet(out + "/goals.png", gallery::goals(camera), 2, 3) && ok;
    ok = writeSheet(out + "/effects.png", gallery::effects(camera), 2, 4) && ok;
    camera.shutdown();
    return ok ? 0 : 1;
}

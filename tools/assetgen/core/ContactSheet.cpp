/*
 * Lays labelled pictures out in two grids on one canvas and saves it as a PNG. The write step
 * first adds up the height of the groups, because the canvas needs its size before anything is
 * drawn, then walks the same groups again with a running y. Frames are shrunk while being drawn,
 * whereas standalone pictures must already have gone through thumbnail, as they are painted at
 * their own size. The text goes through the current font, which has to be set beforehand.
 */
#include "tools/assetgen/core/ContactSheet.h"

#include <algorithm>
#include <cstdio>

#include "tools/assetgen/core/Canvas.h"
#include "tools/assetgen/core/Files.h"
#include "tools/assetgen/core/Fonts.h"

namespace assetgen {

namespace {

constexpr int kColumns = 8;
constexpr int kCellW = 176;
constexpr int kCellH = 168;
constexpr int kThumb = 132;
constexpr int kHeader = 40;
constexpr int kPictureColumns = 4;
// Four wide cells span the same width as eight narrow ones: 8 * 176 / 4 = 352, so both grids fill
// the 1408-pixel canvas.
constexpr int kPictureCellW = kColumns * kCellW / kPictureColumns;
constexpr int kPictureThumb = 300;
constexpr int kPictureCellH = kPictureThumb + 40;

void checker(cairo_t* cr, double x, double y, double w, double h) {
    const int sq = 8;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The clip cuts off squares that stick out: a 132-pixel side takes 17 squares of 8, the last
    // showing only 4 pixels. The restore at the end lifts the clip again.
    cairo_clip(cr);
    for (int j = 0; j * sq < h; ++j) {
        for (int i = 0; i * sq < w; ++i) {
            bool dark = (i + j) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.78 : 0.9, dark ? 0.78 : 0.9, dark ? 0.8 : 0.92);
            cairo_rectangle(cr, x + i * sq, y + j * sq, sq, sq);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

std::string shortName(const std::string& n) {
    const std::string prefix = "images/plist/";
    return startsWith(n, prefix) ? n.substr(prefix.size()) : n;
}

}  // namespace

Canvas ContactSheet::thumbnail(const Canvas& picture) {
    // The factor is capped at 1, so small pictures keep their size; 1200x600 gives 0.25 and a
    // 300x150 copy.
    const double scale =
        std::min(1.0, std::min(static_cast<double>(kPictureThumb) / picture.width(),
                               static_cast<double>(kPictureThumb) / picture.height()));
    Canvas thumb;
    // A very long, thin picture could truncate to zero on its short side, hence the minimum of one
    // pixel.
    const int w = std::max(1, static_cast<int>(picture.width() * scale));
    const int h = std::max(1, static_cast<int>(picture.height() * scale));
    if (thumb.init(w, h)) {
        cairo_t* cr = thumb.cr();
        // The scale must be in force before the source is set, since cairo fixes the source's
        // placement by the matrix current at that moment.
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
    }
    return thumb;
}

bool ContactSheet::write(const std::string& path, const std::vector<RenderedFrame>& frames,
                         const std::vector<RenderedFrame>& pictureThumbs) {
    // Group rows by sheet, in first-seen order.
    std::vector<std::string> sheets;
    for (const RenderedFrame& f : frames) {
        if (std::find(sheets.begin(), sheets.end(), f.sheet) == sheets.end()) {
            sheets.push_back(f.sheet);
        }
    }
    int height = 0;
    for (const std::string& s : sheets) {
        int n = static_cast<int>(std::count_if(
            frames.begin(), frames.end(), [&](const RenderedFrame& f) { return f.sheet == s; }));
        // Rows are rounded up: 10 frames need (10 + 7) / 8 = 2 rows, so the group takes 40 + 2 *
        // 168 = 376 pixels. The drawing loop advances y by the same sum, and the two must stay in
        // step.
        height += kHeader + ((n + kColumns - 1) / kColumns) * kCellH;
    }
    const int pictureRows =
        static_cast<int>((pictureThumbs.size() + kPictureColumns - 1) / kPictureColumns);
    const int picturesTop = height;
    height += pictureThumbs.empty() ? 0 : kHeader + pictureRows * kPictureCellH;
    Canvas sheet;
    if (!sheet.init(kColumns * kCellW, std::max(height, 1))) {
        return false;
    }
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.16, 0.14, 0.2);
    cairo_paint(cr);
    int y = 0;
    for (const std::string& s : sheets) {
        drawText(cr, s, 12, y + 28, 20, rgb255(255, 230, 150), kBlack, 0, Align::Left);
        y += kHeader;
        int i = 0;
        for (const RenderedFrame& f : frames) {
            if (f.sheet != s) {
                continue;
            }
            const double x = (i % kColumns) * kCellW;
            const double top = y + (i / kColumns) * kCellH;
            checker(cr, x + (kCellW - kThumb) / 2.0, top + 4, kThumb, kThumb);
            const double fw = f.canvas.width();
            const double fh = f.canvas.height();
            // A 264x66 frame gets 0.5 and is drawn as 132x33, centred 49.5 pixels down its
            // checkerboard.
            const double scale = std::min(1.0, std::min(kThumb / fw, kThumb / fh));
            cairo_save(cr);
            cairo_translate(cr, x + (kCellW - fw * scale) / 2, top + 4 + (kThumb - fh * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, f.canvas.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            std::string label = shortName(f.name);
            double size = fitTextSize(cr, label, 11, kCellW - 6);
            drawText(cr, label, x + kCellW / 2.0, top + kThumb + 18, size, kWhite, kBlack, 0);
            char dims[32];
            std::snprintf(dims, sizeof dims, "%dx%d", f.canvas.width(), f.canvas.height());
            drawText(cr, dims, x + kCellW / 2.0, top + kThumb + 31, 9, rgb255(170, 170, 190),
                     kBlack, 0);
            ++i;
        }
        y += ((i + kColumns - 1) / kColumns) * kCellH;
    }
    if (!pictureThumbs.empty()) {
        drawText(cr, "pictures (scaled down)", 12, picturesTop + 28, 20, rgb255(255, 230, 150),
                 kBlack, 0, Align::Left);
        for (size_t i = 0; i < pictureThumbs.size(); ++i) {
            const RenderedFrame& p = pictureThumbs[i];
            const double x = (i % kPictureColumns) * kPictureCellW;
            const double top = picturesTop + kHeader + (i / kPictureColumns) * kPictureCellH;
            const double tx = x + (kPictureCellW - p.canvas.width()) / 2.0;
            const double ty = top + (kPictureThumb - p.canvas.height()) / 2.0;
            checker(cr, tx, ty, p.canvas.width(), p.canvas.height());
            // The offset goes with the source, so no translation has to be undone for the next
            // picture.
            cairo_set_source_surface(cr, p.canvas.surface(), tx, ty);
            cairo_paint(cr);
            drawText(cr, p.name, x + kPictureCellW / 2.0, top + kPictureThumb + 22,
                     fitTextSize(cr, p.name, 13, kPictureCellW - 8), kWhite, kBlack, 0);
        }
    }
    return makeParentDirs(path) && sheet.writePng(path);
}

}  // namespace assetgen

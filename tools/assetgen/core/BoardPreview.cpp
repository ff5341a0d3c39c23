/*
 * Paints a fixed sample board into one picture: background first, then a checkerboard of tiles,
 * then the outline on top. Each inside cell looks at its eight neighbours and places border
 * sprites for its open sides and its four corners, with Placer converting from outline units to
 * canvas pixels. Sprites are found by name among the rendered frames, and a missing one is left
 * out without failing the write.
 */
#include "tools/assetgen/core/BoardPreview.h"

#include <map>

#include "tools/assetgen/core/Canvas.h"
#include "tools/assetgen/core/Files.h"

namespace assetgen {

namespace {

constexpr int kRows = 7;
constexpr int kCols = 8;
constexpr double kCell = 81;
// 1 = outside. Has corner notches, a single hole, a 2 x 2 hole, and two holes that touch only
// diagonally (the crossing case).
constexpr int kOutside[kRows][kCols] = {{1, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0},
                                        {0, 0, 1, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 1, 0},
                                        {0, 0, 0, 1, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 0, 0, 0},
                                        {1, 0, 0, 0, 0, 0, 0, 1}};

// Everything beyond the table counts as outside, so cells on the rim get a border without special
// cases.
int outsideAt(int r, int c) {
    if (r < 0 || r >= kRows || c < 0 || c >= kCols) {
        return 1;
    }
    return kOutside[r][c];
}

// Holds the map by reference, so the map must outlive it. The node scales squeeze a cell of 86 x
// 100 outline units into an 81-pixel square.
struct Placer {
    cairo_t* cr;
    const std::map<std::string, const Canvas*>& frames;
    double cx;  // cell centre on the canvas
    double cy;
    double nodeSx = kCell / 86;
    double nodeSy = kCell / 100;

    // A sprite of `name` in the outline node's space (y up) with its anchor and scale.
    void put(const std::string& name, double px, double py, double ax, double ay, double sx = 1,
             double sy = 1) const {
        auto it = frames.find("images/plist/borders/" + name);
        if (it == frames.end()) {
            return;
        }
        const Canvas& img = *it->second;
        const double w = img.width() * sx;
        const double h = img.height() * sy;
        // The anchor is the fraction of the sprite that lands on (px, py): ax = 0 puts its left
        // edge there, ax = 1 its right edge.
        const double left = cx + (px - ax * w) * nodeSx;
        // y points up in outline units but down on the canvas, hence the subtraction. With ay = 0
        // the sprite's bottom edge sits at py and it extends upwards.
        const double top = cy - (py + (1 - ay) * h) * nodeSy;
        // Like the GPU: each pixel belongs to one quad, and sampling at the quad's edge repeats
        // the edge pixel, so pieces that meet leave no seam.
        cairo_save(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // The clip is set in canvas pixels, before the translate and scale that apply to the image
        // itself.
        cairo_rectangle(cr, left, top, w * nodeSx, h * nodeSy);
        cairo_clip(cr);
        cairo_translate(cr, left, top);
        cairo_scale(cr, sx * nodeSx, sy * nodeSy);
        cairo_set_source_surface(cr, img.surface(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
};

}  // namespace

bool BoardPreview::write(const std::string& path, const std::vector<RenderedFrame>& frames) {
    std::map<std::string, const Canvas*> byName;
    for (const RenderedFrame& f : frames) {
        // The pointers refer into the caller's vector, which must stay unchanged while the picture
        // is drawn. If a name occurs twice, the last frame wins.
        byName[f.name] = &f.canvas;
    }
    Canvas canvas;
    // One extra cell each way, 729 x 648 pixels, leaves half a cell of margin all round for the
    // outline.
    if (!canvas.init(static_cast<int>((kCols + 1) * kCell),
                     static_cast<int>((kRows + 1) * kCell))) {
        return false;
    }
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.3, 0.2, 0.55);
    cairo_paint(cr);
    auto centre = [](int r, int c, double& x, double& y) {
        x = kCell * (c + 1);
        y = kCell * (r + 1);
    };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            if (outsideAt(r, c)) {
                continue;
            }
            double x, y;
            centre(r, c, x, y);
            auto it = byName.find((r + c) % 2 == 0 ? "images/plist/borders/map_cell_1.png"
                                                   : "images/plist/borders/map_cell_2.png");
            if (it != byName.end()) {
                cairo_save(cr);
                cairo_translate(cr, x - kCell / 2, y - kCell / 2);
                cairo_scale(cr, kCell / it->second->width(), kCell / it->second->height());
                cairo_set_source_surface(cr, it->second->surface(), 0, 0);
                cairo_paint_with_alpha(cr, 160.0 / 255.0);
                cairo_restore(cr);
            }
        }
    }
    // The corner tables share one index: top left, top right, bottom right, bottom left.
    // Reordering one means reordering all of them; cross covers only the first two.
    const double points[4][2] = {{-20, 20}, {20, 20}, {20, -20}, {-20, -20}};
    const int dirs[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    const char* outer[4] = {"borders_7.png", "borders_9.png", "borders_3.png", "borders_1.png"};
    const char* inner[4] = {"interior_borders_7.png", "interior_borders_9.png",
                            "interior_borders_3.png", "interior_borders_1.png"};
    const char* vertical[4] = {"borders_8.png", "borders_8.png", "borders_2.png", "borders_2.png"};
    const char* horizontal[4] = {"borders_4.png", "borders_6.png", "borders_6.png",
                                 "borders_4.png"};
    const char* cross[2] = {"cross_border_1.png", "cross_border_2.png"};
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            if (outsideAt(r, c)) {
                continue;
            }
            Placer p{cr, byName, 0, 0};
            // Fills in the centre that was set to zero just above; put() depends on it.
            centre(r, c, p.cx, p.cy);
            // dy = +1 is up, which is the row above.
            auto get = [&](int dx, int dy) { return outsideAt(r - dy, c + dx); };
            // The four straight sides start from different corner points, and each anchor makes
            // the piece grow outwards and along its side. The top piece, for instance, grows up
            // and right from (-20, 20).
            if (get(0, 1))
                p.put("borders_8.png", -20, 20, 0, 0);
            if (get(1, 0))
                p.put("borders_6.png", 20, 20, 0, 1);
            if (get(0, -1))
                p.put("borders_2.png", 20, -20, 1, 1);
            if (get(-1, 0))
                p.put("borders_4.png", -20, -20, 1, 0);
            for (int i = 0; i < 4; ++i) {
                const int dx = dirs[i][0];
                const int dy = dirs[i][1];
                const bool d = get(dx, dy);
                const bool h = get(dx, 0);
                const bool v = get(0, dy);
                // Turns a direction into an anchor that pushes the sprite away from the cell: dx =
                // 1 gives 0, dx = -1 gives 1.
                const double ax = (1 - dx) / 2.0;
                const double ay = (1 - dy) / 2.0;
                const double px = points[i][0];
                const double py = points[i][1];
                if (d && h && v) {
                    // All three neighbours at this corner are outside, so the outline turns around
                    // the cell, as at the top left of row 0, column 1.
                    p.put(outer[i], px, py, ax, ay);
                } else if (d && h) {
                    // The cell above or below is inside, so the side edge runs straight on and a
                    // shortened side piece extends it.
                    p.put(horizontal[i], px, py, ax, ay, 1, 0.75);
                } else if (d && v) {
                    // The same for a top or bottom edge that continues into the cell beside this
                    // one.
                    p.put(vertical[i], px, py, ax, ay, 0.575, 1);
                } else if (d) {
                    // Only the diagonal cell is outside, so the outline bends around a hole. Row
                    // 1, column 1 meets the hole at row 2, column 2 this way.
                    p.put(inner[i], px, py, ax, ay);
                    // The anchor lies outside the sprite to shift it outwards. For dy = 1 it is
                    // -2, and at scale 0.5 this moves the piece up by one full sprite height, past
                    // the inner corner.
                    p.put(horizontal[i], px, py, ax, (1 - 5 * dy) / 2.0, 1, 0.5);
                    // The same shift sideways: for dx = 1 the anchor is about -6.67, and times
                    // 0.15 that is one full sprite width.
                    p.put(vertical[i], px, py, (1 - 43.0 * dx / 3) / 2, ay, 0.15, 1);
                } else if (h && v && i < 2) {
                    // Two inside cells touch only diagonally. Both see the crossing, but i < 2
                    // lets just the lower one draw it: row 3, column 5 does, row 2, column 6
                    // doesn't.
                    p.put(cross[i], px, py, ax, ay);
                }
            }
        }
    }
    return makeParentDirs(path) && canvas.writePng(path);
}

}  // namespace assetgen

// The game's icon, for the web page (favicon, home-screen icons) and the desktop entry: a
// glossy heart, star and drop on a rounded violet tile.
#include <string>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/Paint.h"

namespace assetgen {

namespace {

void drawAppIcon(cairo_t* cr, double w, double h) {
    const double s = w < h ? w : h;
    fillVertical(
        cr, [=](cairo_t* c) { roundedRect(c, s * 0.03, s * 0.03, s * 0.94, s * 0.94, s * 0.2); },
        rgb255(150, 90, 230), rgb255(80, 40, 150), 0, s);
    glow(cr, s * 0.5, s * 0.42, s * 0.45, rgb255(255, 220, 255), 0.35);
    drawColourPiece(cr, 2, s * 0.3, s * 0.64, s * 0.2);
    drawColourPiece(cr, 3, s * 0.7, s * 0.64, s * 0.2);
    drawColourPiece(cr, 1, s * 0.5, s * 0.36, s * 0.24);
    sparkle(cr, s * 0.74, s * 0.24, s * 0.07, 0.9);
}

}  // namespace

void addAppIconPictures(PictureList& out) {
    for (int size : {48, 192, 256, 512}) {
        out.push_back(
            {"icons/jellomere-" + std::to_string(size) + ".png", size, size, drawAppIcon});
    }
}

}  // namespace assetgen

#pragma once

#include <cairo.h>

#include "tools/assetgen/core/Color.h"

namespace assetgen {

// Small pictures shared by pieces, marks, boosters and the interface. Each is drawn centred
// on (cx, cy) and sized by its last arguments.

// A striped rocket, nose to the right (horizontal) or up (vertical), flame behind it.
void drawRocket(cairo_t* cr, double cx, double cy, double length, bool horizontal);
// A round black bomb with a lit fuse.
void drawBomb(cairo_t* cr, double cx, double cy, double r);
// A double-headed arrow, the sign of a row or column clear.
void drawDoubleArrow(cairo_t* cr, double cx, double cy, double length, bool horizontal, Rgb fill,
                     Rgb outline);
// A glossy five-pointed star, gold when `filled`, a dull socket otherwise.
void drawStar(cairo_t* cr, double cx, double cy, double r, bool filled);
void drawCoin(cairo_t* cr, double cx, double cy, double r);
void drawTick(cairo_t* cr, double cx, double cy, double r);
void drawCrossMark(cairo_t* cr, double cx, double cy, double r);
void drawPadlock(cairo_t* cr, double cx, double cy, double size);
// A chain of links from (x0, y0) to (x1, y1).
void drawChain(cairo_t* cr, double x0, double y0, double x1, double y1, double linkSize);
void drawFork(cairo_t* cr, double cx, double cy, double size);
void drawGlove(cairo_t* cr, double cx, double cy, double size);

}  // namespace assetgen

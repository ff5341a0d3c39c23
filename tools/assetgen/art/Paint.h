#pragma once

#include <cairo.h>

#include <functional>

#include "tools/assetgen/core/Color.h"

namespace assetgen {

// Every board piece, goal icon and the transparent stand-in of layout pieces share this
// canvas, so a frame piece and a layout piece scale to a cell alike.
constexpr int kPieceSize = 110;

using PathFn = std::function<void(cairo_t*)>;

// The six piece colours, 1..6: red, yellow, blue, green, purple, orange (the same order as
// the score-label colours).
Rgb pieceColor(int colour);
// A colour that reads on top of pieceColor(colour) (for rims and emblems).
Rgb pieceDark(int colour);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg);
void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotationDeg);
void heartPath(cairo_t* cr, double cx, double cy, double r);
void dropPath(cairo_t* cr, double cx, double cy, double r);
void diamondPath(cairo_t* cr, double cx, double cy, double r);

// The silhouette of a colour, so that colour-blind players tell pieces apart by shape:
// 1 heart, 2 star, 3 drop, 4 rounded square, 5 diamond, 6 round ball.
void colourShapePath(cairo_t* cr, int colour, double cx, double cy, double r);

// Fills `path` like a jelly sweet: drop shadow, radial body gradient, dark rim, glossy cap.
void glossy(cairo_t* cr, const PathFn& path, Rgb base, double cx, double cy, double r,
            double outline);

// The same look for wide shapes (buttons, bars, banners) in the box x, y, w, h: a vertical
// body gradient and a glossy band across the top instead of a round cap.
void glossyWide(cairo_t* cr, const PathFn& path, Rgb base, double x, double y, double w, double h,
                double outline);

// A soft round light, e.g. behind a special piece or in an effect.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// Fills and outlines a path in one go.
void fillStroke(cairo_t* cr, const PathFn& path, Rgb fill, Rgb stroke, double width,
                double alpha = 1.0);

// A linear gradient fill from top colour to bottom colour over [y0, y1].
void fillVertical(cairo_t* cr, const PathFn& path, Rgb top, Rgb bottom, double y0, double y1);

// The full plain piece of a colour.
void drawColourPiece(cairo_t* cr, int colour, double cx, double cy, double r);

// A small glossy colour shape with a white ring, put on coloured obstacles so that their
// colour can be read without colour vision.
void drawEmblem(cairo_t* cr, int colour, double cx, double cy, double r);

// Rainbow ring segments (rubics, "any colour" goals).
void rainbowDisc(cairo_t* cr, double cx, double cy, double r);

// A white sparkle: four-point twinkle.
void sparkle(cairo_t* cr, double cx, double cy, double r, double alpha);

}  // namespace assetgen

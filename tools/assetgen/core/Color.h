/*
 * Plain colour arithmetic on unclamped doubles, plus two helpers that hand the result and an alpha
 * to cairo.
 */
#pragma once

#include <cairo.h>

namespace assetgen {

// Colours are kept as doubles in 0..1 because that is what cairo takes.
struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

inline Rgb rgb255(int r, int g, int b) {
    return Rgb{r / 255.0, g / 255.0, b / 255.0};
}

// Moves each channel from a towards b, so t = 0 gives a and t = 1 gives b; mixing 0.2 and 0.6 at
// 0.25 gives 0.3.
inline Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline Rgb lighter(Rgb c, double t) {
    return mix(c, Rgb{1, 1, 1}, t);
}
inline Rgb darker(Rgb c, double t) {
    return mix(c, Rgb{0, 0, 0}, t);
}

inline void setColor(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

inline void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

const Rgb kWhite{1, 1, 1};
const Rgb kBlack{0, 0, 0};

}  // namespace assetgen

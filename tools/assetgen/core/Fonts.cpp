/*
 * Opens one font through FreeType, wraps it for cairo, and measures and draws text with it. The
 * free functions reach the font through Fonts::current(), so an initialised Fonts must be set as
 * current before they run. Measuring also selects the font on the context, and drawing relies on
 * that.
 */
#include "tools/assetgen/core/Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace assetgen {

const Fonts* Fonts::sCurrent = nullptr;

Fonts::~Fonts() {
    if (sCurrent == this) {
        sCurrent = nullptr;
    }
    // Released in reverse order of creation: cairo's face refers to the FreeType face, which
    // belongs to the library. Members are set as soon as they exist, so an init that stopped
    // halfway is covered too.
    if (mCairoFace) {
        cairo_font_face_destroy(mCairoFace);
    }
    if (mFace) {
        FT_Done_Face(static_cast<FT_Face>(mFace));
    }
    if (mLibrary) {
        FT_Done_FreeType(static_cast<FT_Library>(mLibrary));
    }
}

bool Fonts::init(const std::string& ttfPath) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "assetgen: FreeType does not start\n");
        return false;
    }
    mLibrary = lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, ttfPath.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: cannot open font %s\n", ttfPath.c_str());
        return false;
    }
    mFace = face;
    mCairoFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    return cairo_font_face_status(mCairoFace) == CAIRO_STATUS_SUCCESS;
}

void Fonts::use(cairo_t* cr, double size) const {
    cairo_set_font_face(cr, mCairoFace);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
}

double textWidth(cairo_t* cr, const std::string& text, double size) {
    Fonts::current()->use(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext.x_advance;
}

double fitTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth) {
    double w = textWidth(cr, text, size);
    // With metric hinting off, width grows in proportion to size: 220 pixels at size 11 with 170
    // allowed gives 8.5. Empty text has no width and keeps its size, which avoids dividing by
    // zero.
    return w <= maxWidth || w <= 0 ? size : size * maxWidth / w;
}

void drawText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill,
              Rgb outline, double outlineWidth, Align align) {
    double w = textWidth(cr, text, size);
    double left = align == Align::Left ? x : align == Align::Center ? x - w / 2 : x - w;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        // Half of the stroke falls inside the glyphs and is covered by the fill, so the width is
        // doubled to show outlineWidth outside. The path is preserved for that fill.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - size * 0.8, 0, y);
    addStop(g, 0, lighter(fill, 0.45));
    addStop(g, 1, fill);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace assetgen

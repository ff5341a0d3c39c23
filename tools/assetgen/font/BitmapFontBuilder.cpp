/*
 * Measures the printable ASCII glyphs of one face, packs their boxes onto a page, draws them there
 * and describes the result as text. Measuring uses a small probe canvas, because the page's size
 * is known only after packing; the page then gets the same face and pixel size, so the measured
 * boxes still fit. glyphs and rects run in parallel, and one index finds a glyph's metrics and its
 * place for both the drawing and the char lines. The kerning is read through the probe's font, and
 * the picture is written before the text that names it.
 */
#include "tools/assetgen/font/BitmapFontBuilder.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/assetgen/core/Canvas.h"
#include "tools/assetgen/core/Files.h"
#include "tools/assetgen/core/Fonts.h"
#include "tools/assetgen/core/SheetPacker.h"

namespace assetgen {

namespace {

// A glyph's box includes the padding for the outline. Width and height of 0 mark a glyph without
// ink, such as the space, which still has an advance.
struct Glyph {
    int code = 0;
    int left = 0;  // from the pen position to the glyph box
    int top = 0;   // from the baseline to the glyph box (negative: above)
    int width = 0;
    int height = 0;
    int advance = 0;
};

// Printable ASCII: digits, both cases of letters and the signs labels use.
constexpr int kFirst = 32;
constexpr int kLast = 126;

}  // namespace

bool BitmapFontBuilder::write(const std::string& assetDir, const std::string& fntPath) const {
    Canvas probe;
    if (!probe.init(8, 8)) {
        return false;
    }
    cairo_t* pc = probe.cr();
    Fonts::current()->use(pc, kPixelSize);
    cairo_font_extents_t fe;
    cairo_font_extents(pc, &fe);
    // The outline reaches kOutline pixels beyond the letter; one more pixel leaves room for soft
    // edges. With kOutline 4 the pad is 5.
    const int pad = kOutline + 1;
    const int base = static_cast<int>(std::ceil(fe.ascent)) + kOutline;
    const int lineHeight = static_cast<int>(std::ceil(fe.ascent + fe.descent)) + 2 * kOutline;

    std::vector<Glyph> glyphs;
    std::vector<PackRect> rects;
    for (int code = kFirst; code <= kLast; ++code) {
        const char text[2] = {static_cast<char>(code), 0};
        cairo_text_extents_t te;
        cairo_text_extents(pc, text, &te);
        Glyph g;
        g.code = code;
        // Only half the outline, 2 pixels, widens the advance, so the outlines of neighbouring
        // letters may overlap a little.
        g.advance = static_cast<int>(std::lround(te.x_advance)) + kOutline / 2;
        if (te.width > 0 && te.height > 0) {
            // Floor on the near side and ceil on the far side keep fractional ink inside the box.
            // With a bearing of 3.4 and an ink width of 20.3, left is 3 - 5 = -2, the right edge
            // is 24 + 5 = 29 and the width is 31.
            g.left = static_cast<int>(std::floor(te.x_bearing)) - pad;
            g.top = static_cast<int>(std::floor(te.y_bearing)) - pad;
            g.width = static_cast<int>(std::ceil(te.x_bearing + te.width)) + pad - g.left;
            g.height = static_cast<int>(std::ceil(te.y_bearing + te.height)) + pad - g.top;
        }
        glyphs.push_back(g);
        // Glyphs without ink still get a 1x1 rectangle, so that rects[i] goes on matching
        // glyphs[i].
        rects.push_back(PackRect{std::max(g.width, 1), std::max(g.height, 1), 0, 0});
    }
    SheetPacker packer(2, 1024);
    if (!packer.pack(rects)) {
        std::fprintf(stderr, "assetgen: the glyphs of %s do not fit on one page\n",
                     fntPath.c_str());
        return false;
    }
    Canvas page;
    if (!page.init(packer.sheetWidth(), packer.sheetHeight())) {
        return false;
    }
    cairo_t* cr = page.cr();
    Fonts::current()->use(cr, kPixelSize);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.width == 0) {
            continue;
        }
        const char text[2] = {static_cast<char>(g.code), 0};
        // Puts the pen where the ink lands inside the packed box. For a box at x 100 with left -2
        // the pen stands at 102, and ink with a bearing of 3.4 starts at 105.4.
        const double ox = rects[i].x - g.left;
        const double oy = rects[i].y - g.top;
        cairo_save(cr);
        // The clip keeps a glyph from painting over its neighbours on the page; cairo_restore
        // lifts it again before the next one.
        cairo_rectangle(cr, rects[i].x, rects[i].y, g.width, g.height);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, ox, oy);
        cairo_text_path(cr, text);
        cairo_set_source_rgb(cr, 0.16, 0.07, 0.22);
        // A stroke is centred on the path, so twice the outline is needed to show kOutline pixels
        // outside. The inner half is covered by the fill, which is why the stroke comes first and
        // preserves the path.
        cairo_set_line_width(cr, kOutline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        // Near-white body with a faint fall-off, so tinted labels keep a little depth.
        cairo_pattern_t* grad = cairo_pattern_create_linear(0, oy - fe.ascent * 0.75, 0, oy);
        cairo_pattern_add_color_stop_rgb(grad, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(grad, 1, 0.84, 0.84, 0.88);
        cairo_set_source(cr, grad);
        cairo_fill(cr);
        cairo_pattern_destroy(grad);
        cairo_restore(cr);
    }

    // Kerning pairs straight from the face's table, at the same pixel size.
    std::vector<std::string> kernings;
    cairo_scaled_font_t* sf = cairo_get_scaled_font(pc);
    // While the face is locked, only FreeType calls are made on it; the unlock below must stay
    // paired with this lock.
    FT_Face face = cairo_ft_scaled_font_lock_face(sf);
    if (face && FT_HAS_KERNING(face)) {
        for (int a = kFirst; a <= kLast; ++a) {
            for (int b = kFirst; b <= kLast; ++b) {
                FT_Vector k;
                FT_UInt ia = FT_Get_Char_Index(face, static_cast<FT_ULong>(a));
                FT_UInt ib = FT_Get_Char_Index(face, static_cast<FT_ULong>(b));
                // Unfitted kerning keeps fractions of a pixel, in 1/64 units, so rounding happens
                // once, after scaling. A k.x of -128 is -2.0; at an x_ppem of 28 the factor is 56
                // / 28 = 2 and the pair gets -4.
                if (FT_Get_Kerning(face, ia, ib, FT_KERNING_UNFITTED, &k) != 0) {
                    continue;
                }
                // The face's size here is cairo's unit size; scale to our pixels.
                double amount = static_cast<double>(k.x) / 64.0;
                double unitsPerPx =
                    face->size->metrics.x_ppem > 0
                        ? static_cast<double>(kPixelSize) / face->size->metrics.x_ppem
                        : 1.0;
                long px = std::lround(amount * unitsPerPx);
                // Pairs that round to zero are left out, which keeps the list short without
                // changing any spacing.
                if (px != 0) {
                    char line[96];
                    std::snprintf(line, sizeof line, "kerning first=%d second=%d amount=%ld", a, b,
                                  px);
                    kernings.push_back(line);
                }
            }
        }
    }
    if (face) {
        cairo_ft_scaled_font_unlock_face(sf);
    }

    // Cuts a four-character extension such as ".fnt" without checking it, so fntPath has to end in
    // one.
    const std::string stem = fntPath.substr(0, fntPath.size() - 4);
    // The description names the page without its directory, as both files lie in the same one.
    const std::string pageName = fileNameOf(stem + ".png");
    std::string text;
    char line[256];
    std::snprintf(line, sizeof line,
                  "info face=\"DejaVu Sans Bold\" size=%d bold=1 italic=0 charset=\"\" unicode=1 "
                  "stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline=%d\n",
                  kPixelSize, kOutline);
    text += line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n", lineHeight,
                  base, page.width(), page.height());
    text += line;
    text += "page id=0 file=\"" + pageName + "\"\n";
    std::snprintf(line, sizeof line, "chars count=%zu\n", glyphs.size());
    text += line;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        // yoffset counts down from the top of the line: with a base of 56 and a top of -45 the box
        // starts 11 pixels below it. Glyphs without ink get zeros for place and size, because
        // their 1x1 rectangle is only a placeholder.
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d "
                      "page=0 chnl=15\n",
                      g.code, g.width ? rects[i].x : 0, g.width ? rects[i].y : 0, g.width, g.height,
                      g.left, g.width ? base + g.top : 0, g.advance);
        text += line;
    }
    if (!kernings.empty()) {
        std::snprintf(line, sizeof line, "kernings count=%zu\n", kernings.size());
        text += line;
        for (const std::string& k : kernings) {
            text += k + "\n";
        }
    }
    const std::string pagePath = joinPath(assetDir, stem + ".png");
    if (!makeParentDirs(pagePath) || !page.writePng(pagePath)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", pagePath.c_str());
        return false;
    }
    return writeTextFile(joinPath(assetDir, fntPath), text);
}

}  // namespace assetgen

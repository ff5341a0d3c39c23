#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/core/Color.h"

namespace assetgen {

// The one TrueType face every text of the art is set in, shared by cairo (for drawing) and
// the bitmap-font builder (for metrics). Hinting is off so that glyph shapes do not depend on
// the FreeType build's hinting defaults.
class Fonts {
public:
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool init(const std::string& ttfPath);

    // Selects the face at `size` pixels on `cr`.
    void use(cairo_t* cr, double size) const;

    // The face the art draws with; set by the generator before any drawing.
    static const Fonts* current() { return sCurrent; }
    static void setCurrent(const Fonts* f) { sCurrent = f; }

private:
    void* mLibrary = nullptr;  // FT_Library, kept opaque to spare every includer FreeType
    void* mFace = nullptr;     // FT_Face
    cairo_font_face_t* mCairoFace = nullptr;
    static const Fonts* sCurrent;
};

enum class Align { Left, Center, Right };

// Width of `text` at `size` in the art's face.
double textWidth(cairo_t* cr, const std::string& text, double size);

// Text with a dark outline under a filled body; `y` is the baseline.
void drawText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill,
              Rgb outline, double outlineWidth, Align align = Align::Center);

// The largest size <= `size` at which `text` fits in `maxWidth`.
double fitTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth);

}  // namespace assetgen

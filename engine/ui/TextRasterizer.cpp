/*
 * Holds the one installed rasteriser and a counter that tells texts when to redraw.
 */
#include "engine/ui/TextRasterizer.h"

#include "engine/ui/TrueTypeFont.h"

namespace engine::ui {

namespace {

std::unique_ptr<TextRasterizer>& installed() {
    static std::unique_ptr<TextRasterizer> r;
    return r;
}

unsigned& counter() {
    static unsigned n = 0;
    return n;
}

}  // namespace

void TextRasterizer::install(std::unique_ptr<TextRasterizer> rasterizer) {
    // The fonts are forgotten while the old rasteriser still exists; the counter then moves, so
    // texts already drawn render again.
    TrueTypeFont::forgetRasterFonts();
    installed() = std::move(rasterizer);
    fontsChanged();
}

TextRasterizer* TextRasterizer::get() {
    return installed().get();
}

unsigned TextRasterizer::generation() {
    return counter();
}

void TextRasterizer::fontsChanged() {
    ++counter();
}

}  // namespace engine::ui

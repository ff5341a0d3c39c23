/*
 * Measures lines of text and draws them into RGBA bytes with the browser's 2D canvas. The C++
 * methods turn a font path into the family name addFont gave it and pass plain pointers to the
 * JavaScript functions, which read them straight out of wasm memory. Measuring and drawing share
 * the one canvas in Module.jmTextCanvas, so each call sets the font anew. A font may still be
 * loading when addFont returns; jm_text_fonts_changed passes the news on when it is ready.
 */
#include "engine/backends/web/CanvasTextRasterizer.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/ui/TextRasterizer.h"

// clang-format off
EM_JS(int, jm_canvas_add_font, (const char* family, const unsigned char* data, int size), {
    if (typeof FontFace === 'undefined' || typeof document === 'undefined' || !document.fonts) {
        return 0;
    }
    var name = UTF8ToString(family);
    try {
        // slice copies the font out of wasm memory, so the buffer holds this file alone and
        // outlives the caller's vector.
        var face = new FontFace(name, HEAPU8.slice(data, data + size).buffer);
        document.fonts.add(face);
        // Texts drawn before the face is loaded come out in a fallback font, so the engine must
        // hear when that changes.
        if (face.status !== 'loaded') {
            face.load().then(function () { Module['_jm_text_fonts_changed'](); },
                             function (e) { console.warn('jellomere: font ' + name + ': ' + e); });
        }
        return 1;
    } catch (e) {
        console.warn('jellomere: font ' + name + ' cannot be used: ' + e);
        return 0;
    }
});

EM_JS(double, jm_canvas_measure, (const char* family, float pixelSize, const char* text), {
    var canvas = Module['jmTextCanvas'] || (Module['jmTextCanvas'] = document.createElement('canvas'));
    var g = canvas.getContext('2d', { willReadFrequently: true });
    g.font = pixelSize + 'px "' + UTF8ToString(family) + '"';
    return g.measureText(UTF8ToString(text)).width;
});

// Setting a canvas's size clears it and resets its drawing state, so font, colour and alignment
// are set after it. `out` must have room for width * height * 4 bytes.
EM_JS(void, jm_canvas_draw, (const char* family, float pixelSize, const char* joined,
                             const float* lineX, int count, float firstBaseline, float lineHeight,
                             int width, int height, unsigned char* out), {
    var canvas = Module['jmTextCanvas'] || (Module['jmTextCanvas'] = document.createElement('canvas'));
    canvas.width = width;
    canvas.height = height;
    var g = canvas.getContext('2d', { willReadFrequently: true });
    g.clearRect(0, 0, width, height);
    g.font = pixelSize + 'px "' + UTF8ToString(family) + '"';
    g.fillStyle = '#ffffff';
    g.textAlign = 'left';
    g.textBaseline = 'alphabetic';
    var lines = UTF8ToString(joined).split('\n');
    for (var i = 0; i < count && i < lines.length; ++i) {
        // lineX is a byte address while HEAPF32 counts four-byte floats, hence the shift. With a
        // first baseline of 20 and a line height of 24 the third line stands on 68.
        g.fillText(lines[i], HEAPF32[(lineX >> 2) + i], firstBaseline + i * lineHeight);
    }
    var pixels = g.getImageData(0, 0, width, height).data;
    // White glyphs, premultiplied: every channel is the coverage.
    for (var k = 0; k < width * height * 4; k += 4) {
        // getImageData returns colours not premultiplied: a half covered pixel reads 255, 255,
        // 255, 128 and is written as 128 four times.
        var a = pixels[k + 3];
        HEAPU8[out + k] = a;
        HEAPU8[out + k + 1] = a;
        HEAPU8[out + k + 2] = a;
        HEAPU8[out + k + 3] = a;
    }
});
// clang-format on

extern "C" {
// Called by the page when a font face finished loading after texts were drawn.
EMSCRIPTEN_KEEPALIVE void jm_text_fonts_changed() {
    engine::ui::TextRasterizer::fontsChanged();
}
}

namespace engine {

bool CanvasTextRasterizer::addFont(const std::string& fontPath, const std::vector<uint8_t>& data) {
    const std::string family = "jellomere-font-" + std::to_string(mFamilies.size() + 1);
    if (jm_canvas_add_font(family.c_str(), data.data(), static_cast<int>(data.size())) == 0) {
        // The path stays out of mFamilies, so familyOf answers sans-serif for it.
        return false;
    }
    mFamilies[fontPath] = family;
    return true;
}

std::string CanvasTextRasterizer::familyOf(const std::string& fontPath) const {
    auto it = mFamilies.find(fontPath);
    return it != mFamilies.end() ? it->second : std::string("sans-serif");
}

float CanvasTextRasterizer::measureLine(const std::string& fontPath, const std::string& utf8Line,
                                        float pixelSize) {
    return static_cast<float>(
        jm_canvas_measure(familyOf(fontPath).c_str(), pixelSize, utf8Line.c_str()));
}

void CanvasTextRasterizer::drawLines(const std::string& fontPath,
                                     const std::vector<std::string>& lines,
                                     const std::vector<float>& lineX, float pixelSize,
                                     float firstBaseline, float lineHeight, int width, int height,
                                     uint8_t* rgba) {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        joined += (i == 0 ? "" : "\n") + lines[i];
    }
    // The shorter list sets the count, so lineX is not read past its end.
    jm_canvas_draw(familyOf(fontPath).c_str(), pixelSize, joined.c_str(), lineX.data(),
                   static_cast<int>(std::min(lines.size(), lineX.size())), firstBaseline,
                   lineHeight, width, height, rgba);
}

}  // namespace engine

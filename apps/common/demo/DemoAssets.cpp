/*
 * Paints the demo's sprite sheet and digit font into pixel buffers and registers them, with the
 * text files that describe them, as in-memory files. installDemoAssets is the way in: it installs
 * both sets if the sheet is not there yet, then has the sprite frame cache load it. The
 * coordinates in the descriptions must match where the pixels were painted, because nothing
 * compares the two.
 */
#include "apps/common/demo/DemoAssets.h"

#include <cstdint>
#include <string>
#include <vector>

#include "apps/common/demo/DemoLayout.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/StoredPng.h"

namespace demo {

// With a gain of 1 the blue piece {40, 90, 230} comes out as {230, 90, 40}, which is
// kShaderPieceColor in the layout.
const char* const kSwapFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform float u_gain;
void main() {
    vec4 c = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    gl_FragColor = vec4(c.b, c.g, c.r, c.a) * u_gain;
}
)";

const char* const kBrokenFragmentShader = R"(
precision mediump float;
void main() {
    gl_FragColor = undefinedColour;
}
)";

namespace {

using Pixels = std::vector<uint8_t>;

// Paints an opaque rectangle. The stride is the sheet's width in pixels, not bytes, and nothing is
// clipped, so the rectangle must lie inside the buffer.
void fill(Pixels& px, int stride, int x0, int y0, int w, int h, engine::Color3B c) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            // Four bytes per pixel, row after row: in the 96-pixel-wide sheet, pixel (32, 1)
            // starts at byte (96 + 32) * 4 = 512.
            uint8_t* p = &px[(static_cast<size_t>(y) * stride + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
}

engine::Color3B darker(engine::Color3B c) {
    return {static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2),
            static_cast<uint8_t>(c.b / 2)};
}

// The whole square is painted dark first and the middle over it, which leaves the rim: 32 - 2 * 3
// gives a 26-pixel middle. The other order would cover the middle.
void piece(Pixels& px, int stride, int x0, engine::Color3B c) {
    fill(px, stride, x0, 0, kPieceSize, kPieceSize, darker(c));
    fill(px, stride, x0 + kPieceRim, kPieceRim, kPieceSize - 2 * kPieceRim,
         kPieceSize - 2 * kPieceRim, c);
}

// Describes a frame that is neither trimmed nor rotated: the offset is zero and the source size
// equals the frame size. For the blue piece the frame text is "{{32,0},{32,32}}".
std::string frameEntry(const std::string& name, int x, int y, int w, int h) {
    const std::string rect = "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" +
                             std::to_string(w) + "," + std::to_string(h) + "}}";
    const std::string size = "{" + std::to_string(w) + "," + std::to_string(h) + "}";
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceColorRect</key><string>{{0,0}," +
           size + "}</string><key>sourceSize</key><string>" + size + "</string></dict>";
}

void installSheet(engine::FileUtils& files) {
    const int w = 3 * kPieceSize;
    const int h = kPieceSize;
    // Zero bytes make the sheet transparent, and the part below the 8-pixel bar stays that way.
    Pixels px(static_cast<size_t>(w) * h * 4, 0);
    piece(px, w, 0, kGreen);
    piece(px, w, kPieceSize, kBlue);
    fill(px, w, 2 * kPieceSize, 0, kPieceSize, 8, kYellow);
    files.addMemoryFile("demo/pieces.png", engine::storedPng(px, w, h));
    const std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
        "<key>frames</key><dict>" +
        frameEntry(kGreenFrame, 0, 0, kPieceSize, kPieceSize) +
        frameEntry(kBlueFrame, kPieceSize, 0, kPieceSize, kPieceSize) +
        frameEntry(kBarFrame, 2 * kPieceSize, 0, kPieceSize, 8) +
        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
        "<key>textureFileName</key><string>pieces.png</string></dict></dict></plist>";
    // The image is already registered when the plist that names it goes in.
    files.addMemoryFile(kSheet, plist);
}

// Five by seven dot digits, one string per row, '#' for a lit dot.
const char* const kDigitRows[10][7] = {
    {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {"#####", "....#", "....#", "#####", "#....", "#....", "#####"},
    {"#####", "....#", "....#", ".####", "....#", "....#", "#####"},
    {"#...#", "#...#", "#...#", "#####", "....#", "....#", "....#"},
    {"#####", "#....", "#....", "#####", "....#", "....#", "#####"},
    {"#####", "#....", "#....", "#####", "#...#", "#...#", "#####"},
    {"#####", "....#", "...#.", "..#..", "..#..", "..#..", "..#.."},
    {"#####", "#...#", "#...#", "#####", "#...#", "#...#", "#####"},
    {"#####", "#...#", "#...#", "#####", "....#", "....#", "#####"},
};

void installDigits(engine::FileUtils& files) {
    // Each 5 x 7 digit gets a cell of 6 x 8, so a blank column and row separate it from its
    // neighbours. The widths and heights written in the font text below repeat these numbers and
    // must change with them.
    const int cell = 6;
    const int w = cell * 10;
    const int h = 8;
    Pixels px(static_cast<size_t>(w) * h * 4, 0);
    std::string fnt =
        "info face=\"DemoDigits\" size=8 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
        "smooth=0 aa=1 padding=0,0,0,0 spacing=1,1\n"
        "common lineHeight=8 base=7 scaleW=60 scaleH=8 pages=1 packed=0\n"
        "page id=0 file=\"digits.png\"\n"
        "chars count=10\n";
    for (int d = 0; d < 10; ++d) {
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                if (kDigitRows[d][row][col] == '#') {
                    fill(px, w, d * cell + col, row, 1, 1, engine::Color3B::WHITE);
                }
            }
        }
        // Characters are listed by code: digit 3 becomes id=51 at x=18. The advance of 6 is one
        // cell, which keeps a one-dot gap between digits.
        fnt += "char id=" + std::to_string('0' + d) + " x=" + std::to_string(d * cell) +
               " y=0 width=5 height=7 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n";
    }
    files.addMemoryFile("demo/digits.png", engine::storedPng(px, w, h));
    files.addMemoryFile(kDigitsFont, fnt);
}

}  // namespace

bool installDemoAssets() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The sheet's presence stands for both sets, since they are installed together. Later calls
    // skip the painting and only ask the cache for the sheet again.
    if (!files.isFileExist(kSheet)) {
        installSheet(files);
        installDigits(files);
    }
    return engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
}

}  // namespace demo

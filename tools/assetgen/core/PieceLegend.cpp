/*
 * Lays out the piece codes as a grid of labelled pictures with a matching text index. tiles picks
 * the codes and resolves each to a frame name; write calls it, gives up before drawing if a code
 * has no picture, and otherwise builds sheet and index in one loop so that both keep the same
 * order. The frames must already be rendered, as nothing here draws a piece.
 */
#include "tools/assetgen/core/PieceLegend.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "game/level/CandyAndTargetID.h"
#include "game/level/CandyTables.h"
#include "tools/assetgen/core/Canvas.h"
#include "tools/assetgen/core/Files.h"
#include "tools/assetgen/core/Fonts.h"
#include "tools/assetgen/core/RenderedFrame.h"
#include "tools/assetgen/layout/LayoutModules.h"
#include "tools/cli/lib/LevelFileRules.h"

namespace assetgen {

namespace {

// Two greys alternate so that a frame's transparent parts can be told from its painted ones. The
// min calls cut the last column and row to w and h.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    const int sq = 10;
    for (int j = 0; j * sq < h; ++j) {
        for (int i = 0; i * sq < w; ++i) {
            const bool dark = (i + j) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.78 : 0.9, dark ? 0.78 : 0.9, dark ? 0.8 : 0.92);
            cairo_rectangle(cr, x + i * sq, y + j * sq, std::min<double>(sq, w - i * sq),
                            std::min<double>(sq, h - j * sq));
            cairo_fill(cr);
        }
    }
}

// The frame a piece of `kind` shows: its sprite frame, or the frame of its layout.
std::string frameOf(int kind) {
    const char* name = getCandySpriteName(kind);
    if (name == nullptr) {
        return "";
    }
    const std::string text(name);
    return endsWith(text, ".csb") ? pieceLayoutFrame(text) : text;
}

}  // namespace

std::vector<PieceLegend::Tile> PieceLegend::tiles(const std::vector<RenderedFrame>& frames,
                                                  std::vector<std::string>* missing) {
    std::vector<Tile> out;
    auto add = [&](int code, int kind) {
        const std::string frame = frameOf(kind);
        const bool drawn = std::any_of(frames.begin(), frames.end(),
                                       [&](const RenderedFrame& f) { return f.name == frame; });
        if (drawn) {
            out.push_back(Tile{code, frame});
        } else if (missing != nullptr) {
            missing->push_back(std::to_string(code) + " (" +
                               (frame.empty() ? "no picture" : frame) + ")");
        }
    };
    // Kind 0 is a random colour: it has no picture of its own.
    for (int kind = 1; kind < kCandySpriteNameCount; ++kind) {
        if (LevelFileRules::isPlaceableKind(kind)) {
            add(kind, kind);
        }
    }
    // Here code and kind differ: the tile is labelled 3000 or 10000 but borrows the picture of a
    // kind. Adding these after the loop, lower code first, keeps the list rising as long as kinds
    // stay below 3000.
    add(kPaperCode, CandyBubble);
    add(kLockCode, CandyWire);
    return out;
}

bool PieceLegend::write(const std::string& picturePath, const std::string& indexPath,
                        const std::vector<RenderedFrame>& frames) {
    std::vector<std::string> missing;
    const std::vector<Tile> list = tiles(frames, &missing);
    // All gaps are printed before giving up, so one run shows the whole list.
    for (const std::string& m : missing) {
        std::fprintf(stderr, "assetgen: legend: piece code %s is not drawn\n", m.c_str());
    }
    if (!missing.empty()) {
        return false;
    }
    std::map<std::string, const Canvas*> byName;
    for (const RenderedFrame& f : frames) {
        byName[f.name] = &f.canvas;
    }
    // Rounds up: 23 tiles give (23 + 9) / 10 = 3 rows. An empty list gives 0, which the max below
    // lifts to one row.
    const int rows = static_cast<int>((list.size() + kColumns - 1) / kColumns);
    Canvas sheet;
    if (!sheet.init(kColumns * kTileW, std::max(rows, 1) * kTileH)) {
        return false;
    }
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.16, 0.14, 0.2);
    cairo_paint(cr);
    std::string index;
    for (size_t i = 0; i < list.size(); ++i) {
        const Tile& tile = list[i];
        // at cannot throw here: tiles kept only names it found in these same frames.
        const Canvas& frame = *byName.at(tile.frame);
        const double x = static_cast<double>((i % kColumns) * kTileW);
        const double y = static_cast<double>((i / kColumns) * kTileH);
        checker(cr, x + kPictureX, y + kPictureY, kPictureSide, kPictureSide);
        // The cap of 1.0 means frames are shrunk but never enlarged. A 220x110 frame gets 0.5 and
        // is drawn 110x55, starting 27 pixels (27.5 cut) below the top of the square.
        const double scale =
            std::min(1.0, std::min(static_cast<double>(kPictureSide) / frame.width(),
                                   static_cast<double>(kPictureSide) / frame.height()));
        // Whole pixels, so that a frame drawn at its size lands on the pixel grid.
        const int left = static_cast<int>(x) + kPictureX +
                         static_cast<int>((kPictureSide - frame.width() * scale) / 2);
        const int top = static_cast<int>(y) + kPictureY +
                        static_cast<int>((kPictureSide - frame.height() * scale) / 2);
        // The save and restore keep this offset and scale from reaching the texts and the next
        // tile.
        cairo_save(cr);
        cairo_translate(cr, left, top);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, frame.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        const std::string code = std::to_string(tile.code);
        drawText(cr, code, x + kTileW / 2.0, y + kPictureY + kPictureSide + 26, 22, kWhite, kBlack,
                 3);
        const std::string name = fileNameOf(tile.frame);
        drawText(cr, name, x + kTileW / 2.0, y + kPictureY + kPictureSide + 42,
                 fitTextSize(cr, name, 10, kTileW - 6), rgb255(170, 170, 190), kBlack, 0);
        // The index takes the full frame name, where the tile shows only what fileNameOf returns.
        index += code + " " + tile.frame + "\n";
    }
    return makeParentDirs(picturePath) && sheet.writePng(picturePath) &&
           writeTextFile(indexPath, index);
}

}  // namespace assetgen

/*
 * Draws frames with cairo and packs them into one texture with a plist that says where each lies.
 * render comes first and tags its results with this writer's plist path; write then picks the
 * frames with that tag out of a list that may hold other sheets' frames too, and packs, copies and
 * saves them. The plist is built from the same positions the copy used, so picture and text agree.
 */
#include "tools/assetgen/core/SpriteSheetWriter.h"

#include <cstdio>

#include "tools/assetgen/core/Files.h"
#include "tools/assetgen/core/SheetPacker.h"

namespace assetgen {

namespace {
// Leaves room for extrudeEdges: of the two pixels between neighbours, each frame's copied edge
// takes one.
constexpr int kPadding = 2;
constexpr int kMaxSide = 2048;  // the largest texture every GLES2 phone takes
}  // namespace

// Appends to rendered without clearing it, so several sheets can share one list. After a failure
// the frames drawn before it are still there.
bool SpriteSheetWriter::render(const FrameList& frames,
                               std::vector<RenderedFrame>& rendered) const {
    for (const FrameArt& item : frames) {
        RenderedFrame out;
        out.name = item.name;
        out.sheet = mPlistPath;
        if (!out.canvas.init(item.width, item.height)) {
            std::fprintf(stderr, "assetgen: frame %s has a bad size %dx%d\n", item.name.c_str(),
                         item.width, item.height);
            return false;
        }
        cairo_t* cr = out.canvas.cr();
        cairo_save(cr);
        item.draw(cr, item.width, item.height);
        cairo_restore(cr);
        // A cairo context keeps its first error and ignores later drawing, so this one test covers
        // everything the draw call did with it.
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "assetgen: drawing frame %s failed: %s\n", item.name.c_str(),
                         cairo_status_to_string(cairo_status(cr)));
            return false;
        }
        rendered.push_back(std::move(out));
    }
    return true;
}

// Repeats the frame's outermost pixels one pixel beyond each side, so that filtered sampling at
// the border picks up the frame's own colour and not the empty gap. The rectangle must lie within
// the sheet and be at least 1x1.
void extrudeEdges(Canvas& sheet, int x, int y, int w, int h) {
    const int sw = sheet.width();
    const int sh = sheet.height();
    for (int yy = y; yy < y + h; ++yy) {
        uint32_t* r = sheet.row(yy);
        if (x > 0) {
            r[x - 1] = r[x];
        }
        if (x + w < sw) {
            r[x + w] = r[x + w - 1];
        }
    }
    // Runs from x - 1 to x + w, over the columns filled above, so the corners are filled too. A
    // 100x50 frame at (2,2) fills columns 1 and 102, then rows 1 and 52.
    for (int xx = x - 1; xx <= x + w; ++xx) {
        if (xx < 0 || xx >= sw) {
            continue;
        }
        if (y > 0) {
            sheet.row(y - 1)[xx] = sheet.row(y)[xx];
        }
        if (y + h < sh) {
            sheet.row(y + h)[xx] = sheet.row(y + h - 1)[xx];
        }
    }
    // The pixels were changed without cairo, which draws on this sheet again for the next frame.
    sheet.markDirty();
}

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// xs and ys must run parallel to frames. Frames are stored whole and upright, hence the zero
// offset, the false rotated and a source size equal to the packed size.
std::string SpriteSheetWriter::plistText(const std::vector<const RenderedFrame*>& frames,
                                         const std::vector<int>& xs, const std::vector<int>& ys,
                                         const std::string& textureName, int width, int height) {
    std::string t;
    t += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    t += "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    t += "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    char buf[256];
    for (size_t i = 0; i < frames.size(); ++i) {
        const int w = frames[i]->canvas.width();
        const int h = frames[i]->canvas.height();
        t += "        <key>" + xmlEscape(frames[i]->name) + "</key>\n        <dict>\n";
        std::snprintf(
            buf, sizeof buf,
            "            <key>frame</key>\n            <string>{{%d,%d},{%d,%d}}</string>\n", xs[i],
            ys[i], w, h);
        t += buf;
        t += "            <key>offset</key>\n            <string>{0,0}</string>\n";
        t += "            <key>rotated</key>\n            <false/>\n";
        std::snprintf(buf, sizeof buf,
                      "            <key>sourceColorRect</key>\n            "
                      "<string>{{0,0},{%d,%d}}</string>\n",
                      w, h);
        t += buf;
        std::snprintf(buf, sizeof buf,
                      "            <key>sourceSize</key>\n            <string>{%d,%d}</string>\n",
                      w, h);
        t += buf;
        t += "        </dict>\n";
    }
    t += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    t += "        <key>format</key>\n        <integer>2</integer>\n";
    std::snprintf(buf, sizeof buf, "        <key>size</key>\n        <string>{%d,%d}</string>\n",
                  width, height);
    t += buf;
    t += "        <key>textureFileName</key>\n        <string>" + xmlEscape(textureName) +
         "</string>\n";
    t += "    </dict>\n</dict>\n</plist>\n";
    return t;
}

bool SpriteSheetWriter::write(const std::string& assetDir,
                              const std::vector<RenderedFrame>& rendered) const {
    std::vector<const RenderedFrame*> frames;
    std::vector<PackRect> rects;
    for (const RenderedFrame& f : rendered) {
        if (f.sheet == mPlistPath) {
            frames.push_back(&f);
            // rects[i] stays the place of frames[i], since the packer fills in x and y without
            // reordering.
            rects.push_back(PackRect{f.canvas.width(), f.canvas.height(), 0, 0});
        }
    }
    SheetPacker packer(kPadding, kMaxSide);
    // An empty set still packs, into a 64x32 sheet; a single 100x50 frame takes 128x64.
    if (!packer.pack(rects)) {
        std::fprintf(stderr, "assetgen: the frames of %s do not fit on a %dx%d texture\n",
                     mPlistPath.c_str(), kMaxSide, kMaxSide);
        return false;
    }
    Canvas sheet;
    if (!sheet.init(packer.sheetWidth(), packer.sheetHeight())) {
        return false;
    }
    std::vector<int> xs;
    std::vector<int> ys;
    for (size_t i = 0; i < frames.size(); ++i) {
        cairo_t* cr = sheet.cr();
        cairo_save(cr);
        // SOURCE copies colour and alpha as they are instead of blending them with the sheet.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, frames[i]->canvas.surface(), rects[i].x, rects[i].y);
        cairo_rectangle(cr, rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        cairo_fill(cr);
        cairo_restore(cr);
        extrudeEdges(sheet, rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        xs.push_back(rects[i].x);
        ys.push_back(rects[i].y);
    }
    // mPlistPath must end in ".plist", as six characters are cut without a look at them.
    std::string stem = mPlistPath.substr(0, mPlistPath.size() - 6);  // drop ".plist"
    std::string pngPath = joinPath(assetDir, stem + ".png");
    if (!makeParentDirs(pngPath) || !sheet.writePng(pngPath)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", pngPath.c_str());
        return false;
    }
    // Comes after the picture, so a failed PNG leaves no new plist. The texture is named without a
    // folder because both files lie in the same one.
    return writeTextFile(
        joinPath(assetDir, mPlistPath),
        plistText(frames, xs, ys, fileNameOf(stem + ".png"), sheet.width(), sheet.height()));
}

}  // namespace assetgen

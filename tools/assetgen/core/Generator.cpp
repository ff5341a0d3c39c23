/*
 * Builds the game's assets in a fixed chain of steps that stops at the first one to fail. The
 * steps share two records: mFrames, the drawn frames that the layout check, the review pictures
 * and the final check read, and mWrittenFiles, the output paths relative to outDir. A step adds a
 * path only after its file was written, so later steps and the manifest check can take the set as
 * what was produced. Nothing here clears these records, so each run needs a fresh Generator.
 */
#include "tools/assetgen/core/Generator.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "tools/assetgen/art/ArtModules.h"
#include "tools/assetgen/art/TitleSheet.h"
#include "tools/assetgen/art/TitleSkeleton.h"
#include "tools/assetgen/audio/SoundBank.h"
#include "tools/assetgen/audio/SoundRenderer.h"
#include "tools/assetgen/core/BoardPreview.h"
#include "tools/assetgen/core/ContactSheet.h"
#include "tools/assetgen/core/Files.h"
#include "tools/assetgen/core/Fonts.h"
#include "tools/assetgen/core/PieceLegend.h"
#include "tools/assetgen/core/PngQuantiser.h"
#include "tools/assetgen/core/SheetAssignment.h"
#include "tools/assetgen/core/SpriteSheetWriter.h"
#include "tools/assetgen/font/BitmapFontBuilder.h"
#include "tools/assetgen/layout/LayoutCheck.h"
#include "tools/assetgen/layout/LayoutModules.h"

namespace assetgen {

namespace {
// The painted backgrounds are soft gradients; at 80 they look the same as at 90 and weigh a
// third less, which matters for the web download.
constexpr int kJpegQuality = 80;
}  // namespace

// The order of the chain matters: the layout check reads the frames and the paths left by the
// sheet, picture, skeleton and font steps, and quantising comes last because it picks its PNGs
// from the finished path set.
bool Generator::run() {
    if (!mManifest.load(mOptions.manifestDir)) {
        return false;
    }
    Fonts fonts;
    if (!fonts.init(mOptions.fontPath)) {
        return false;
    }
    // Drawing code finds the font through this static pointer. It is reset before the local object
    // goes out of scope, and the Fonts destructor does the same on the early return below.
    Fonts::setCurrent(&fonts);
    if (!makeDirs(mOptions.outDir) || !makeDirs(mOptions.workDir)) {
        return false;
    }
    // Layouts before sounds: they only need the pictures and fonts, and a layout fault then
    // shows before the slow encoding.
    bool ok = writeSheets() && writePictures() && writeSkeletons() && writeFont() &&
              writeLayouts() && writeSounds() && quantisePictures();
    // The contact sheet is drawn from canvases still in memory, so it shows the pictures as they
    // were before quantising.
    if (ok && !mOptions.reviewDir.empty()) {
        std::string review = joinPath(mOptions.reviewDir, "contact_sheet.png");
        ok = ContactSheet::write(review, mFrames, mPictureThumbs) &&
             BoardPreview::write(joinPath(mOptions.reviewDir, "board_outline.png"), mFrames) &&
             PieceLegend::write(joinPath(mOptions.reviewDir, "legend.png"),
                                joinPath(mOptions.reviewDir, "legend.txt"), mFrames);
        if (ok) {
            std::printf("assetgen: review sheet %s\n", review.c_str());
        }
    }
    ok = ok && checkManifest();
    Fonts::setCurrent(nullptr);
    return ok;
}

// Collects the frames of all modules before rendering, because a frame's name alone decides its
// sheet and one module may feed several.
bool Generator::writeSheets() {
    FrameList items;
    addColourPieceFrames(items);
    addSpecialFrames(items);
    addColouredObstacleFrames(items);
    addObstacleFrames(items);
    addGoalFrames(items);
    addBoardFrames(items);
    addBoosterFrames(items);
    addUiFrames(items);
    addGuideFrames(items);
    addEffectFrames(items);
    addCommonFrames(items);
    if (!addTitleFrames(items)) {
        return false;
    }

    std::map<std::string, FrameList> bySheet;
    std::set<std::string> names;
    for (FrameArt& f : items) {
        std::string sheet = sheetForFrame(f.name);
        if (sheet.empty()) {
            std::fprintf(stderr, "assetgen: no sheet takes frame %s\n", f.name.c_str());
            return false;
        }
        // The insert reports false for a name already present. Names must be unique across all
        // sheets, not just within one, as the layout and manifest checks look frames up by name
        // only.
        if (!names.insert(f.name).second) {
            std::fprintf(stderr, "assetgen: frame %s is drawn twice\n", f.name.c_str());
            return false;
        }
        // The frame is moved out, so its name must not be read after this.
        bySheet[sheet].push_back(std::move(f));
    }
    // Sheets in the manifest's (loading) order, so the review sheet follows it too.
    for (const std::string& sheet : mManifest.sheets()) {
        // The game loads every listed sheet at start-up; an empty one would not load.
        if (bySheet[sheet].empty()) {
            // A sheet listed twice also ends here, because its entry was erased after the first
            // pass.
            std::fprintf(stderr, "assetgen: sheet %s gets no frames\n", sheet.c_str());
            return false;
        }
        SpriteSheetWriter writer(sheet);
        if (!writer.render(bySheet[sheet], mFrames) || !writer.write(mOptions.outDir, mFrames)) {
            return false;
        }
        // Erasing finished sheets leaves only those the manifest does not list, and such a
        // leftover makes the step fail below.
        bySheet.erase(sheet);
        mWrittenFiles.insert(sheet);
    }
    for (const auto& rest : bySheet) {
        std::fprintf(stderr, "assetgen: sheet %s is not in sheets.txt\n", rest.first.c_str());
        return false;
    }
    return true;
}

bool Generator::writePictures() {
    PictureList pictures;
    addCommonPictures(pictures);
    addBackgroundPictures(pictures);
    addHintPictures(pictures);
    addMapPictures(pictures);
    addTitleSkeletonPicture(pictures);
    addAppIconPictures(pictures);
    for (const PictureArt& p : pictures) {
        Canvas canvas;
        if (!canvas.init(p.width, p.height)) {
            return false;
        }
        cairo_save(canvas.cr());
        p.draw(canvas.cr(), p.width, p.height);
        cairo_restore(canvas.cr());
        std::string path = joinPath(mOptions.outDir, p.path);
        if (!makeParentDirs(path)) {
            return false;
        }
        // Only the exact ending ".jpg" selects JPEG; every other name, ".jpeg" included, is
        // written as PNG.
        bool written =
            endsWith(p.path, ".jpg") ? canvas.writeJpeg(path, kJpegQuality) : canvas.writePng(path);
        if (!written) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            return false;
        }
        mWrittenFiles.insert(p.path);
        // The full-size canvas goes away at the end of this pass, so the reduced copy is taken
        // now, and only when a review folder was given.
        if (!mOptions.reviewDir.empty()) {
            mPictureThumbs.push_back(RenderedFrame{p.path, "", ContactSheet::thumbnail(canvas)});
        }
    }
    return true;
}

bool Generator::writeSkeletons() {
    const std::pair<const char*, std::string> files[] = {
        {kTitleSkeletonFile, titleSkeletonJson()},
        {kTitleSkeletonAtlasFile, titleSkeletonAtlas()},
    };
    for (const auto& f : files) {
        const std::string path = joinPath(mOptions.outDir, f.first);
        if (!makeParentDirs(path) || !writeTextFile(path, f.second)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            return false;
        }
        mWrittenFiles.insert(f.first);
    }
    return true;
}

bool Generator::writeFont() {
    BitmapFontBuilder builder;
    if (!builder.write(mOptions.outDir, "Font/fnt_commen.fnt")) {
        return false;
    }
    mWrittenFiles.insert("Font/fnt_commen.fnt");
    mWrittenFiles.insert("Font/fnt_commen.png");
    // The layouts' TrueType texts name this face; shipping it keeps them from depending on
    // the fonts installed where the game runs.
    std::string face;
    // The text helpers open files in binary mode and keep the bytes in a string, so they can copy
    // a font unchanged. An empty file reads successfully, hence the separate test.
    if (!readTextFile(mOptions.fontPath, face) || face.empty()) {
        std::fprintf(stderr, "assetgen: cannot read the font %s\n", mOptions.fontPath.c_str());
        return false;
    }
    if (!writeTextFile(joinPath(mOptions.outDir, kLayoutTextFont), face)) {
        return false;
    }
    mWrittenFiles.insert(kLayoutTextFont);
    return true;
}

bool Generator::writeLayouts() {
    LayoutList layouts;
    addPieceLayouts(layouts);
    addBlastLayouts(layouts);
    addPowerPieceEffectLayouts(layouts);
    addBoardLayouts(layouts);
    addHudLayouts(layouts);
    addSceneLayouts(layouts);
    addMapLayouts(layouts);
    addLevelDialogLayouts(layouts);
    addCoinDialogLayouts(layouts);

    std::set<std::string> frames;
    for (const RenderedFrame& f : mFrames) {
        frames.insert(f.name);
    }
    // At this point mWrittenFiles holds sheets, pictures, skeletons and fonts but no sounds or
    // layouts, so those are the files the check can see.
    LayoutCheck check(layouts, frames, mWrittenFiles);
    std::vector<std::string> problems = check.checkFiles();
    for (const std::string& p : check.checkManifest(mManifest.layouts())) {
        problems.push_back(p);
    }
    // All problems are printed before giving up, and no layout is written while there is even one.
    for (const std::string& p : problems) {
        std::fprintf(stderr, "assetgen: layout %s\n", p.c_str());
    }
    if (!problems.empty()) {
        return false;
    }
    for (const LayoutFile& f : layouts) {
        if (!writeTextFile(joinPath(mOptions.outDir, f.path), f.write())) {
            return false;
        }
        mWrittenFiles.insert(f.path);
    }
    mLayoutCount = layouts.size();
    return true;
}

bool Generator::writeSounds() {
    SoundRenderer renderer(mOptions.workDir, mOptions.outDir, mOptions.lame, mOptions.oggenc,
                           mOptions.jobs);
    std::vector<SoundRecipe> sounds = allSounds();
    if (!renderer.renderAll(sounds)) {
        return false;
    }
    // Recorded only once the whole batch has succeeded.
    for (const SoundRecipe& s : sounds) {
        mWrittenFiles.insert(s.path);
    }
    return true;
}

// An empty pngquant option turns this step off and still counts as success, leaving the PNGs as
// they were written.
bool Generator::quantisePictures() {
    if (mOptions.pngquant.empty()) {
        return true;
    }
    // Sheets are listed by their plist; their picture has the same name.
    std::vector<std::string> pngs;
    for (const std::string& f : mWrittenFiles) {
        if (endsWith(f, ".png")) {
            pngs.push_back(joinPath(mOptions.outDir, f));
        } else if (endsWith(f, ".plist")) {
            // Cuts the six characters of ".plist" and adds ".png": "a/b.plist" becomes "a/b.png".
            pngs.push_back(joinPath(mOptions.outDir, f.substr(0, f.size() - 6) + ".png"));
        }
    }
    int quantised = 0;
    if (!PngQuantiser(mOptions.pngquant, mOptions.jobs).quantiseAll(pngs, &quantised)) {
        return false;
    }
    std::printf("assetgen: %d of %zu pictures in palette form\n", quantised, pngs.size());
    return true;
}

// Compares in one direction only: the frames, files and sheets the manifest lists must exist,
// while extra output is ignored here. Layouts are left out since writeLayouts has already checked
// them against the manifest. The gaps are collected first, so one run reports the full list.
bool Generator::checkManifest() const {
    std::set<std::string> frames;
    for (const RenderedFrame& f : mFrames) {
        frames.insert(f.name);
    }
    std::vector<std::string> missing;
    for (const std::string& f : mManifest.frames()) {
        if (!frames.count(f)) {
            missing.push_back("frame " + f);
        }
    }
    for (const std::string& f : mManifest.files()) {
        if (!mWrittenFiles.count(f)) {
            missing.push_back("file " + f);
        }
    }
    for (const std::string& s : mManifest.sheets()) {
        if (!mWrittenFiles.count(s)) {
            missing.push_back("sheet " + s);
        }
    }
    for (const std::string& m : missing) {
        std::fprintf(stderr, "assetgen: the manifest names %s, which nothing draws\n", m.c_str());
    }
    if (missing.empty()) {
        std::printf("assetgen: %zu frames on %zu sheets, %zu files of which %zu layouts\n",
                    mFrames.size(), mManifest.sheets().size(), mWrittenFiles.size(), mLayoutCount);
    }
    return missing.empty();
}

}  // namespace assetgen

/*
 * Turns .fnt text into a font whose metrics and page textures are known to fit together. Both ways
 * of making one go through init, which parses the text, loads and retains each page through the
 * texture cache, and then checks every glyph rectangle against the real picture. Fonts loaded by
 * file name stay in a map that owns one reference, while fonts from memory are autoreleased.
 * Lookups afterwards read the parsed maps and change nothing.
 */
#include "engine/resources/BMFontConfiguration.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/resources/BMFontParser.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {
// The loaded fonts, one reference each, given back when the process exits so that leak
// checkers see a clean exit.
struct FontCache {
    // Keyed by the requested name, not the resolved path. Fonts made from text in memory are not
    // in here.
    std::map<std::string, BMFontConfiguration*> fonts;
    ~FontCache() {
        for (auto& entry : fonts) {
            entry.second->release();
        }
    }
};

std::map<std::string, BMFontConfiguration*>& cache() {
    static FontCache fonts;
    return fonts.fonts;
}
}  // namespace

BMFontConfiguration* BMFontConfiguration::getOrLoad(const std::string& fntFile) {
    auto found = cache().find(fntFile);
    if (found != cache().end()) {
        return found->second;
    }
    FileUtils& files = FileUtils::getInstance();
    const std::string fullPath =
        fntFile.empty() ? std::string() : files.fullPathForFilename(fntFile);
    if (fullPath.empty()) {
        log("bitmap font '%s': file not found", fntFile.c_str());
        return nullptr;
    }
    const std::string text = files.getStringFromFile(fullPath);
    if (text.empty()) {
        log("bitmap font '%s': file is empty or unreadable", fntFile.c_str());
        return nullptr;
    }
    auto* font = new BMFontConfiguration();
    std::string error;
    // Pages are looked for beside the file that was actually found, so a font that the search
    // paths resolve to another folder takes its pages from that folder too.
    if (!font->init(text, fntFile, ResourcePath::directoryOf(fullPath), &error)) {
        log("bitmap font '%s': %s", fntFile.c_str(), error.c_str());
        // Nobody else has seen the font yet, so it is deleted directly. Its destructor finds no
        // pages to release, because init empties the list when it fails.
        delete font;
        return nullptr;
    }
    cache()[fntFile] = font;
    return font;
}

BMFontConfiguration* BMFontConfiguration::createWithString(const std::string& text,
                                                           const std::string& fntName) {
    auto* font = new BMFontConfiguration();
    std::string error;
    if (!font->init(text, fntName, ResourcePath::directoryOf(fntName), &error)) {
        log("bitmap font '%s': %s", fntName.c_str(), error.c_str());
        delete font;
        return nullptr;
    }
    font->autorelease();
    return font;
}

void BMFontConfiguration::purgeCache() {
    std::map<std::string, BMFontConfiguration*> fonts;
    // Swapped out first, so the cache is already empty while the fonts are released. A label that
    // retained its font keeps it with its pages, and the next getOrLoad reads the file anew.
    fonts.swap(cache());
    for (auto& entry : fonts) {
        entry.second->release();
    }
}

BMFontConfiguration::~BMFontConfiguration() {
    // Balances the one retain per page slot made in init.
    for (Texture2D* page : mPages) {
        page->release();
    }
}

bool BMFontConfiguration::init(const std::string& text, const std::string& fntName,
                               const std::string& pageDirectory, std::string* error) {
    mFile = fntName;
    if (!BMFontParser::parse(text, &mData, error)) {
        return false;
    }
    TextureCache& textures = TextureCache::getInstance();
    std::vector<Texture2D*> fresh;
    // A font that fails leaves no picture behind that only it had loaded.
    auto dropPages = [&] {
        // The font's own references go first, so that the counts tested below no longer include
        // them.
        for (Texture2D* page : mPages) {
            page->release();
        }
        mPages.clear();
        for (Texture2D* page : fresh) {
            // A count of 1 now means that the texture cache is the sole holder. Pictures that were
            // cached before this font are not in the fresh list and stay, even when nobody else
            // uses them.
            if (page->getReferenceCount() == 1) {
                textures.removeTexture(page);
            }
        }
        return false;
    };
    for (size_t i = 0; i < mData.pageFiles.size(); ++i) {
        const std::string& name = mData.pageFiles[i];
        const std::string path = ResourcePath::join(pageDirectory, name);
        // Must be asked before addImage, which puts the picture into the cache. If two page ids
        // name the same file, the second one finds it there, so the picture enters the fresh list
        // once.
        const bool isNew = textures.getTextureForKey(path) == nullptr;
        std::string reason;
        Texture2D* page = textures.addImage(path, &reason);
        if (!page) {
            *error = "page " + std::to_string(i) + " '" + name + "': " + reason;
            return dropPages();
        }
        if (isNew) {
            fresh.push_back(page);
        }
        // One reference per slot, so a picture used by two pages is retained twice and later
        // released twice.
        page->retain();
        mPages.push_back(page);
    }
    for (const auto& [id, g] : mData.glyphs) {
        // The index is in range because the parser rejects a glyph whose page the font does not
        // have, and the loop above filled one slot per page file.
        const Texture2D* page = mPages[static_cast<size_t>(g.page)];
        // Measured against the loaded picture, not the scaleW and scaleH of the text. On a page
        // 256 wide, x=246 with width=10 ends at 256 and passes, while x=250 gives 260 and fails
        // the font.
        if (g.x + g.width > page->getPixelsWide() || g.y + g.height > page->getPixelsHigh()) {
            *error = "char " + std::to_string(id) + " lies outside its " +
                     std::to_string(page->getPixelsWide()) + "x" +
                     std::to_string(page->getPixelsHigh()) + " page";
            return dropPages();
        }
    }
    return true;
}

const BMFontGlyph* BMFontConfiguration::getGlyph(uint32_t codepoint) const {
    auto found = mData.glyphs.find(codepoint);
    return found == mData.glyphs.end() ? nullptr : &found->second;
}

int BMFontConfiguration::getKerning(uint32_t first, uint32_t second) const {
    // The pair is ordered: an amount stored for 65 then 86 is not found when asking for 86 then
    // 65.
    auto found = mData.kernings.find(BMFontData::kerningKey(first, second));
    return found == mData.kernings.end() ? 0 : found->second;
}

Texture2D* BMFontConfiguration::getPage(int page) const {
    if (page < 0 || static_cast<size_t>(page) >= mPages.size()) {
        return nullptr;
    }
    // Borrowed: the font keeps the reference, so the page must be retained to outlive it.
    return mPages[static_cast<size_t>(page)];
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/resources/BMFontData.h"

namespace engine {

class Texture2D;

// A loaded bitmap font: its metrics and its page textures. Fonts are shared: every label
// of one .fnt file uses the same configuration.
class BMFontConfiguration : public Ref {
public:
    // The cached font of this file, loading it through the search paths on first use
    // (pages are found next to the .fnt). On failure logs one line naming the file (and
    // the line where it can) and returns null; a failure is not cached.
    static BMFontConfiguration* getOrLoad(const std::string& fntFile);
    // A font from text in memory, not cached; `fntName` names it in messages and places
    // its pages. Autoreleased; null after one log line on failure.
    static BMFontConfiguration* createWithString(const std::string& text,
                                                 const std::string& fntName);
    static void purgeCache();

    ~BMFontConfiguration() override;

    const std::string& getFile() const { return mFile; }
    int getLineHeight() const { return mData.lineHeight; }
    int getBase() const { return mData.base; }
    // Null for a character the font does not have.
    const BMFontGlyph* getGlyph(uint32_t codepoint) const;
    // The extra advance between two characters, 0 when the font gives none.
    int getKerning(uint32_t first, uint32_t second) const;
    Texture2D* getPage(int page) const;
    size_t getPageCount() const { return mPages.size(); }

private:
    BMFontConfiguration() = default;
    // On failure sets `error` and returns false.
    bool init(const std::string& text, const std::string& fntName, const std::string& pageDirectory,
              std::string* error);

    std::string mFile;
    BMFontData mData;
    std::vector<Texture2D*> mPages;
};

}  // namespace engine

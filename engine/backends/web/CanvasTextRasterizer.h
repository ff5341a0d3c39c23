#pragma once

#include <map>
#include <string>

#include "engine/ui/TextRasterizer.h"

namespace engine {

// TrueType text in the browser: each font file is handed to the page as a FontFace and the
// lines are drawn with the canvas's own text drawing, then read back as pixels. The engine
// lays the lines out from the font file's metrics, so texts have the size and the place
// they have on the desktop.
class CanvasTextRasterizer : public ui::TextRasterizer {
public:
    bool addFont(const std::string& fontPath, const std::vector<uint8_t>& data) override;
    float measureLine(const std::string& fontPath, const std::string& utf8Line,
                      float pixelSize) override;
    void drawLines(const std::string& fontPath, const std::vector<std::string>& lines,
                   const std::vector<float>& lineX, float pixelSize, float firstBaseline,
                   float lineHeight, int width, int height, uint8_t* rgba) override;

private:
    // The family name each font file was registered under.
    std::string familyOf(const std::string& fontPath) const;
    std::map<std::string, std::string> mFamilies;
};

}  // namespace engine

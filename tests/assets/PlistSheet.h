#pragma once

#include <string>
#include <vector>

namespace assettest {

struct SheetFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // "frame"
    int offsetX = 0, offsetY = 0;    // "offset"
    bool rotated = false;
    int sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;  // "sourceColorRect"
    int sizeW = 0, sizeH = 0;                                // "sourceSize"
};

struct SheetDescription {
    std::vector<SheetFrame> frames;
    int format = 0;
    std::string textureFileName;
    int width = 0, height = 0;  // metadata "size"
};

// Reads an Apple-plist sprite sheet (frames dictionary plus metadata). Written for these
// tests only, independently of the generator, so that a fault in the writer cannot hide
// itself. False with a message for anything malformed.
bool parseSheet(const std::string& xml, SheetDescription& out, std::string& error);

}  // namespace assettest

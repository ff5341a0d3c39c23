#pragma once

#include <string>

namespace assetgen {

// Which sheet a frame is packed on, decided by the folder in its name, so that a frame never
// needs to be listed twice. Empty when no sheet takes the folder.
std::string sheetForFrame(const std::string& frameName);

// Whether the sheet (named by its plist) keeps its picture in full colour. The play view's
// sheet mixes every piece colour with the HUD's: a 256-colour palette shifts its colours
// visibly, so it is left as it is drawn.
bool sheetKeepsFullColour(const std::string& plist);

}  // namespace assetgen

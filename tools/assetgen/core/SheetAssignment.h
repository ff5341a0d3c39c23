#pragma once

#include <string>

namespace assetgen {

// Which sheet a frame is packed on, decided by the folder in its name, so that a frame never
// needs to be listed twice. Empty when no sheet takes the folder.
std::string sheetForFrame(const std::string& frameName);

}  // namespace assetgen

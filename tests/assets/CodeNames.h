#pragma once

#include <string>
#include <vector>

namespace assettest {

// The asset names a C++ source spells out: string literals (comments skipped) that end in one
// of the asset extensions. Format strings ("%d") are left out, since only the code that fills
// them knows the names they make.
std::vector<std::string> assetNamesInSource(const std::string& source);

// Every .h and .cpp file below `dir`, sorted.
std::vector<std::string> sourceFilesBelow(const std::string& dir);

}  // namespace assettest

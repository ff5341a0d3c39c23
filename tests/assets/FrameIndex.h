#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/assets/AssetFolder.h"
#include "tests/assets/PlistSheet.h"

namespace assettest {

// Every frame of a set of sprite sheets, as the sprite-frame cache would hold them after the
// game loaded the sheets.
class FrameIndex {
public:
    // Loads each sheet through `folder`; problems (missing or malformed sheets, frames that
    // appear on two sheets) are collected in errors().
    void load(const AssetFolder& folder, const std::vector<std::string>& sheets);

    bool has(const std::string& frame) const { return mSheetOf.count(frame) != 0; }
    std::string sheetOf(const std::string& frame) const;
    const std::vector<std::string>& errors() const { return mErrors; }
    const std::map<std::string, SheetDescription>& sheets() const { return mSheets; }
    // Full path of each loaded sheet, by its name.
    const std::map<std::string, std::string>& paths() const { return mPaths; }

private:
    std::map<std::string, std::string> mSheetOf;
    std::map<std::string, SheetDescription> mSheets;
    std::map<std::string, std::string> mPaths;
    std::vector<std::string> mErrors;
};

// "a, b, c" for failure messages.
std::string joinNames(const std::vector<std::string>& names);

}  // namespace assettest

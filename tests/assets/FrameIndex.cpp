/*
 * Builds a lookup from frame name to sprite sheet by finding, reading and parsing each sheet in
 * turn. A problem is recorded and loading goes on, so one run reports them all; repeated loads add
 * to the same maps and error list.
 */
#include "tests/assets/FrameIndex.h"

namespace assettest {

void FrameIndex::load(const AssetFolder& folder, const std::vector<std::string>& sheets) {
    for (const std::string& sheet : sheets) {
        std::string path = folder.find(sheet);
        std::string xml;
        if (path.empty() || !readFile(path, xml)) {
            mErrors.push_back("sheet " + sheet + " is missing");
            continue;
        }
        SheetDescription desc;
        std::string error;
        if (!parseSheet(xml, desc, error)) {
            mErrors.push_back("sheet " + sheet + ": " + error);
            continue;
        }
        for (const SheetFrame& f : desc.frames) {
            auto it = mSheetOf.find(f.name);
            // The first sheet to claim a frame keeps it.
            if (it != mSheetOf.end()) {
                mErrors.push_back("frame " + f.name + " is on both " + it->second + " and " +
                                  sheet);
                continue;
            }
            mSheetOf[f.name] = sheet;
        }
        // Moved only after the loop, which reads desc.frames. A sheet with clashing frames is
        // still stored, unlike a missing or malformed one.
        mSheets[sheet] = std::move(desc);
        mPaths[sheet] = path;
    }
}

std::string FrameIndex::sheetOf(const std::string& frame) const {
    auto it = mSheetOf.find(frame);
    return it == mSheetOf.end() ? std::string() : it->second;
}

std::string joinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        out += (out.empty() ? "" : ", ") + n;
    }
    return out;
}

}  // namespace assettest

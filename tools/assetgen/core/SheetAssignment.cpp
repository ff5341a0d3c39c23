#include "tools/assetgen/core/SheetAssignment.h"

#include "tools/assetgen/core/Files.h"

namespace assetgen {

namespace {

struct Rule {
    const char* prefix;
    const char* sheet;
};

// The board outline must sit on "10001": the outline code adds exactly that sheet itself.
const Rule kRules[] = {
    {"images/plist/borders/", "images/plist/10001.plist"},
    {"images/atlas3/", "images/plist/img_game_common.plist"},
    {"my_", "images/plist/img_game_common.plist"},
    {"images/plist/goal/", "images/plist/img_game_goal.plist"},
    {"images/plist/guide/", "images/plist/img_guide.plist"},
    {"images/plist/boost/", "images/plist/img_ig_boost.plist"},
    {"images/plist/candy/", "images/plist/img_ig_candy.plist"},
    {"images/plist/candy_ani/", "images/plist/img_ig_candy_ani.plist"},
    {"images/plist/candy2/", "images/plist/img_ig_candy2.plist"},
    {"images/plist/tile/", "images/plist/img_ig_tile.plist"},
    {"images/plist/ui/", "images/plist/img_ig_ui.plist"},
    {"images/plist/efx/", "images/plist/img_plist_efx.plist"},
};

}  // namespace

std::string sheetForFrame(const std::string& frameName) {
    for (const Rule& r : kRules) {
        if (startsWith(frameName, r.prefix)) {
            return r.sheet;
        }
    }
    return std::string();
}

}  // namespace assetgen

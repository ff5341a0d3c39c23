#include "tools/assetgen/core/SheetAssignment.h"

#include "tools/assetgen/core/Files.h"

namespace assetgen {

namespace {

struct Rule {
    const char* prefix;
    const char* sheet;
};

// The board outline must sit on "10001": the outline code adds exactly that sheet itself.
// What the play view draws over the board (pieces and their animations, debris, goal icons
// and the HUD's own frames) shares "img_ig_candy", so that the view costs a few draw calls
// and one big texture. The boosters keep a sheet of their own: on the shared 256-colour palette
// their icons lose too much. The sheets the moved frames came from hold the frames of one
// other screen each; rules are tried in order, so these come first.
const char* const kPlaySheet = "images/plist/img_ig_candy.plist";
const Rule kRules[] = {
    // The title's own copies of the frames it shows (art/TitleSheet.h).
    {"images/plist/title/", "images/plist/img_title.plist"},
    {"images/plist/ui/ui_top_bar.png", kPlaySheet},
    {"images/plist/ui/ui_moves_bg.png", kPlaySheet},
    {"images/plist/ui/ui_target_bg.png", kPlaySheet},
    {"images/plist/ui/ui_btn_pause.png", kPlaySheet},
    {"images/plist/ui/ui_star_down", kPlaySheet},
    {"images/plist/ui/ui_star_small", kPlaySheet},
    {"images/plist/ui/ui_win_tick.png", kPlaySheet},
    {"images/plist/ui/ui_lose_tick.png", kPlaySheet},
    {"images/plist/goal/", kPlaySheet},
    {"images/plist/candy/", kPlaySheet},
    {"images/plist/candy_ani/", kPlaySheet},
    {"images/plist/candy2/", kPlaySheet},
    // Debris of broken pieces and layers flies over the pieces with the standard blend.
    {"images/plist/efx/efx_bit_", kPlaySheet},
    {"images/plist/efx/efx_shard_", kPlaySheet},
    // The level map's buttons.
    {"images/plist/ui/ui_level_btn", "images/plist/img_game_goal.plist"},
    {"images/plist/ui/ui_mark_toplevel.png", "images/plist/img_game_goal.plist"},
    // The coin shop and the native advert.
    {"images/plist/ui/ui_coin", "images/plist/img_ig_candy2.plist"},
    {"images/plist/ui/ui_plus.png", "images/plist/img_ig_candy2.plist"},
    {"images/plist/ui/ui_heart.png", "images/plist/img_ig_candy2.plist"},
    {"images/plist/ui/ui_icon_video.png", "images/plist/img_ig_candy2.plist"},
    {"images/plist/ui/ui_native_", "images/plist/img_ig_candy2.plist"},
    // The loading screen.
    {"images/plist/ui/ui_loading_", "images/plist/img_ig_candy_ani.plist"},
    {"images/plist/borders/", "images/plist/10001.plist"},
    {"images/atlas3/", "images/plist/img_game_common.plist"},
    {"my_", "images/plist/img_game_common.plist"},
    {"images/plist/guide/", "images/plist/img_guide.plist"},
    {"images/plist/boost/", "images/plist/img_ig_boost.plist"},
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

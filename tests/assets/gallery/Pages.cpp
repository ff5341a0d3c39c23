/*
 * Builds one scene per review page and returns the frames that the camera reads back. The grid
 * pages (pieces, goals, effects) take their contents from the game's own name tables, so a new
 * table entry shows up without a change here, while the screens and dialogs are named in the code.
 * A page is made in a fixed order: create the scene, attach layouts and set their timelines, show
 * it, run some frames, then take the picture. The frames in between matter because show() takes
 * effect at the next frame and running timelines advance with game time. Positions are in design
 * units with y growing upwards, so rows are counted down from 1356.
 */
#include "tests/assets/gallery/Pages.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/level/CandyKind.h"
#include "game/level/CandyTables.h"
#include "game/level/Level.h"
#include "game/pieces/EffectTable.h"
#include "game/shell/PlayHarness.h"

namespace gallery {

namespace {

// The size test comes first because the sizes are unsigned: for a string shorter than its tail the
// subtraction would wrap round and compare() would throw.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool startsWith(const std::string& s, const std::string& head) {
    // compare() cuts the count to what s holds, so a string shorter than head is simply unequal.
    return s.compare(0, head.size(), head) == 0;
}

// The layout's tree with its timeline running on it; null when the file does not load.
engine::Node* layout(const std::string& file, engine::ActionTimeline** timeline = nullptr) {
    engine::Node* root = engine::LayoutReader::createNode(file);
    if (root == nullptr) {
        return nullptr;
    }
    // A layout without a timeline still returns its tree, and *timeline then becomes null. When
    // the tree itself fails to load, *timeline is left untouched, so callers set their pointer to
    // null beforehand and test it before use.
    engine::ActionTimeline* t = engine::LayoutReader::createTimeline(file);
    if (t != nullptr) {
        root->runAction(t);
    }
    if (timeline != nullptr) {
        *timeline = t;
    }
    return root;
}

// The background is centred on the 768 x 1356 page, and its order of -10 leaves room for a dimming
// layer between it and the contents at 0. With a null name, or a picture that does not load, the
// scene is returned without one.
engine::Scene* page(const char* background) {
    engine::Scene* scene = engine::Scene::create();
    if (background != nullptr) {
        if (auto* bg = engine::Sprite::create(background)) {
            bg->setPosition(384, 678);
            scene->addChild(bg, -10);
        }
    }
    return scene;
}

// Order 100 keeps the text above the tiles and pieces of the same parent. If the text node can't
// be made, the page goes on without that caption.
void caption(engine::Node* parent, const std::string& text, float x, float y, float size) {
    if (auto* t = engine::ui::Text::create(text, "fonts/DejaVuSans-Bold.ttf", size)) {
        t->setPosition(engine::Vec2(x, y));
        parent->addChild(t, 100);
    }
}

// A piece value with a parameter, the starting counter of a time bomb. (In the grid below,
// 3000 + kind puts a paper layer on the cell and 10000 + kind a lock.)
int piece(int kind, int param) {
    // The kind stays in the lower five digits: piece(81, 5) is 500081. The lock codes around 10000
    // therefore stay below the first parameter step.
    return param * 100000 + kind;
}

// Nine columns, ten rows; two corners cut off to show the outline, and most kinds of the
// game on it.
std::string manyKindsLevel() {
    const int cells[10][9] = {{1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
                              {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
                              {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
                              {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
                              {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 1}};
    const int candies[10][9] = {{0, 171, 0, 157, 0, 0, 152, 0, 0},
                                {0, 0, 51, 0, 117, 0, 118, 0, 143},
                                {136, 0, 0, 0, 119, 0, 0, 0, 0},
                                {0, 61, 0, piece(81, 5), 0, 101, 0, 64, 0},
                                {121, 120, 0, 0, 0, 0, 0, 126, 124},
                                {0, 0, 111, 0, 135, 0, 95, 0, 0},
                                {73, 0, 0, 3000 + 2, 3000, 3000 + 4, 0, 0, 76},
                                {0, 145, 0, 10000 + 3, 149, 10000 + 5, 0, 139, 0},
                                {172, 0, 0, 0, 150, 0, 0, 144, 0},
                                {0, 0, 142, 0, 0, 0, 146, 0, 0}};
    std::string grid[2];
    for (int g = 0; g < 2; ++g) {
        // A pointer to rows of nine ints lets one loop write both tables. The bounds 10 and 9 here
        // must match the arrays above as well as Height and Width in the text below.
        const int(*values)[9] = g == 0 ? cells : candies;
        std::string out = "[";
        for (int r = 0; r < 10; ++r) {
            out += r == 0 ? "[" : ",[";
            for (int c = 0; c < 9; ++c) {
                out += (c == 0 ? "" : ",") + std::to_string(values[r][c]);
            }
            out += "]";
        }
        grid[g] = out + "]";
    }
    // The two grids go in as JSON arrays of rows, top row first, unquoted, so the parser sees
    // numbers and not strings.
    return "{\"Height\":10,\"Width\":9,\"movecount\":25,\"color\":63,\"cells\":" + grid[0] +
           ",\"candies\":" + grid[1] +
           ",\"scores\":[2000,5000,9000],\"targets\":[{\"target\":156,\"count\":3},"
           "{\"target\":136,\"count\":1},{\"target\":2,\"count\":20},{\"target\":152,"
           "\"count\":1}]}";
}

}  // namespace

Picture playScreen(Camera& camera, bool blast) {
    // Static because the scene is given the level's address and remains the running scene after
    // this function has returned; a local level would be gone by then.
    static Level level;
    rapidjson::Document doc;
    doc.Parse(manyKindsLevel().c_str());
    // An empty Picture has width 0, which the sheet writer reports as nothing drawn.
    if (doc.HasParseError() || !level.init(1, doc)) {
        return Picture();
    }
    engine::Scene* scene = PlayHarness::createScene(&level);
    if (scene == nullptr) {
        return Picture();
    }
    camera.show(scene);
    // The scene only becomes the running one at the next frame, so frames are drawn before the
    // harness is asked to play.
    camera.frames(2);
    PlayHarness* play = PlayHarness::getInstance();
    play->playUntilWaiting(600);
    camera.frames(20);
    if (blast) {
        // Tries cells from the bottom row upwards, left to right, until tap() accepts one. The
        // inner loop stops through its condition and the outer one through the break, so no more
        // than one tap is accepted. If none is, the picture shows the untouched board.
        for (int row = 9; row >= 0; --row) {
            bool tapped = false;
            for (int col = 0; col < 9 && !tapped; ++col) {
                tapped = play->tap(row, col);
            }
            if (tapped) {
                break;
            }
        }
        // Kept short so that the effects of the tap are still on screen when the frame is taken.
        camera.frames(9);
    }
    return camera.take();
}

std::vector<Picture> screens(Camera& camera) {
    std::vector<Picture> out;

    engine::Scene* title = page(nullptr);
    engine::ActionTimeline* t = nullptr;
    if (engine::Node* root = layout("GameStartingScene.csb", &t)) {
        title->addChild(root);
        if (engine::Node* bar = root->getChildByName("loadingBar")) {
            bar->setVisible(false);
        }
        if (t != nullptr) {
            t->play("stand", false);
            // "stand" runs once and its end callback starts "playbtn" on the same timeline. The
            // callback captures the pointer by value, since the local variable is gone if it fires
            // later than this function.
            t->setAnimationEndCallFunc("stand", [t] { t->play("playbtn", true); });
        }
    }
    camera.show(title);
    camera.frames(84);
    out.push_back(camera.take());

    engine::Scene* loading = page(nullptr);
    if (engine::Node* root = layout("GameLoadingScene.csb")) {
        loading->addChild(root);
    }
    camera.show(loading);
    camera.frames(30);
    out.push_back(camera.take());

    // The map a little way up, with levels 1 and 2 won, 3 the newest and the rest locked.
    engine::Scene* map = page(nullptr);
    if (engine::Node* root = layout("LevelSelectScene.csb")) {
        root->setPosition(0, -420);
        map->addChild(root);
        engine::Node* levels = root->getChildByName("bg_map_ep1")->getChildByName("level");
        int n = 0;
        for (engine::Node* button : levels->getChildren()) {
            ++n;
            // n counts the buttons from 1 in child order, so that order has to be the level order.
            // Levels 1 and 2 get all three stars, level 3 has none but stays enabled, and from 4
            // on the button is disabled and its number hidden.
            if (n >= 4) {
                if (auto* btn = dynamic_cast<engine::ui::Button*>(button->getChildByName("btn"))) {
                    btn->setEnabled(false);
                }
                button->getChildByName("label")->setVisible(false);
            }
            for (int s = 1; s <= 3; ++s) {
                button->getChildByName("star" + std::to_string(s))->setVisible(n <= 2);
            }
        }
        for (int i = 1; i <= 4; ++i) {
            engine::Node* ani =
                root->getChildByName("bg_map_ep" + std::to_string(i))->getChildByName("ani");
            for (engine::Node* deco : ani->getChildren()) {
                // A decoration's own timeline is looked up under the node's tag. The cast gives
                // null both when there is no such action and when it is of another type, and the
                // decoration is then left alone.
                if (auto* a = dynamic_cast<engine::ActionTimeline*>(
                        deco->getActionByTag(deco->getTag()))) {
                    a->gotoFrameAndPlay(0, true);
                }
            }
        }
        // Index 2 is level 3, the newest one in this picture; the mark stands 48 units above its
        // button.
        engine::Node* third = levels->getChildren()[2];
        if (engine::Node* mark = layout("candy_Init_Mark_TopLevel.csb")) {
            mark->setPosition(third->getPosition() + engine::Vec2(0, 48));
            root->getChildByName("bg_map_ep1")->addChild(mark, 10);
        }
    }
    if (engine::Node* bar = layout("LevelSelect.csb")) {
        // Added to the scene and not to the map's root, so the shift of -420 does not move the
        // bar; order 5 draws it over the map.
        map->addChild(bar, 5);
    }
    camera.show(map);
    camera.frames(40);
    out.push_back(camera.take());
    return out;
}

std::vector<Picture> dialogs(Camera& camera) {
    const char* const files[] = {
        "OpenLevelDlg.csb",    "GameWinDlg.csb",     "GameWinNativeAdDlg.csb", "GameLoseDlg.csb",
        "GameLoseMoveDlg.csb", "GameSettingDlg.csb", "GamePauseDlg.csb",       "RateDlg.csb",
        "MessageBoxDlg.csb",   "ShopDlg.csb",        "MessageRewardDlg.csb",   "BoosterBuyDlg.csb"};
    std::vector<Picture> out;
    for (const char* file : files) {
        engine::Scene* scene = page("images/background/bg_ig_1.jpg");
        // Black at 180 of 255 covers about 70 percent. Order -5 puts it above the background at
        // -10 and below the dialog at 0.
        if (auto* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 180))) {
            scene->addChild(mask, -5);
        }
        engine::ActionTimeline* own = nullptr;
        engine::Node* root = layout(file, &own);
        // A dialog that does not load gives no page, so the ones after it move up a cell on the
        // sheet.
        if (root == nullptr) {
            continue;
        }
        scene->addChild(root);
        // What the dialogs start themselves: their own loop, and the win and lose pictures.
        if (own != nullptr) {
            own->gotoFrameAndPlay(0, true);
        }
        // The child's name picks the file by its first letter: "win" runs dialog/Win.csb and
        // "Lose" runs dialog/Lose.csb. The timeline runs on that child, not on the dialog's root,
        // beside the dialog's own. Names are matched with their case as written.
        for (const char* child : {"win", "Lose"}) {
            if (engine::Node* n = root->getChildByName(child)) {
                const std::string played =
                    std::string("dialog/") + (child[0] == 'w' ? "Win.csb" : "Lose.csb");
                if (engine::ActionTimeline* a = engine::LayoutReader::createTimeline(played)) {
                    n->runAction(a);
                    a->gotoFrameAndPlay(0, true);
                }
            }
        }
        if (engine::Node* star = root->getChildByName("star3")) {
            star->setVisible(false);  // a two-star win
        }
        camera.show(scene);
        camera.frames(50);
        out.push_back(camera.take());
    }
    return out;
}

Picture pieces(Camera& camera) {
    // A set, because kinds may share a layout and one picture of it is enough. It also sorts the
    // names, so the order on the page does not depend on the table's order.
    std::set<std::string> names;
    for (int kind = 0; kind < kCandySpriteNameCount; ++kind) {
        const char* n = szCandySpriteNames[kind];
        if (n != nullptr && endsWith(n, ".csb")) {
            names.insert(n);
        }
    }
    std::vector<std::pair<std::string, bool>> cells;
    for (const std::string& n : names) {
        cells.push_back({n, false});
    }
    // A second pass, so the lit copies follow after all the plain ones. The flag stored with the
    // name later decides both the glow and the caption.
    for (const std::string& n : names) {
        if (startsWith(n, "Candy_Init_6_") || startsWith(n, "efx_candy_init")) {
            cells.push_back({n, true});
        }
    }
    engine::Scene* scene = page(nullptr);
    constexpr float kW = 128, kH = 120;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Six columns of 128 fill the width of 768. Cell 7 is column 1 of row 1: x = 128 + 64 =
        // 192 and y = 1356 - 120 - 60 + 8 = 1184. Eleven rows, 66 cells, fit on the page; a
        // twelfth would have its centre at -16.
        const float x = kW * (i % 6) + kW / 2;
        const float y = 1356 - kH * (i / 6) - kH / 2 + 8;
        // Row plus column, even or odd, alternates the two tiles like a chessboard.
        if (auto* tile = engine::Sprite::createWithSpriteFrameName(
                (i / 6 + i % 6) % 2 == 0 ? "images/plist/borders/map_cell_1.png"
                                         : "images/plist/borders/map_cell_2.png")) {
            tile->setPosition(x, y);
            tile->setScale(1.15f);
            scene->addChild(tile);
        }
        engine::ActionTimeline* t = nullptr;
        engine::Node* root = layout(cells[i].first, &t);
        if (root == nullptr) {
            continue;
        }
        root->setPosition(x, y);
        root->setScale(0.8f);
        if (t != nullptr) {
            t->play("animation0", true);
        }
        // Set both ways, not just switched on, so that a plain copy is dark whatever the layout's
        // own default is.
        if (engine::Node* glow = root->getChildByName("blue_right")) {
            glow->setVisible(cells[i].second);
        }
        scene->addChild(root, 1);
        // Drops the four characters of ".csb"; names without that ending were never put into the
        // set.
        std::string label = cells[i].first.substr(0, cells[i].first.size() - 4);
        caption(scene, cells[i].second ? label + " +light" : label, x, y - 52, 11);
    }
    camera.show(scene);
    camera.frames(40);
    return camera.take();
}

std::vector<Picture> goals(Camera& camera) {
    constexpr float kW = 192, kH = 112;
    // Four columns of 192 fill the width of 768, and twelve rows of 112 take 1344 of the 1356
    // units.
    constexpr int kPerPage = 4 * 12;
    std::vector<Picture> out;
    engine::Scene* scene = nullptr;
    int shown = 0;
    auto flush = [&] {
        // Does nothing while no page is open, which covers the first call in the loop and the case
        // of no icons at all. Clearing scene afterwards keeps a page from being taken twice.
        if (scene != nullptr) {
            camera.show(scene);
            camera.frames(30);
            out.push_back(camera.take());
            scene = nullptr;
        }
    };
    for (int target = 1; target < kTargetSpriteNameCount; ++target) {
        const char* icon = getTargetSpriteName(target);
        // Skipped before shown is counted up, so a goal without an icon leaves no gap in the grid.
        if (icon == nullptr) {
            continue;
        }
        // The first piece of the board that counts for the goal.
        int piece = 0;
        // The search ends at the first match through the loop's condition. Kinds start at 1 here,
        // which leaves 0 free to mean that no piece counts for this goal.
        for (int kind = 1; kind < kCandySpriteNameCount && piece == 0; ++kind) {
            if (szCandySpriteNames[kind] != nullptr && CandyKind::countsForTarget(kind, target)) {
                piece = kind;
            }
        }
        // True at 0, 48, 96 and so on: the full page is photographed before the next one is
        // opened.
        if (shown % kPerPage == 0) {
            flush();
            scene = page("images/background/bg_ig_1.jpg");
        }
        const int slot = shown % kPerPage;
        // Slot 5 is column 1 of row 1: x = 192 + 96 = 288 and y = 1356 - 112 - 56 = 1188. The icon
        // then goes to x = 248 and the piece to 328.
        const float x = kW * (slot % 4) + kW / 2;
        const float y = 1356 - kH * (slot / 4) - kH / 2;
        ++shown;
        if (auto* goal = engine::Sprite::createWithSpriteFrameName(icon)) {
            goal->setPosition(x - 40, y + 8);
            goal->setScale(0.7f);
            scene->addChild(goal, 1);
        }
        const std::string pieceName = piece != 0 ? szCandySpriteNames[piece] : "";
        engine::Node* board = nullptr;
        // The table mixes layout files and sprite frame names, and the ending tells which loader
        // to use. An empty name, meaning no piece was found, loads nothing.
        if (endsWith(pieceName, ".csb")) {
            board = layout(pieceName);
        } else if (!pieceName.empty()) {
            board = engine::Sprite::createWithSpriteFrameName(pieceName);
        }
        if (board != nullptr) {
            board->setPosition(x + 40, y + 8);
            board->setScale(0.7f);
            scene->addChild(board, 1);
        }
        caption(scene,
                std::to_string(target) + (piece != 0 ? " / " + std::to_string(piece) : " / -"), x,
                y - 44, 12);
    }
    // Takes the last page, which the loop leaves open whether or not it is full.
    flush();
    return out;
}

std::vector<Picture> effects(Camera& camera) {
    std::set<std::string> names;
    for (int n = 0; n < kEffectNameCount; ++n) {
        if (szEffectNames[n] != nullptr && endsWith(szEffectNames[n], ".csb")) {
            names.insert(szEffectNames[n]);
        }
    }
    // These two are added by name, whether or not the table lists them; the set drops a duplicate.
    names.insert("EfxRainbow_line.csb");
    names.insert("effect/Candy_Line.csb");
    std::vector<std::string> files(names.begin(), names.end());
    // How much of each effect fits in a 150 x 110 cell.
    auto scaleOf = [](const std::string& f) {
        // The first match wins, so the narrow efxCrush_ prefixes must be tested before the general
        // "efxCrush" further down, which would give them 0.3.
        if (startsWith(f, "efxCrush_S_H") || startsWith(f, "efxCrush_S_V") ||
            startsWith(f, "efxCrush_S_Cross") || startsWith(f, "efxCrush_L_Cross")) {
            return 0.085f;
        }
        if (f == "efxRainboxBlastAll.csb") {
            return 0.1f;
        }
        if (startsWith(f, "efxCrush_L_Bomb") || f == "efx_Cup.csb" || f == "efx_done_star.csb") {
            return 0.17f;
        }
        if (f == "efxRemainalarm.csb") {
            return 0.2f;
        }
        if (startsWith(f, "efxCrush") || startsWith(f, "efxRainboxBlast_")) {
            return 0.3f;
        }
        return 0.45f;
    };
    constexpr int kRowsPerPage = 10;
    constexpr float kRowH = 134, kColW = 150;
    std::vector<Picture> out;
    // With 23 files the pages start at 0, 10 and 20, and the last one holds three rows.
    for (size_t first = 0; first < files.size(); first += kRowsPerPage) {
        engine::Scene* scene = page(nullptr);
        if (auto* bg = engine::LayerColor::create(engine::Color4B(30, 24, 60, 255))) {
            scene->addChild(bg, -10);
        }
        for (size_t row = 0; row < kRowsPerPage && first + row < files.size(); ++row) {
            const std::string& f = files[first + row];
            // Row 0 has its centre at 1356 - 67 - 8 = 1281 and its caption at 1281 + 67 - 4 =
            // 1344. Ten rows of 134 take 1340 units.
            const float y = 1356 - kRowH * row - kRowH / 2 - 8;
            caption(scene, f, 384, y + kRowH / 2 - 4, 13);
            for (int col = 0; col < 5; ++col) {
                engine::ActionTimeline* t = nullptr;
                // The layout is loaded anew for each column, because a tree and its timeline can
                // stand at just one moment at a time.
                engine::Node* root = layout(f, &t);
                if (root == nullptr) {
                    continue;
                }
                const float s = scaleOf(f);
                // Five columns of 150 make 750; the 9 centres them in 768.
                float x = kColW * col + kColW / 2 + 9;
                if (f == "efxRemainalarm.csb") {
                    x -= 384 * s;  // the banner stands half a screen right of its node
                }
                root->setPosition(x, y - 6);
                root->setScale(s);
                if (t != nullptr) {
                    // The middle of each fifth of the animation: 10, 30, 50, 70 and 90 percent. A
                    // duration of 60 gives frames 6, 18, 30, 42 and 54. Multiplying before
                    // dividing keeps whole numbers from being cut to 0 too early.
                    t->gotoFrameAndPause(t->getDuration() * (2 * col + 1) / 10);
                }
                scene->addChild(root);
            }
        }
        camera.show(scene);
        // The timelines are paused at their moments, so there is nothing to wait for beyond the
        // scene taking over.
        camera.frames(2);
        out.push_back(camera.take());
    }
    return out;
}

}  // namespace gallery

// The web entry: options come from the page address (?seed=5&level=1, ?demo), written like
// the desktop's command line, and the browser calls back once per displayed frame.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/common/AppEntry.h"
#include "apps/common/CommandLine.h"
#include "apps/web/WebApp.h"
#include "engine/backends/gl/GLHeaders.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WholeFile.h"
#include "game/bridge/AdsSimulator.h"
#include "game/bridge/GGBridge.h"
#include "game/shell/GameData.h"

// clang-format off
EM_JS(void, jm_web_query, (char* out, int size), {
    stringToUTF8(window.location.search || "", out, size);
});
// clang-format on

namespace {

WebApp* gApp = nullptr;
PlayProbe* gProbe = nullptr;
std::string gRecordPath;

std::vector<std::string> queryToArguments(const std::string& query, bool* testHooks) {
    std::vector<std::string> args;
    size_t start = query.empty() || query[0] != '?' ? 0 : 1;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string pair = query.substr(start, end - start);
        if (pair == "testhooks=1") {
            *testHooks = true;
        } else if (!pair.empty()) {
            args.push_back("--" + pair);
        }
        start = end + 1;
    }
    return args;
}

void frame(void*) {
    if (gApp) {
        gApp->frame();
    }
}

}  // namespace

extern "C" {

// The recording the page asked for with ?record=FILE (a file of the page's memory), as the
// text window.jellomere.recording() returns; empty without one.
EMSCRIPTEN_KEEPALIVE const char* jm_recording() {
    static std::string text;
    text.clear();
    if (gRecordPath.empty()) {
        return text.c_str();
    }
    engine::readWholeFile(gRecordPath, &text);
    return text.c_str();
}
// For the browser test: the colour at a design point of the last frame, as 0xRRGGBB, or -1.
EMSCRIPTEN_KEEPALIVE int jm_pixel_at(float designX, float designY) {
    if (!gApp) {
        return -1;
    }
    engine::GLRenderer& r = gApp->renderer();
    const int x = static_cast<int>(designX / 768.0f * r.getSurfaceWidth());
    const int y = static_cast<int>(designY / 1356.0f * r.getSurfaceHeight());
    if (x < 0 || y < 0 || x >= r.getSurfaceWidth() || y >= r.getSurfaceHeight()) {
        return -1;
    }
    unsigned char px[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return (px[0] << 16) | (px[1] << 8) | px[2];
}

// For the browser test: moves spent in the running level, or -1 when no level runs.
EMSCRIPTEN_KEEPALIVE int jm_moves_made() {
    return gProbe ? gProbe->movesMade() : -1;
}

// For the browser test: the design point of a cell's centre, or -1 when there is no such
// cell.
EMSCRIPTEN_KEEPALIVE float jm_cell_x(int row, int col) {
    engine::Vec2 p;
    return gProbe && gProbe->cellCentre(row, col, &p) ? p.x : -1.0f;
}

EMSCRIPTEN_KEEPALIVE float jm_cell_y(int row, int col) {
    engine::Vec2 p;
    return gProbe && gProbe->cellCentre(row, col, &p) ? p.y : -1.0f;
}

// For the browser test: the piece kind on a cell (0 none, -1 no such cell), whether the
// board takes a tap, and the result dialog shown (0 none, 1 win, 2 loss).
EMSCRIPTEN_KEEPALIVE int jm_cell_kind(int row, int col) {
    return gProbe ? gProbe->cellKind(row, col) : -1;
}

// For the browser test: which screen is showing ("title", "map", "loading", "play", "").
EMSCRIPTEN_KEEPALIVE const char* jm_scene() {
    static std::string name;
    name = gProbe ? gProbe->sceneName() : std::string();
    return name.c_str();
}

// For the browser test: the design point of something to tap (PlayProbe::uiPoint), or -1.
EMSCRIPTEN_KEEPALIVE float jm_ui_x(const char* name) {
    engine::Vec2 p;
    return gProbe && name && gProbe->uiPoint(name, &p) ? p.x : -1.0f;
}

EMSCRIPTEN_KEEPALIVE float jm_ui_y(const char* name) {
    engine::Vec2 p;
    return gProbe && name && gProbe->uiPoint(name, &p) ? p.y : -1.0f;
}

EMSCRIPTEN_KEEPALIVE int jm_top_level() {
    return gProbe ? gProbe->topLevel() : -1;
}

EMSCRIPTEN_KEEPALIVE int jm_coins() {
    return gProbe ? gProbe->coins() : -1;
}

EMSCRIPTEN_KEEPALIVE int jm_waiting_for_tap() {
    return gProbe && gProbe->isWaitingForTap() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int jm_result_dialog() {
    return gProbe ? gProbe->resultDialog() : 0;
}

// For the browser test of the bridge: what the game would call, and what came of it.
EMSCRIPTEN_KEEPALIVE void jm_bridge_show_reward_video(int kind) {
    GGBridge::showRewardVideoAds(kind);
}

// 0 hasInterstitialAd, 1 hasRewardVideoAds, 2 hasNativeAds, 3 isBigBanner, 4 hasBigBanner.
EMSCRIPTEN_KEEPALIVE int jm_bridge_query(int which) {
    switch (which) {
        case 0:
            return GGBridge::hasInterstitialAd();
        case 1:
            return GGBridge::hasRewardVideoAds();
        case 2:
            return GGBridge::hasNativeAds();
        case 3:
            return GGBridge::isBigBanner();
        case 4:
            return GGBridge::hasBigBanner();
        default:
            return -1;
    }
}

EMSCRIPTEN_KEEPALIVE void jm_bridge_send_level_log(int level, int code) {
    GGBridge::sendUMEvent(level, code);
}

EMSCRIPTEN_KEEPALIVE int jm_gold() {
    GameData* data = GameData::getInstance();
    return data ? data->mGold : -1;
}

// The simulator's full-screen advertisement: 0 none (or no simulator), 1 a rewarded video,
// 2 an interstitial. jm_ad_close closes it as its button does.
static AdsSimulator* simulator() {
    return GGBridge::backend().adsSimulator();
}

EMSCRIPTEN_KEEPALIVE int jm_ad_state() {
    AdsSimulator* sim = simulator();
    if (!sim || !sim->getFullScreenAd()) {
        return 0;
    }
    return sim->getFullScreenAd()->getName() == "rewardedVideo" ? 1 : 2;
}

EMSCRIPTEN_KEEPALIVE void jm_ad_close() {
    if (AdsSimulator* sim = simulator()) {
        sim->closeFullScreenAd();
    }
}
}

int main() {
    char query[2048] = {0};
    jm_web_query(query, static_cast<int>(sizeof query));
    bool testHooks = false;
    const std::vector<std::string> args = queryToArguments(query, &testHooks);
    std::vector<std::string> warnings;
    const AppOptions options = CommandLine::parse(args, &warnings);
    for (const std::string& w : warnings) {
        // stderr is the console's warnings; emscripten_log would bring a printf written in
        // JavaScript into the page.
        std::fprintf(stderr, "jellomere: page address: %s\n", w.c_str());
    }
    engine::FileUtils::getInstance().setResourceRoot("/assets");

    static AppLaunch launch = createApplication(options);
    if (!launch.application) {
        std::fprintf(stderr, "jellomere: %s\n", launch.message.c_str());
        EM_ASM(
            {
                var el = document.getElementById('status');
                if (el)
                    el.textContent = UTF8ToString($0);
            },
            launch.message.c_str());
        return launch.exitCode;
    }
    gProbe = launch.probe;
    gRecordPath = options.recordPath;
    // clang-format off
    EM_ASM({
        var j = window.jellomere = window.jellomere || {};
        j.recording = function() { return UTF8ToString(_jm_recording()); };
        // The page's link to save the recording, named after the file asked for.
        var link = document.getElementById('recording');
        var path = UTF8ToString($0);
        if (link && path) {
            link.download = path.split('/').pop() || 'recording.json';
            link.hidden = false;
        }
    }, gRecordPath.c_str());
    // clang-format on
    gApp = new WebApp();
    if (!gApp->start(options, launch.application.get(), testHooks)) {
        return 1;
    }
    emscripten_set_main_loop_arg(frame, nullptr, 0, false);
    return 0;
}

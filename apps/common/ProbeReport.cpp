/*
 * Asks the probe for everything it can name and writes one line per answer, the scene first and
 * the board's cells last. A thing the probe has no point for is left out, so a missing line means
 * it was not available at that moment.
 */
#include "apps/common/ProbeReport.h"

#include <cstdio>

#include "apps/common/PlayProbe.h"

namespace {
std::string point(const engine::Vec2& p) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f %.1f", p.x, p.y);
    return text;
}
}  // namespace

std::string ProbeReport::describe(const PlayProbe& probe) {
    const std::string scene = probe.sceneName();
    std::string out = "scene " + (scene.empty() ? std::string("-") : scene) + "\n";
    out += "top " + std::to_string(probe.topLevel()) + "\n";
    out += "coins " + std::to_string(probe.coins()) + "\n";
    out += "moves " + std::to_string(probe.movesMade()) + "\n";
    std::string names[] = {"title.play", "map.marker", "reward.close", "preview.play", "win.next"};
    for (const std::string& name : names) {
        engine::Vec2 p;
        if (probe.uiPoint(name, &p)) {
            out += "ui " + name + " " + point(p) + "\n";
        }
    }
    for (int n = 1; n <= kMapLevels; ++n) {
        const std::string name = "map.level." + std::to_string(n);
        engine::Vec2 p;
        if (probe.uiPoint(name, &p)) {
            out += "ui " + name + " " + point(p) + "\n";
        }
    }
    // The board's size is not known here, so it is found by asking: column 0 tells whether a row
    // exists, and each row ends at its first refused column. Without a board the first question
    // fails and no cell lines are written.
    for (int row = 0;; ++row) {
        engine::Vec2 p;
        if (!probe.cellCentre(row, 0, &p)) {
            break;
        }
        for (int col = 0; probe.cellCentre(row, col, &p); ++col) {
            out += "cell " + std::to_string(row) + " " + std::to_string(col) + " " +
                   std::to_string(probe.cellKind(row, col)) + " " + point(p) + "\n";
        }
    }
    return out;
}

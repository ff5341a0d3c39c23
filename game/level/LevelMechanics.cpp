/*
 * Tells which game features a level contains by testing it against one fixed table. Each table row
 * pairs a name with a probe, and shows decides whether a level matches that probe by its drop
 * source, its goals or its cells. The public functions all go through the same table: one lists
 * the names, one lists those a level matches, and one scans a manager's levels for the first match
 * of each. Their results therefore come in table order.
 */
#include "game/level/LevelMechanics.h"

#include <functional>
#include <memory>

#include "game/level/CandyAndTargetID.h"
#include "game/level/CandyKind.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"

namespace {

// What a level is looked at for: a cell inside its board, or one of its goals, or its drop
// source.
struct Probe {
    // Must be set in every probe, because shows calls it without a test; goal may be left empty.
    std::function<bool(const Cell&)> cell;
    std::function<bool(int goal)> goal;
    // 0 means that the drop source is not looked at.
    int source = 0;
};

bool kindIn(const Cell& cell, int lo, int hi) {
    // Both ends belong to the range, so a single kind is given as lo and hi alike.
    return cell.mCandyType >= lo && cell.mCandyType <= hi;
}

std::function<bool(const Cell&)> kinds(int lo, int hi) {
    // The bounds are captured by value because the returned function lives on in the static table,
    // long after this call.
    return [lo, hi](const Cell& cell) { return kindIn(cell, lo, hi); };
}

std::function<bool(int)> goalIs(int kind) {
    return [kind](int goal) { return goal == kind; };
}

struct Feature {
    const char* name;
    Probe probe;
};

const std::vector<Feature>& features() {
    // Built on first use and then kept, so references to the table stay valid. The position of a
    // row is also its index in firstLevels. Rows may overlap: a cell with two paper layers matches
    // both paper and thick paper.
    static const std::vector<Feature> table = {
        {"void cells", {[](const Cell& cell) { return cell.mIsVoid; }, nullptr}},
        {"portals",
         {[](const Cell& cell) { return cell.mPortalIn > 0 || cell.mPortalOut > 0; }, nullptr}},
        {"rockets", {kinds(CandyRocketH, CandyRocketV), goalIs(TargetAnyRocket)}},
        {"bombs", {kinds(CandyBomb, CandyBomb), goalIs(CandyBomb)}},
        {"rubics", {kinds(CandyRubic + 1, CandyRubic + 6), goalIs(TargetAnyRubic)}},
        {"paper", {[](const Cell& cell) { return cell.mPaperLayers > 0; }, nullptr}},
        {"thick paper", {[](const Cell& cell) { return cell.mPaperLayers > 1; }, nullptr}},
        {"locks", {[](const Cell& cell) { return cell.mIsLocked; }, nullptr}},
        {"boxes", {kinds(CandyTreeBox1, CandyTreeBox2), nullptr}},
        {"chocolate", {kinds(CandyChoco1, CandyChoco5), nullptr}},
        {"coloured chocolate", {kinds(CandyColorChoco + 1, CandyColorChoco + 6), nullptr}},
        {"metal chocolate", {kinds(CandyMetalChoco, CandyMetalChoco), nullptr}},
        {"candles",
         {[](const Cell& cell) { return CandyKind::isCandle(cell.mCandyType); }, nullptr}},
        {"jewels", {kinds(CandyJewel + 1, CandyJewel + 6), nullptr, CandyJewel + 1}},
        {"mushrooms", {kinds(CandyMushroom + 1, CandyMushroom + 6), nullptr, TargetAnyMushroom}},
        {"hats", {kinds(CandyHat + 1, CandyHat + 6), nullptr, TargetAnyHat}},
        {"drop items", {kinds(CandyDrop1, CandyDrop8), nullptr}},
        {"time bombs", {kinds(CandyTimebomb + 1, CandyTimebomb + 6), nullptr, CandyTimebomb + 1}},
        {"piggy banks", {kinds(CandyPiggy1, CandyPiggy3), nullptr}},
        {"spiders", {kinds(CandySpider1, CandySpider2), nullptr}},
        {"chairs", {kinds(CandyChair, CandyChair), nullptr}},
        {"coloured chairs", {kinds(CandyColorChair + 1, CandyColorChair + 6), nullptr}},
        {"paper maker", {kinds(CandyBubbleMaker, CandyBubbleMaker), nullptr}},
        {"box maker", {kinds(CandyTreeBoxMaker, CandyTreeBoxMaker), nullptr}},
        {"doughnut maker", {kinds(CandyNelumboMaker, CandyNelumboMaker), nullptr}},
        {"octopus", {kinds(CandyOctopus, CandyOctopus), nullptr}},
        {"swap piggy", {kinds(CandySwapPiggy, CandySwapPiggy), nullptr}},
        {"frozen",
         {[](const Cell& cell) {
              return cell.mCandyType == CandyFrozenMaker || cell.mCandyType == CandyFrozen;
          },
          nullptr}},
    };
    return table;
}

bool shows(const Level& level, const Probe& probe) {
    // One sign is enough: a level that only drops a piece, or only asks for it as a goal, shows
    // the feature even when no cell holds it at the start.
    if (probe.source != 0 && level.mLevelCandySource == probe.source) {
        return true;
    }
    if (probe.goal) {
        for (int i = 0; i < level.mTargetCount; ++i) {
            // Reads the recorded goals rather than those left, so the answer does not change as
            // goals are collected.
            if (probe.goal(level.mTargets[i].kind)) {
                return true;
            }
        }
    }
    // The size comes unchecked from the level file, so the grid's own limits are tested as well.
    // Cells outside the play area are ignored.
    for (int r = 0; r < level.mHeight && r < Level::kRows; ++r) {
        for (int c = 0; c < level.mWidth && c < Level::kCols; ++c) {
            if (probe.cell(level.mCells[r][c])) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

const std::vector<std::string>& LevelMechanics::names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (const Feature& feature : features()) {
            out.emplace_back(feature.name);
        }
        return out;
    }();
    return list;
}

std::vector<std::string> LevelMechanics::of(const Level& level) {
    std::vector<std::string> out;
    for (const Feature& feature : features()) {
        if (shows(level, feature.probe)) {
            out.emplace_back(feature.name);
        }
    }
    return out;
}

std::vector<LevelMechanics::FirstLevel> LevelMechanics::firstLevels(const LevelManager& levels) {
    // Holds a level number for each table row. Levels count from 1, so 0 is free to mean not found
    // yet.
    std::vector<int> first(features().size(), 0);
    for (int i = 0; i < levels.getLevelCount(); ++i) {
        std::unique_ptr<Level> level = levels.getLevel(i);
        // getLevel returns null for a record it cannot read; that level is skipped, but its number
        // still counts.
        for (size_t f = 0; level && f < features().size(); ++f) {
            // Once a row has its level it is not probed again, which keeps the earliest one. A
            // feature first met at index 4 is stored as level 5.
            if (first[f] == 0 && shows(*level, features()[f].probe)) {
                first[f] = i + 1;
            }
        }
    }
    std::vector<FirstLevel> out;
    for (size_t f = 0; f < features().size(); ++f) {
        // Features that no level shows are left out, so the result can be shorter than names.
        if (first[f] != 0) {
            out.push_back({features()[f].name, first[f]});
        }
    }
    return out;
}

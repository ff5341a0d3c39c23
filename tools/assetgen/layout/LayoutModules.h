#pragma once

#include <string>

#include "tools/assetgen/layout/LayoutFile.h"

namespace assetgen {

// Each family appends its layout files. The paths are those the game loads, placed in the
// asset folder or its "effect" and "dialog" folders, which the game searches too.
void addPieceLayouts(LayoutList& out);
// The frame a piece layout (a file name as the game's piece table gives it, such as
// "Candy_Init_7_1.csb") shows; empty when no piece layout has that name.
std::string pieceLayoutFrame(const std::string& file);
void addBlastLayouts(LayoutList& out);
void addPowerPieceEffectLayouts(LayoutList& out);
void addBoardLayouts(LayoutList& out);
void addHudLayouts(LayoutList& out);
void addSceneLayouts(LayoutList& out);
void addMapLayouts(LayoutList& out);
void addLevelDialogLayouts(LayoutList& out);
void addCoinDialogLayouts(LayoutList& out);

}  // namespace assetgen

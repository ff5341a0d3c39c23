#pragma once

#include "tools/assetgen/layout/LayoutFile.h"

namespace assetgen {

// Each family appends its layout files. The paths are those the game loads, placed in the
// asset folder or its "effect" and "dialog" folders, which the game searches too.
void addPieceLayouts(LayoutList& out);
void addBlastLayouts(LayoutList& out);
void addPowerPieceEffectLayouts(LayoutList& out);
void addBoardLayouts(LayoutList& out);
void addHudLayouts(LayoutList& out);
void addSceneLayouts(LayoutList& out);
void addMapLayouts(LayoutList& out);
void addLevelDialogLayouts(LayoutList& out);
void addCoinDialogLayouts(LayoutList& out);

}  // namespace assetgen

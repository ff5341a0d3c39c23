#pragma once

#include "tools/assetgen/core/ArtItems.h"
#include "tools/assetgen/core/Color.h"

namespace assetgen {

// Each module appends the frames (or pictures) it draws. Frame names carry their folder, which
// decides the sheet they are packed on (see SheetAssignment).
void addColourPieceFrames(FrameList& out);
void addSpecialFrames(FrameList& out);
void addColouredObstacleFrames(FrameList& out);
void addObstacleFrames(FrameList& out);
void addGoalFrames(FrameList& out);
void addBoardFrames(FrameList& out);
void addBoosterFrames(FrameList& out);
void addUiFrames(FrameList& out);
void addGuideFrames(FrameList& out);
void addEffectFrames(FrameList& out);
void addCommonFrames(FrameList& out);

void addCommonPictures(PictureList& out);
void addBackgroundPictures(PictureList& out);
void addHintPictures(PictureList& out);
void addMapPictures(PictureList& out);
// The game's icon in the sizes the web page and the desktop entry use: icons/jellomere-N.png.
void addAppIconPictures(PictureList& out);

// Drawings shared between piece frames and goal icons (colour 0 = the "any colour" look).
void drawMushroomArt(cairo_t* cr, int colour, double w, double h);
void drawIcedChocolateArt(cairo_t* cr, int colour, double w, double h);
void drawChairArt(cairo_t* cr, int colour, double w, double h);
void drawHatArt(cairo_t* cr, int colour, double w, double h);
void drawPiggyArt(cairo_t* cr, int armour, double w, double h);
void drawSwapPiggyArt(cairo_t* cr, double w, double h);
void drawMetalPlateArt(cairo_t* cr, double w, double h);
void drawSnowflakeArt(cairo_t* cr, double cx, double cy, double r, Rgb c);
void drawDoughnutArt(cairo_t* cr, double cx, double cy, double r);

}  // namespace assetgen

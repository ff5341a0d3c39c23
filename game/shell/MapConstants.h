#pragma once

// The level map's fixed numbers, in design points.
namespace map {

// Points from the bottom of the view at which the map puts the level it scrolls to.
constexpr float kLevelFromViewBottom = 452;
// Extra content height above the last shown level.
constexpr int kHeightAboveLastShown = 904;
// Levels above the top level are shown in blocks of this many.
constexpr int kLevelBlock = 20;
// The highest level the map ever shows.
constexpr int kLastLevel = 1630;
constexpr int kCloudZOrder = 2001;
// How far the cloud stands out above the content.
constexpr float kCloudOverhang = 100;
constexpr unsigned char kCloudFadedOpacity = 125;
constexpr float kCloudFade = 0.3f;
constexpr float kViewWidth = 768;
constexpr float kViewHeight = 1356;

}  // namespace map

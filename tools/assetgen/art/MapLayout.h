#pragma once

namespace assetgen {

// Geometry of the level map pictures, shared by the map art and the map layout: the road
// winds with a period of kMapRoadPeriod points, and every segment is a whole number of periods
// tall, so segments join seamlessly in any order and when the map wraps around.
constexpr int kMapWidth = 768;
constexpr int kMapStartHeight = 800;     // "bg_map_ep0", below the first level
constexpr int kMapSegmentHeight = 1600;  // "bg_map_ep1" .. "bg_map_ep4"
constexpr int kMapRoadPeriod = 800;
constexpr int kMapLevelsPerSegment = 10;

// x of the road at height y above the bottom of a segment.
double mapRoadX(double y);

// Where level button k (0 = lowest) of a segment stands, from the segment's bottom-left.
void mapLevelSpot(int k, double& x, double& y);

}  // namespace assetgen

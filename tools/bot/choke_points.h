#pragma once
// Where a tower does the most good: the spots that reach the most road near the exits and where
// roads merge. Pure geometry on the roads' points, so a level's right answer can be checked
// without playing it.
#include <vector>

#include "platform/math.h"

struct RoadLine {
  std::vector<eng::Vec2> points;  // start to exit
  float weight = 1.0f;            // how many of the coming enemies walk it (any scale)
};

struct PlacedTower {
  eng::Vec2 at;
  float range = 0;
};

// Samples along a road, every kSampleStep world units, with how far along the road each lies
// (0 at the start, 1 at the exit).
struct RoadSample {
  eng::Vec2 at;
  float along = 0;
};
inline constexpr float kSampleStep = 0.25f;
std::vector<RoadSample> SampleRoad(const std::vector<eng::Vec2>& points);

// The worth of road within `range` of `spot`: every sample in play counts its road's weight,
// more near the exit (an enemy there is about to cost hearts, and a stretch walked by several
// roads is counted once for each), and less for every tower that already reaches it, so a
// second tower goes where the first does not reach. `pressure` (one per road, may be empty)
// multiplies a road's worth: the roads where enemies get through.
float SpotWorth(eng::Vec2 spot, float range, const std::vector<RoadLine>& roads, const std::vector<PlacedTower>& towers,
                const std::vector<float>& pressure = {});

// Index of the spot of greatest worth, -1 when there is none (ties keep the earlier spot).
int BestSpot(const std::vector<eng::Vec2>& spots, float range, const std::vector<RoadLine>& roads,
             const std::vector<PlacedTower>& towers);

/*
 * Scores tower spots by the stretches of road they reach. SampleRoad cuts a road into evenly
 * spaced points, SpotWorth adds up the points within range of one spot, and BestSpot runs that
 * over the candidates and keeps the highest sum. The roads are sampled afresh for each spot, so no
 * state is held between calls.
 */
#include "tools/bot/choke_points.h"

#include <cmath>

#include "battle/play_area.h"

std::vector<RoadSample> SampleRoad(const std::vector<eng::Vec2>& points) {
  std::vector<RoadSample> out;
  float total = 0;
  // A road with no points, one point or no length returns here, which keeps the division by total
  // below sound.
  for (size_t i = 0; i + 1 < points.size(); ++i) total += eng::Vec2::Distance(points[i], points[i + 1]);
  if (total <= 0) return out;
  float walked = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    eng::Vec2 a = points[i], b = points[i + 1];
    // After a leg of 0.6 (samples at 0, 0.25 and 0.5) the next sample is due at 0.75, so the next
    // leg starts at d = 0.15.
    float len = eng::Vec2::Distance(a, b);
    // Samples sit at whole steps of the road's length, so long and short legs weigh by length.
    for (float d = std::ceil(walked / kSampleStep) * kSampleStep - walked; d < len; d += kSampleStep)
      out.push_back({a + (b - a) * (d / len), (walked + d) / total});
    walked += len;
  }
  return out;
}

float SpotWorth(eng::Vec2 spot, float range, const std::vector<RoadLine>& roads, const std::vector<PlacedTower>& towers,
                const std::vector<float>& pressure) {
  float worth = 0;
  for (size_t r = 0; r < roads.size(); ++r) {
    float roadWorth = 0;
    for (const RoadSample& s : SampleRoad(roads[r].points)) {
      if (!InPlayArea(s.at) || eng::Vec2::Distance(s.at, spot) >= range) continue;
      int reached = 0;
      for (const PlacedTower& t : towers) reached += eng::Vec2::Distance(s.at, t.at) < t.range;
      // An enemy near the exit counts up to three times one near the start.
      roadWorth += (1.0f + 2.0f * s.along) / (1.0f + 0.7f * static_cast<float>(reached));
    }
    // Roads beyond the end of a short pressure list count at 1.
    float p = r < pressure.size() ? pressure[r] : 1.0f;
    worth += roads[r].weight * p * roadWorth;
  }
  return worth;
}

int BestSpot(const std::vector<eng::Vec2>& spots, float range, const std::vector<RoadLine>& roads,
             const std::vector<PlacedTower>& towers) {
  int best = -1;
  float bestWorth = 0;
  for (size_t i = 0; i < spots.size(); ++i) {
    float w = SpotWorth(spots[i], range, roads, towers);
    if (best < 0 || w > bestWorth) {
      best = static_cast<int>(i);
      bestWorth = w;
    }
  }
  return best;
}

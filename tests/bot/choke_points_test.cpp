// Where the bot builds: a small map of two roads that merge before the exit, whose right
// answers are known by looking at it.
#include <gtest/gtest.h>

#include "tools/bot/choke_points.h"

namespace {

// Two roads come in from the left, meet at (0, 0) and leave together to the bottom right; the
// exit leg runs inside the play rectangle from (0, 0) to (6, 0) and then down off the map.
RoadLine North() { return {{{-10, 3}, {-4, 3}, {0, 0}, {6, 0}, {6, -6}}, 1.0f}; }
RoadLine South() { return {{{-10, -3}, {-4, -3}, {0, 0}, {6, 0}, {6, -6}}, 1.0f}; }
constexpr float kRange = 2.5f;

TEST(ChokePoints, SamplesSitEveryStepAlongTheRoadWhateverTheLegs) {
  std::vector<RoadSample> s = SampleRoad({{0, 0}, {1, 0}, {1, 3}});
  ASSERT_EQ(s.size(), static_cast<size_t>(4.0f / kSampleStep));
  for (size_t i = 1; i < s.size(); ++i) {
    EXPECT_NEAR(s[i].along - s[i - 1].along, kSampleStep / 4.0f, 1e-5f);
    EXPECT_NEAR(eng::Vec2::Distance(s[i].at, s[i - 1].at), kSampleStep, 1e-4f) << i;  // across the corner too
  }
  EXPECT_TRUE(SampleRoad({{2, 2}}).empty());
  EXPECT_TRUE(SampleRoad({{2, 2}, {2, 2}}).empty());
}

TEST(ChokePoints, PicksTheRightSpotOnTheFixtureMap) {
  struct Case {
    const char* what;
    std::vector<eng::Vec2> spots;
    std::vector<PlacedTower> towers;
    int best;
  };
  const Case cases[] = {
      // Beside the merged leg a tower sees both roads' enemies; beside one road only half.
      {"the merge over one road", {{-6, 4.5f}, {3, 1.5f}}, {}, 1},
      {"the merge over the other road", {{-6, -4.5f}, {3, -1.5f}}, {}, 1},
      // The same length of the same road reached: the stretch nearer the exit counts more.
      // (the north road alone: 4 units of its first leg, or a little less of the leg to the merge).
      {"near the exit over near the start", {{-6.5f, 4.5f}, {-1.04f, 2.78f}}, {}, 1},
      // A spot whose reach is mostly off the map is worth little.
      {"road in play over road off the map", {{6.8f, -5.5f}, {4.8f, -1.2f}}, {}, 1},
      // With a tower on the merge already, the next goes where that one does not reach.
      {"fresh road over road already reached", {{3.3f, 1.5f}, {-3, 0}}, {{{3, 1.5f}, kRange}}, 1},
      {"no spot", {}, {}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(BestSpot(c.spots, kRange, {North(), South()}, c.towers), c.best) << c.what;
}

TEST(ChokePoints, RoadsWhereEnemiesGetThroughWeighMore) {
  // Two separate roads, a spot beside each at the same place along it.
  RoadLine top{{{-10, 3}, {10, 3}}, 1.0f}, bottom{{{-10, -3}, {10, -3}}, 1.0f};
  eng::Vec2 byTop{2, 4}, byBottom{2, -4};
  float evenTop = SpotWorth(byTop, kRange, {top, bottom}, {});
  EXPECT_FLOAT_EQ(evenTop, SpotWorth(byBottom, kRange, {top, bottom}, {}));
  EXPECT_GT(SpotWorth(byBottom, kRange, {top, bottom}, {}, {1.0f, 2.0f}), SpotWorth(byTop, kRange, {top, bottom}, {}, {1.0f, 2.0f}));
  // A road the next wave does not walk counts less.
  top.weight = 0.25f;
  EXPECT_LT(SpotWorth(byTop, kRange, {top, bottom}, {}), SpotWorth(byBottom, kRange, {top, bottom}, {}));
}

}  // namespace

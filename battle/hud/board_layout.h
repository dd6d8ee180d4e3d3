#pragma once
// Where the build-spot boards stand around the spot or tower they serve, on the 1920 x 1080
// reference canvas: the buy buttons in a ring round the spot, upgrade above and sell below the
// tower, the information board beside it on the side with room. Every board lies wholly inside
// the picture and off the battle screen's controls.
#include <vector>

#include "platform/math.h"

namespace board_layout {

// The canvas a board may use and the controls it must leave uncovered (reference pixels,
// bottom-left origin).
struct Room {
  eng::Rect canvas{0, 0, 1920, 1080};
  std::vector<eng::Rect> controls;
  // The battle screen: its top bar (first), the power-up button and the power-up bar beside
  // it, kept clear open or closed (a panel over the closed bar would lie over it once opened).
  static Room Battle();
};

// `r` moved the least way that puts it inside the canvas and off every control it can clear.
eng::Rect KeepClear(eng::Rect r, const Room& room);

// The place of `want`'s size nearest to it (searched on a grid of `step` pixels out to `reach`)
// that lies inside the canvas, off every control and off every rectangle of `keepOff`; failing
// that, the place inside the canvas and off the controls covering the least of `keepOff`.
eng::Rect NearestClear(eng::Rect want, const std::vector<eng::Rect>& keepOff, const Room& room, float reach = 900,
                       float step = 10);
// Whether `r` lies inside the canvas, off every control and off every rectangle of `keepOff`.
bool ClearOf(const eng::Rect& r, const std::vector<eng::Rect>& keepOff, const Room& room);

// A buy button: its picture and price tag below it, around the button's centre.
constexpr eng::Vec2 kBuyButtonSize{136, 170};
constexpr float kBuyButtonDrop = 5;  // the price tag makes the footprint reach lower than high
constexpr float kRingRadius = 250;
constexpr float kRingSlack = 90;  // how far the ring may stand off its spot before it becomes rows
constexpr float kReach = 520;  // the farthest a buy button stands from its spot
// The centres of `n` buy buttons in a ring round the spot at `spot`, the first at the top and
// going clockwise; where the edge of the picture or the top bar leaves no room for the ring, in
// two rows over the spot (under it when the top bar is in the way).
std::vector<eng::Vec2> BuyRing(eng::Vec2 spot, int n, const Room& room);

// The upgrade and sell buttons (with their captions) above and below the tower on `spot`: a
// button is 100 high and its caption reaches 82 above (upgrade) or below (sell) its centre.
constexpr eng::Vec2 kActionSize{260, 164};
constexpr float kTowerHeight = 262;  // the tallest tower drawing above its spot
struct Actions {
  eng::Vec2 upgrade, sell;
};
Actions UpgradeAndSell(eng::Vec2 spot, const Room& room);

// The centre of the information board of `size` beside the tower on `spot`.
eng::Vec2 InfoBeside(eng::Vec2 spot, eng::Vec2 size, const Room& room);

// What a tower standing on a build spot may draw round it, its widest and tallest kind at any
// level: world units from the spot's centre (the box the level maker keeps clear of the controls
// and the marks; 100 reference pixels a unit in the battle).
constexpr eng::Rect kTowerBox{-1.3f, -0.7f, 2.6f, 3.32f};

// A wave mark's panel stands beside the mark, by preference on the side towards the middle of
// the picture, then the other side, then above, then below it; it may slide along that side (up
// for the two sides, right above and below) as long as some of it stays alongside the mark.
enum class Beside { Middle, Away, Above, Below };
struct PanelPlace {
  Beside side = Beside::Middle;
  float slide = 0;
};
constexpr float kMarkHalfWidth = 70;  // the mark's drawing
constexpr float kMarkGap = 14;
// The panel of `size` at `place` by the mark at `mark`, moved inside the canvas and off the
// controls.
eng::Rect PanelOn(PanelPlace place, eng::Vec2 mark, eng::Vec2 size, const Room& room);
// Where the panel goes among `towers` (the tower boxes of every build spot, built on or not: a
// player builds while the panel shows): the first side whose panel lies inside the canvas, off
// the controls and the mark and over no tower box; failing that, the side and the least slide
// that clear them; failing that, the place covering the least tower area.
PanelPlace PanelBeside(eng::Vec2 mark, eng::Vec2 size, const std::vector<eng::Rect>& towers, const Room& room);
// The tower area `panel` covers.
float TowerAreaUnder(const eng::Rect& panel, const std::vector<eng::Rect>& towers);

}  // namespace board_layout

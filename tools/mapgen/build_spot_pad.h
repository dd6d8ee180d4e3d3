#pragma once
// The stone pad every map paints under each build spot (a spot draws nothing of its own), in map
// pixels at 100 a unit, centred on the spot with y pointing down as in the picture. The level
// checks read it too: the pad is the foot of whatever tower stands on the spot, which no other
// tower's drawing may hide.
namespace build_spot_pad {

constexpr double kRimRx = 72, kRimRy = 46, kRimStroke = 5;       // the stone rim and its outline
constexpr double kShadowRx = 74, kShadowRy = 48, kShadowDrop = 7;  // the shadow, a little below

// The pad's extent round the spot centre, shadow included, in pixels (y down).
constexpr double kHalfWidth = kShadowRx > kRimRx + kRimStroke / 2 ? kShadowRx : kRimRx + kRimStroke / 2;
constexpr double kAbove = kRimRy + kRimStroke / 2;
constexpr double kBelow = kShadowRy + kShadowDrop;

}  // namespace build_spot_pad

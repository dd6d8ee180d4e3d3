// mapgen: draws a level's map picture from the level template itself, so the painted roads
// lie exactly under the road points and the build-spot pads exactly under the build spots.
//
//   mapgen assets/Levels/LEVEL_3.json -o build/.../Maps/level_3.svg
//
// The picture is 1920 x 1080 pixels, the camera's view at 100 pixels per world unit with the
// world origin in the middle. It holds the terrain of the level's map look (the kinds of map
// GlassMap, RedLand and SnowLand, or the look a TheMapLook component names: Autumn, Volcano), scattered decorations that keep clear of roads, pads and wave marks, the roads
// (stroked along the template's points, corners lightly rounded), and the pads.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "build_spot_pad.h"
#include "tools/svg/svg.h"

using gen::Num;
using gen::P;
using nlohmann::json;

namespace {

// The canvas size in pixels. Divided by kPpu it gives a view of 19.2 x 10.8 world units, so
// visible points run from -9.6 to 9.6 across and from -5.4 to 5.4 up. The random ranges in Draw
// are chosen around these limits.
constexpr int kW = 1920, kH = 1080;
constexpr double kPpu = 100;            // pixels per world unit
// Sets both the painted width and the kept-clear strip: Draw strokes the road fill 2 * 0.85 * 100
// = 170 pixels wide, and Clear measures its distance from the same value, so the two change
// together.
constexpr double kRoadHalfWidth = 0.85;  // world units: enemies walk within about this of a road
// In world units. RoadPath shortens it where a neighbouring segment is too short to give up that
// much.
constexpr double kCorner = 0.7;          // how far from a corner the rounding starts

// World y grows upward and SVG y grows downward, so y is subtracted from the half height. The
// world point (1, 2) becomes ((1 + 9.6) * 100, (5.4 - 2) * 100) = (1060, 340).
P ToPx(P w) { return {(w.x + kW / kPpu / 2) * kPpu, (kH / kPpu / 2 - w.y) * kPpu}; }

// What Read takes from the template and Draw paints. All points are absolute world positions, with
// the offsets of their parent nodes already added. Read guarantees at least one road and at least
// one point in each road.
struct Level {
  // Stays at this value when the template has no component that sets a look.
  std::string look = "GlassMap";
  std::vector<std::vector<P>> roads;  // world points
  std::vector<P> spots, marks;
  // Not filled by Read: main sets it from the file name afterwards and passes it to Draw as the
  // random seed.
  int number = 0;
};

// Ends the process with status 1, so callers need no error return and may go on as if the check
// had passed. It is called only while the template is being read, before main opens its output, so
// a bad template leaves an existing picture as it was.
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
  std::cerr << "mapgen: " << file << ": " << where << ": " << what << "\n";
  std::exit(1);
}

// Gives a node's own offset; the caller adds the parents' offsets. The where argument is a path
// inside the JSON that serves only for the error message.
P ReadPos(const json& node, const std::string& file, const std::string& where) {
  auto it = node.find("position");
  // A missing position is allowed, but one that is present and malformed is an error.
  if (it == node.end()) return {};
  if (!it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    Fail(file, where + "/position", "expected [x, y] or [x, y, z]");
  // A third number is accepted and ignored, because the picture is flat.
  return {(*it)[0].get<double>(), (*it)[1].get<double>()};
}

// Groups must not be turned or scaled: the picture adds positions only.
void CheckPlain(const json& node, const std::string& file, const std::string& where) {
  // The neutral value is 0 for rotation and 1 for scale, and each element must equal it exactly. A
  // scale of [1, 1, 1] passes; [1, 2, 1] fails, and so does a bare number, because it is not an
  // array. Leaving the key out also passes.
  for (const char* k : {"rotation", "scale"}) {
    auto it = node.find(k);
    if (it == node.end()) continue;
    bool plain = it->is_array();
    // The key is wrapped in a std::string because == on two char pointers would compare addresses,
    // not text.
    double neutral = std::string(k) == "scale" ? 1 : 0;
    if (plain)
      for (auto& v : *it) plain = plain && v.is_number() && v.get<double>() == neutral;
    if (!plain) Fail(file, where + "/" + k, "the map picture needs groups without rotation or scale");
  }
}

// Finds the first direct child with this name; deeper levels are not searched. The result points
// into the caller's document, so that document must outlive it. On a match the child's index path
// is appended to where, for example "/children/2"; without a match where is unchanged.
const json* Child(const json& node, const std::string& name, std::string& where) {
  auto ch = node.find("children");
  if (ch == node.end() || !ch->is_array()) return nullptr;
  for (size_t i = 0; i < ch->size(); ++i) {
    const json& c = (*ch)[i];
    if (c.is_object() && c.value("name", std::string()) == name) {
      where += "/children/" + std::to_string(i);
      return &c;
    }
  }
  return nullptr;
}

// Turns the template into absolute world points. The look is settled first, then the three named
// groups are walked with one shared helper. A broken template ends in Fail, so the caller needs no
// check on the result.
Level Read(const std::string& file) {
  std::ifstream in(file);
  if (!in) Fail(file, "/", "cannot read the level template");
  // The last argument turns parse exceptions off: a syntax error gives a discarded value instead,
  // which the next line reports in the same form as the other errors.
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) Fail(file, "/", "not a JSON object");
  Level lv;
  CheckPlain(doc, file, "");
  // The root node's offset is the start of each sum below, so moving the whole level in its
  // template moves the roads, pads and marks together.
  P root = ReadPos(doc, file, "");
  if (auto comps = doc.find("components"); comps != doc.end() && comps->is_array())
    for (auto& c : *comps)
      if (c.value("type", std::string()) == "TheLevel" && c.contains("fields")) {
        const json& f = c["fields"];
        if (f.contains("eKindOfMap")) {
          const json& k = f["eKindOfMap"];
          // The order is the meaning of the numeric form of the field: 0 is GlassMap, 1 RedLand, 2
          // SnowLand. The field may also hold the name itself.
          static const char* names[] = {"GlassMap", "RedLand", "SnowLand"};
          if (k.is_string()) lv.look = k.get<std::string>();
          else if (k.is_number_integer() && k.get<int>() >= 0 && k.get<int>() < 3) lv.look = names[k.get<int>()];
          // Names are checked here because LookOf and the drawing functions do not reject an
          // unknown one: they would quietly paint it with the colours of GlassMap.
          if (lv.look != "GlassMap" && lv.look != "RedLand" && lv.look != "SnowLand")
            Fail(file, "TheLevel/eKindOfMap", "one of GlassMap, RedLand, SnowLand");
        }
      }
  // A look of its own wins over the kind of map.
  if (auto comps = doc.find("components"); comps != doc.end() && comps->is_array())
    for (auto& c : *comps)
      if (c.value("type", std::string()) == "TheMapLook") {
        // This runs as a second pass over the components so that the result does not depend on
        // whether TheMapLook stands before or after TheLevel in the list.
        const json* f = c.contains("fields") ? &c["fields"] : nullptr;
        if (!f || !f->contains("strLook") || !(*f)["strLook"].is_string())
          Fail(file, "TheMapLook/strLook", "the name of the map's look");
        // Only the two looks that eKindOfMap cannot name are accepted here, so a GlassMap in this
        // field is an error.
        lv.look = (*f)["strLook"].get<std::string>();
        if (lv.look != "Autumn" && lv.look != "Volcano") Fail(file, "TheMapLook/strLook", "one of Autumn, Volcano");
      }
  // Calls each for the direct children of the named group, handing over the child, the summed
  // offset of root and group, and the child's path for messages. With the root at (1, 0) and the
  // group at (0, 2), each child gets the base (1, 2).
  auto group = [&](const std::string& name, auto&& each) {
    std::string where;
    const json* g = Child(doc, name, where);
    // A missing group is not an error here, so a level may have no build spots or marks. The need
    // for a road is checked at the end of Read.
    if (!g) return;
    CheckPlain(*g, file, where);
    P base = root + ReadPos(*g, file, where);
    auto ch = g->find("children");
    if (ch == g->end()) return;
    for (size_t i = 0; i < ch->size(); ++i) each((*ch)[i], base, where + "/children/" + std::to_string(i));
  };
  // Roads are one level deeper than spots and marks: each child is a road node whose own children
  // are its points, in the order they are joined. The road's offset therefore also enters the sum,
  // and the road node too must be free of rotation and scale.
  group("ROADS", [&](const json& road, P base, const std::string& where) {
    CheckPlain(road, file, where);
    P rb = base + ReadPos(road, file, where);
    std::vector<P> pts;
    if (auto ch = road.find("children"); ch != road.end())
      for (size_t i = 0; i < ch->size(); ++i) pts.push_back(rb + ReadPos((*ch)[i], file, where + "/children/" + std::to_string(i)));
    // RoadPath reads the first and last point without a check, so an empty road has to stop here.
    // A road with a single point is accepted and drawn as a round dot.
    if (pts.empty()) Fail(file, where, "a road without points");
    lv.roads.push_back(std::move(pts));
  });
  group("TowerPos", [&](const json& s, P base, const std::string& where) { lv.spots.push_back(base + ReadPos(s, file, where)); });
  group("MARK_GROUP", [&](const json& m, P base, const std::string& where) { lv.marks.push_back(base + ReadPos(m, file, where)); });
  if (lv.roads.empty()) Fail(file, "ROADS", "a level needs at least one road");
  return lv;
}

// ---- looks ---------------------------------------------------------------------------------------

struct Look {
  // LookOf fills these fields by position, so their order matters: two swapped fields would still
  // compile and only show as wrong colours. A new field needs a value at the same place in every
  // list there.
  std::string ground1, ground2, patchLight, patchDark;
  std::string roadEdge, roadFill, roadLight, roadPebble;
  std::string padRim, padStone, padFill, padShadow;
  std::string outline;
};

// The game's ink outlines everything; grass, water and snow take the shared palette's tones.
const std::string kInk = "#3a2418";

// Maps a look's name to its colours. The ink goes in twice, as the road edge and as the outline of
// pads and decorations. GlassMap has no test of its own; it is the final return.
Look LookOf(const std::string& name) {
  if (name == "RedLand")
    return {"#e0905a", "#c96a3c", "#f0b07a", "#b0552e", kInk, "#ecc489", "#f6dcaa", "#c99a62",
            "#8a4a2a", "#c99c74", "#e2bf92", "#000000", kInk};
  if (name == "Autumn")
    return {"#e3c25c", "#c49a3a", "#f2d88a", "#a8782c", kInk, "#d9a86c", "#f0cd98", "#a8794a",
            "#7a4a28", "#c29a72", "#e6c796", "#000000", kInk};
  if (name == "Volcano")
    return {"#8a5a4a", "#5e3a30", "#a87a66", "#4a2c24", kInk, "#b8a492", "#d6c6b2", "#85725e",
            "#3f3438", "#8a7f86", "#aa9e96", "#000000", kInk};
  if (name == "SnowLand")
    return {"#f6f9fd", "#d9dce8", "#ffffff", "#c3c9db", kInk, "#c2b29e", "#dcd0bf", "#9c8c7a",
            "#6a7890", "#a9b4c4", "#d9dce8", "#000000", kInk};
  return {"#7fd04f", "#5cc531", "#a6ec62", "#4f9e35", kInk, "#e2b56c", "#f1d08e", "#b8955e",
          "#7a6a58", "#b3ab9c", "#d9c49a", "#000000", kInk};
}

// ---- drawing -------------------------------------------------------------------------------------

// The road's centre line with the corners rounded by a short quadratic curve. The curve cuts
// a corner by at most a third of the road's half width, so every point stays on the road.
std::string RoadPath(const std::vector<P>& world) {
  std::vector<P> p;
  for (P w : world) p.push_back(ToPx(w));
  std::string d = "M" + Num(p[0].x) + ' ' + Num(p[0].y);
  // A path that only moves draws no stroke. The tiny step gives the round line caps something to
  // sit on, which paints a full disc.
  if (p.size() == 1) return d + " l0.1 0";
  // Only inner points are corners. Writing i + 1 < size instead of i < size - 1 keeps the unsigned
  // arithmetic from wrapping.
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    P in = p[i] - p[i - 1], out = p[i + 1] - p[i];
    double li = gen::Len(in), lo = gen::Len(out);
    // The rounding starts 70 pixels from the corner, but never beyond the middle of either
    // segment, so the curves of two neighbouring corners cannot overlap. With segments of 100 and
    // 300 pixels, r is min(70, 50, 150) = 50.
    double r = std::min({kCorner * kPpu, li / 2, lo / 2});
    if (li <= 0 || lo <= 0) continue;
    // a lies r before the corner and b lies r after it. The path runs straight to a, then curves
    // to b with the corner itself as control point, so it leaves and rejoins the segments without
    // a kink.
    P a = p[i] - in * (r / li), b = p[i] + out * (r / lo);
    d += " L" + Num(a.x) + ' ' + Num(a.y) + " Q" + Num(p[i].x) + ' ' + Num(p[i].y) + ' ' + Num(b.x) + ' ' + Num(b.y);
  }
  d += " L" + Num(p.back().x) + ' ' + Num(p.back().y);
  return d;
}

// The shortest distance in world units from w to any road's centre line, taken along the straight
// segments, not the rounded curve.
double RoadDist(const Level& lv, P w) {
  double best = 1e9;
  for (auto& r : lv.roads) {
    // A single point has no segment, so the loop below would skip it and decorations could land on
    // its disc.
    if (r.size() == 1) best = std::min(best, gen::Len(w - r[0]));
    for (size_t i = 0; i + 1 < r.size(); ++i) best = std::min(best, gen::SegDist(w, r[i], r[i + 1]));
  }
  return best;
}

// Tells whether a circle of this radius in world units, centred on w, keeps away from roads, pads
// and marks. Every scattered item except the soft ground patches passes through here. For a radius
// of 0.45 the centre must be at least 0.85 + 0.2 + 0.45 = 1.5 from a road's centre line.
bool Clear(const Level& lv, P w, double radius) {
  if (RoadDist(lv, w) < kRoadHalfWidth + 0.2 + radius) return false;
  for (P s : lv.spots)
    if (gen::Len(w - s) < 0.95 + radius) return false;
  for (P m : lv.marks)
    if (gen::Len(w - m) < 0.8 + radius) return false;
  return true;
}

// One decoration chosen by Draw but not yet drawn. They are collected first because they have to
// be sorted by height before painting. The point w is the foot in world units, and tone, from 0 to
// 1, varies the colour so that neighbours do not look alike.
struct Deco {
  P w;
  int kind;
  double size;
  double tone;
};

// Draws one tree in the style of the look; each special look returns early and GlassMap is the
// code at the end. Heights are subtracted from c.y because pixel y grows downward. Parts are
// written from back to front, since later SVG elements cover earlier ones.
void Tree(std::ostringstream& o, const Look& lk, const std::string& look, P c, double s, double tone) {
  // c is the foot of the trunk in pixels; s the scale (1 = a tree about 1.3 units high)
  o << "<ellipse cx=\"" << Num(c.x + 6 * s) << "\" cy=\"" << Num(c.y) << "\" rx=\"" << Num(38 * s) << "\" ry=\"" << Num(12 * s)
    << "\" fill=\"#000\" opacity=\"0.22\"/>\n";
  if (look == "SnowLand") {
    std::string g1 = gen::Mix("#3f7a5e", "#2f6150", tone), g2 = gen::Mix("#4f8f6e", "#3b7360", tone);
    o << "<rect x=\"" << Num(c.x - 5 * s) << "\" y=\"" << Num(c.y - 22 * s) << "\" width=\"" << Num(10 * s) << "\" height=\""
      << Num(22 * s) << "\" fill=\"#6b4a32\" stroke=\"" << lk.outline << "\" stroke-width=\"" << Num(3 * s) << "\"/>\n";
    // Three tiers from the bottom up, each narrower and overlapping the one below. The lowest
    // starts 18 above the foot with half width 40; the top one starts at 78 with half width 22 and
    // peaks at 78 + 48 = 126, all times s.
    for (int k = 0; k < 3; ++k) {
      double y0 = c.y - (18 + 30 * k) * s, hw = (40 - 9 * k) * s, hh = 48 * s;
      o << "<path d=\"M" << Num(c.x - hw) << ' ' << Num(y0) << " L" << Num(c.x) << ' ' << Num(y0 - hh) << " L" << Num(c.x + hw)
        << ' ' << Num(y0) << " Z\" fill=\"" << (k % 2 ? g2 : g1) << "\" stroke=\"" << lk.outline << "\" stroke-width=\""
        << Num(4 * s) << "\" stroke-linejoin=\"round\"/>\n";
      // The snow cap's lower corners lie exactly on the tier's sloping sides: at 0.45 of the
      // height a triangle is still 0.55 of its half width wide. Change one of these numbers and
      // the other must follow, so that they add up to 1.
      o << "<path d=\"M" << Num(c.x - hw * 0.55) << ' ' << Num(y0 - hh * 0.45) << " L" << Num(c.x) << ' ' << Num(y0 - hh)
        << " L" << Num(c.x + hw * 0.55) << ' ' << Num(y0 - hh * 0.45) << " Q" << Num(c.x) << ' ' << Num(y0 - hh * 0.3) << ' '
        << Num(c.x - hw * 0.55) << ' ' << Num(y0 - hh * 0.45) << " Z\" fill=\"#ffffff\"/>\n";
    }
    return;
  }
  if (look == "Autumn") {
    // a round tree in its autumn colours
    static const char* crowns[][2] = {{"#e8732a", "#ffa62e"}, {"#c9482a", "#e8733a"}, {"#e0a020", "#ffd23a"}};
    // Multiplying by 2.99 and cutting off the fraction gives 0, 1 or 2 for a tone from 0 to 1. A
    // factor of 3 would give index 3 at a tone of exactly 1, past the end of the table.
    const auto& cr = crowns[static_cast<int>(tone * 2.99)];
    o << "<rect x=\"" << Num(c.x - 6 * s) << "\" y=\"" << Num(c.y - 34 * s) << "\" width=\"" << Num(12 * s) << "\" height=\""
      << Num(34 * s) << "\" rx=\"" << Num(4 * s) << "\" fill=\"#6e4426\" stroke=\"" << lk.outline << "\" stroke-width=\""
      << Num(3 * s) << "\"/>\n";
    o << "<circle cx=\"" << Num(c.x) << "\" cy=\"" << Num(c.y - 68 * s) << "\" r=\"" << Num(40 * s) << "\" fill=\"" << cr[0]
      << "\" stroke=\"" << lk.outline << "\" stroke-width=\"" << Num(4 * s) << "\"/>\n";
    o << "<circle cx=\"" << Num(c.x - 12 * s) << "\" cy=\"" << Num(c.y - 80 * s) << "\" r=\"" << Num(22 * s) << "\" fill=\"" << cr[1]
      << "\"/>\n";
    o << "<circle cx=\"" << Num(c.x - 18 * s) << "\" cy=\"" << Num(c.y - 88 * s) << "\" r=\"" << Num(8 * s)
      << "\" fill=\"#ffffff\" opacity=\"0.3\"/>\n";
    return;
  }
  if (look == "Volcano") {
    // a charred, leafless tree
    o << "<path d=\"M" << Num(c.x) << ' ' << Num(c.y) << " L" << Num(c.x + 2 * s) << ' ' << Num(c.y - 56 * s) << " M" << Num(c.x + 1 * s)
      << ' ' << Num(c.y - 30 * s) << " L" << Num(c.x - 20 * s) << ' ' << Num(c.y - 54 * s) << " M" << Num(c.x + 2 * s) << ' '
      << Num(c.y - 40 * s) << " L" << Num(c.x + 22 * s) << ' ' << Num(c.y - 62 * s) << " M" << Num(c.x - 12 * s) << ' '
      << Num(c.y - 44 * s) << " L" << Num(c.x - 14 * s) << ' ' << Num(c.y - 64 * s) << "\" stroke=\"" << lk.outline
      << "\" stroke-width=\"" << Num(10 * s) << "\" stroke-linecap=\"round\" fill=\"none\"/>\n";
    // The same branches again, 5 wide over the 10 wide ink, which leaves an ink border of 2.5 on
    // each side. Open strokes have no outline of their own, so it is made this way; both paths
    // must stay identical.
    o << "<path d=\"M" << Num(c.x) << ' ' << Num(c.y) << " L" << Num(c.x + 2 * s) << ' ' << Num(c.y - 56 * s) << " M" << Num(c.x + 1 * s)
      << ' ' << Num(c.y - 30 * s) << " L" << Num(c.x - 20 * s) << ' ' << Num(c.y - 54 * s) << " M" << Num(c.x + 2 * s) << ' '
      << Num(c.y - 40 * s) << " L" << Num(c.x + 22 * s) << ' ' << Num(c.y - 62 * s) << " M" << Num(c.x - 12 * s) << ' '
      << Num(c.y - 44 * s) << " L" << Num(c.x - 14 * s) << ' ' << Num(c.y - 64 * s) << "\" stroke=\"" << gen::Mix("#5a4640", "#4a3a36", tone)
      << "\" stroke-width=\"" << Num(5 * s) << "\" stroke-linecap=\"round\" fill=\"none\"/>\n";
    return;
  }
  if (look == "RedLand") {
    // a dry, flat-topped acacia
    o << "<path d=\"M" << Num(c.x - 4 * s) << ' ' << Num(c.y) << " L" << Num(c.x - 3 * s) << ' ' << Num(c.y - 50 * s) << " L"
      << Num(c.x - 22 * s) << ' ' << Num(c.y - 70 * s) << " M" << Num(c.x - 2 * s) << ' ' << Num(c.y - 44 * s) << " L"
      << Num(c.x + 20 * s) << ' ' << Num(c.y - 68 * s) << "\" stroke=\"#5b3520\" stroke-width=\"" << Num(8 * s)
      << "\" stroke-linecap=\"round\" fill=\"none\"/>\n";
    std::string g = gen::Mix("#7d8a3a", "#5f6b2a", tone);
    // The canopy reaches from 60 to 92 above the foot and is drawn after the branches, so it hides
    // their ends at 68 and 70.
    o << "<ellipse cx=\"" << Num(c.x) << "\" cy=\"" << Num(c.y - 76 * s) << "\" rx=\"" << Num(48 * s) << "\" ry=\"" << Num(16 * s)
      << "\" fill=\"" << g << "\" stroke=\"" << lk.outline << "\" stroke-width=\"" << Num(4 * s) << "\"/>\n";
    o << "<ellipse cx=\"" << Num(c.x - 8 * s) << "\" cy=\"" << Num(c.y - 81 * s) << "\" rx=\"" << Num(30 * s) << "\" ry=\"" << Num(7 * s)
      << "\" fill=\"" << gen::Mix(g, "#ffffff", 0.25) << "\"/>\n";
    return;
  }
  // The round green tree of GlassMap. Its crown, centred 68 above the foot with radius 40, is what
  // Draw's extra test for trees allows for.
  std::string g1 = gen::Mix("#3f9a28", "#2f8a1d", tone), g2 = gen::Mix("#5cc531", "#4fb52a", tone);
  o << "<rect x=\"" << Num(c.x - 6 * s) << "\" y=\"" << Num(c.y - 34 * s) << "\" width=\"" << Num(12 * s) << "\" height=\""
    << Num(34 * s) << "\" rx=\"" << Num(4 * s) << "\" fill=\"#7a5332\" stroke=\"" << lk.outline << "\" stroke-width=\""
    << Num(3 * s) << "\"/>\n";
  o << "<circle cx=\"" << Num(c.x) << "\" cy=\"" << Num(c.y - 68 * s) << "\" r=\"" << Num(40 * s) << "\" fill=\"" << g1
    << "\" stroke=\"" << lk.outline << "\" stroke-width=\"" << Num(4 * s) << "\"/>\n";
  o << "<circle cx=\"" << Num(c.x - 12 * s) << "\" cy=\"" << Num(c.y - 80 * s) << "\" r=\"" << Num(22 * s) << "\" fill=\"" << g2
    << "\"/>\n";
  o << "<circle cx=\"" << Num(c.x - 18 * s) << "\" cy=\"" << Num(c.y - 88 * s) << "\" r=\"" << Num(8 * s)
    << "\" fill=\"#ffffff\" opacity=\"0.25\"/>\n";
}

// The shape is the same for all looks and only the colours differ. The foot line is at c.y and the
// top 32 * s above it.
void Rock(std::ostringstream& o, const Look& lk, const std::string& look, P c, double s, double tone) {
  std::string f = look == "RedLand" ? gen::Mix("#a45a3a", "#8c4a30", tone)
                  : look == "Volcano" ? gen::Mix("#4e4650", "#3e3640", tone)
                  : look == "Autumn" ? gen::Mix("#a89a88", "#908270", tone)
                  : look == "SnowLand" ? gen::Mix("#a9b9c9", "#8fa3b8", tone)
                                       : gen::Mix("#a7a39a", "#8f8a80", tone);
  o << "<ellipse cx=\"" << Num(c.x) << "\" cy=\"" << Num(c.y) << "\" rx=\"" << Num(30 * s) << "\" ry=\"" << Num(9 * s)
    << "\" fill=\"#000\" opacity=\"0.22\"/>\n";
  o << "<path d=\"M" << Num(c.x - 28 * s) << ' ' << Num(c.y) << " L" << Num(c.x - 20 * s) << ' ' << Num(c.y - 22 * s) << " L"
    << Num(c.x - 2 * s) << ' ' << Num(c.y - 32 * s) << " L" << Num(c.x + 18 * s) << ' ' << Num(c.y - 24 * s) << " L"
    << Num(c.x + 28 * s) << ' ' << Num(c.y) << " Z\" fill=\"" << f << "\" stroke=\"" << lk.outline << "\" stroke-width=\""
    << Num(4 * s) << "\" stroke-linejoin=\"round\"/>\n";
  // A lighter facet on the upper left gives the stone volume. It is mixed from the rock's own
  // colour, except in SnowLand, where it is white like snow lying on top.
  o << "<path d=\"M" << Num(c.x - 16 * s) << ' ' << Num(c.y - 20 * s) << " L" << Num(c.x - 2 * s) << ' ' << Num(c.y - 28 * s)
    << " L" << Num(c.x + 6 * s) << ' ' << Num(c.y - 18 * s) << " Z\" fill=\"" << (look == "SnowLand" ? "#ffffff" : gen::Mix(f, "#ffffff", 0.3))
    << "\"/>\n";
}

// Fills the bush slot of the scatter, which is a lava pool in Volcano, a cactus in RedLand and a
// real bush elsewhere. All are drawn around the same foot point, so Draw needs no special case for
// them.
void Bush(std::ostringstream& o, const Look& lk, const std::string& look, P c, double s, double tone) {
  if (look == "Volcano") {
    // a pool of lava, glowing from the middle
    o << "<ellipse cx=\"" << Num(c.x) << "\" cy=\"" << Num(c.y - 8 * s) << "\" rx=\"" << Num(30 * s) << "\" ry=\"" << Num(13 * s)
      << "\" fill=\"#e8533a\" stroke=\"" << lk.outline << "\" stroke-width=\"" << Num(4 * s) << "\"/>\n";
    o << "<ellipse cx=\"" << Num(c.x - 3 * s) << "\" cy=\"" << Num(c.y - 10 * s) << "\" rx=\"" << Num(18 * s) << "\" ry=\""
      << Num(7 * s) << "\" fill=\"#ffa62e\"/>\n";
    o << "<ellipse cx=\"" << Num(c.x - 6 * s) << "\" cy=\"" << Num(c.y - 12 * s) << "\" rx=\"" << Num(7 * s) << "\" ry=\""
      << Num(3 * s) << "\" fill=\"#fff3a0\"/>\n";
    return;
  }
  if (look == "RedLand") {
    // a cactus
    std::string g = gen::Mix("#5f8a3c", "#4e7631", tone);
    o << "<ellipse cx=\"" << Num(c.x) << "\" cy=\"" << Num(c.y) << "\" rx=\"" << Num(18 * s) << "\" ry=\"" << Num(6 * s)
      << "\" fill=\"#000\" opacity=\"0.22\"/>\n";
    o << "<path d=\"M" << Num(c.x) << ' ' << Num(c.y) << " L" << Num(c.x) << ' ' << Num(c.y - 46 * s) << " M" << Num(c.x) << ' '
      << Num(c.y - 22 * s) << " L" << Num(c.x - 14 * s) << ' ' << Num(c.y - 22 * s) << " L" << Num(c.x - 14 * s) << ' '
      << Num(c.y - 34 * s) << " M" << Num(c.x) << ' ' << Num(c.y - 30 * s) << " L" << Num(c.x + 13 * s) << ' ' << Num(c.y - 30 * s)
      << " L" << Num(c.x + 13 * s) << ' ' << Num(c.y - 40 * s) << "\" stroke=\"" << lk.outline << "\" stroke-width=\"" << Num(14 * s)
      << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" fill=\"none\"/>\n";
    // The cactus body repeats the ink path with a narrower stroke, 9 over 14, leaving an ink
    // border of 2.5 on each side.
    o << "<path d=\"M" << Num(c.x) << ' ' << Num(c.y) << " L" << Num(c.x) << ' ' << Num(c.y - 46 * s) << " M" << Num(c.x) << ' '
      << Num(c.y - 22 * s) << " L" << Num(c.x - 14 * s) << ' ' << Num(c.y - 22 * s) << " L" << Num(c.x - 14 * s) << ' '
      << Num(c.y - 34 * s) << " M" << Num(c.x) << ' ' << Num(c.y - 30 * s) << " L" << Num(c.x + 13 * s) << ' ' << Num(c.y - 30 * s)
      << " L" << Num(c.x + 13 * s) << ' ' << Num(c.y - 40 * s) << "\" stroke=\"" << g << "\" stroke-width=\"" << Num(9 * s)
      << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" fill=\"none\"/>\n";
    return;
  }
  std::string g = look == "SnowLand" ? gen::Mix("#d9e6ef", "#c4d6e4", tone)
                  : look == "Autumn"  ? gen::Mix("#d0802c", "#b8642a", tone)
                                      : gen::Mix("#4fb52a", "#3f9a28", tone);
  o << "<ellipse cx=\"" << Num(c.x) << "\" cy=\"" << Num(c.y) << "\" rx=\"" << Num(28 * s) << "\" ry=\"" << Num(8 * s)
    << "\" fill=\"#000\" opacity=\"0.22\"/>\n";
  o << "<path d=\"M" << Num(c.x - 26 * s) << ' ' << Num(c.y) << " Q" << Num(c.x - 30 * s) << ' ' << Num(c.y - 22 * s) << ' '
    << Num(c.x - 12 * s) << ' ' << Num(c.y - 22 * s) << " Q" << Num(c.x - 4 * s) << ' ' << Num(c.y - 36 * s) << ' ' << Num(c.x + 10 * s)
    << ' ' << Num(c.y - 24 * s) << " Q" << Num(c.x + 30 * s) << ' ' << Num(c.y - 22 * s) << ' ' << Num(c.x + 26 * s) << ' ' << Num(c.y)
    << " Z\" fill=\"" << g << "\" stroke=\"" << lk.outline << "\" stroke-width=\"" << Num(4 * s) << "\" stroke-linejoin=\"round\"/>\n";
  // Three dots at -12, 0 and 12 across, the middle one raised by 8 and yellow, all scaled by s.
  // The snowy bush stays plain.
  if (look != "SnowLand")
    for (int k = 0; k < 3; ++k)
      o << "<circle cx=\"" << Num(c.x - 12 * s + 12 * k * s) << "\" cy=\"" << Num(c.y - 14 * s - (k == 1 ? 8 : 0) * s) << "\" r=\""
        << Num(3.2 * s) << "\" fill=\"" << (k == 1 ? "#f4e27a" : "#f28fa0") << "\"/>\n";
}

// Three short blades without ink outline or shadow, which is why no Look is passed in.
void Tuft(std::ostringstream& o, const std::string& look, P c, double s, double tone) {
  std::string g = look == "RedLand" ? gen::Mix("#a8693c", "#94582f", tone)
                  : look == "Autumn" ? gen::Mix("#b8902c", "#a07a22", tone)
                  : look == "Volcano" ? gen::Mix("#8a6a3a", "#74582e", tone)
                  : look == "SnowLand" ? gen::Mix("#c7d8e6", "#b6cadb", tone)
                                       : gen::Mix("#3f9a28", "#2f8a1d", tone);
  o << "<path d=\"M" << Num(c.x - 8 * s) << ' ' << Num(c.y) << " L" << Num(c.x - 10 * s) << ' ' << Num(c.y - 10 * s) << " M"
    << Num(c.x) << ' ' << Num(c.y) << " L" << Num(c.x) << ' ' << Num(c.y - 14 * s) << " M" << Num(c.x + 8 * s) << ' ' << Num(c.y)
    << " L" << Num(c.x + 11 * s) << ' ' << Num(c.y - 9 * s) << "\" stroke=\"" << g << "\" stroke-width=\"" << Num(3 * s)
    << "\" stroke-linecap=\"round\" fill=\"none\"/>\n";
}

// Unlike the decorations, a pad has no scale: its sizes are fixed pixel values, partly shared
// through build_spot_pad.h. The point c is the middle of the platform, not a foot.
void Pad(std::ostringstream& o, const Look& lk, const std::string& look, P c) {
  // a round stone platform seen a little from above, about 1.45 x 0.95 units: the build spot's
  // whole look (a spot draws nothing of its own, sold or never built on), where a tower stands
  using namespace build_spot_pad;
  o << "<ellipse cx=\"" << Num(c.x) << "\" cy=\"" << Num(c.y + kShadowDrop) << "\" rx=\"" << Num(kShadowRx) << "\" ry=\""
    << Num(kShadowRy) << "\" fill=\"#000\" opacity=\"0.22\"/>\n";
  o << "<ellipse cx=\"" << Num(c.x) << "\" cy=\"" << Num(c.y) << "\" rx=\"" << Num(kRimRx) << "\" ry=\"" << Num(kRimRy)
    << "\" fill=\"" << lk.padRim << "\" stroke=\"" << lk.outline << "\" stroke-width=\"" << Num(kRimStroke) << "\"/>\n";
  // Fourteen stones in steps of pi / 7 make one full turn. They sit on an ellipse of 61 x 38,
  // flattened like the pad itself. A stone is 13 wide to each side, so its inner edge at 61 - 13 =
  // 48 stays just outside the centre fill of radius 47.
  for (int k = 0; k < 14; ++k) {
    double a = k * 3.14159265358979 / 7;
    double x = c.x + 61 * std::cos(a), y = c.y + 38 * std::sin(a);
    o << "<ellipse cx=\"" << Num(x) << "\" cy=\"" << Num(y) << "\" rx=\"13\" ry=\"9\" fill=\"" << lk.padStone << "\" stroke=\""
      << lk.outline << "\" stroke-width=\"2.5\"/>\n";
  }
  o << "<ellipse cx=\"" << Num(c.x) << "\" cy=\"" << Num(c.y) << "\" rx=\"47\" ry=\"28\" fill=\"" << lk.padFill << "\"/>\n";
  o << "<ellipse cx=\"" << Num(c.x - 10) << "\" cy=\"" << Num(c.y - 8) << "\" rx=\"22\" ry=\"9\" fill=\"#ffffff\" opacity=\""
    << (look == "SnowLand" ? "0.7" : "0.35") << "\"/>\n";
}

// Builds the whole picture as text. The order of the output is the order of painting: ground,
// ground details, roads, pads, decorations, vignette. The same level and seed repeat the same
// picture, because all random values come from one generator in a fixed order.
std::string Draw(const Level& lv, int seed) {
  Look lk = LookOf(lv.look);
  gen::Svg svg(kW, kH);
  auto& d = svg.defs();
  d << "<radialGradient id=\"ground\" cx=\"0.5\" cy=\"0.45\" r=\"0.75\"><stop offset=\"0\" stop-color=\"" << lk.ground1
    << "\"/><stop offset=\"1\" stop-color=\"" << lk.ground2 << "\"/></radialGradient>\n";
  // Fully clear out to 70% of the gradient's radius, then darkening to 28% black, so only the rim
  // of the picture is shaded.
  d << "<radialGradient id=\"vignette\" cx=\"0.5\" cy=\"0.5\" r=\"0.72\"><stop offset=\"0.7\" stop-color=\"#000\" stop-opacity=\"0\"/>"
       "<stop offset=\"1\" stop-color=\"#000\" stop-opacity=\"0.28\"/></radialGradient>\n";
  auto& o = svg.body();
  o << "<rect width=\"" << kW << "\" height=\"" << kH << "\" fill=\"url(#ground)\"/>\n";

  // The level number spreads into well separated seeds: level 3 gives 3 * 7919 + 17 = 23774, and 0
  // still gives 17. Adding, removing or moving a draw from rng below changes everything that is
  // drawn at random after it.
  gen::Rng rng(static_cast<uint64_t>(seed) * 7919u + 17u);
  // soft patches of lighter and darker ground
  for (int i = 0; i < 26; ++i) {
    // The values are drawn in the order written, and ry depends on rx so that patches are always
    // wider than high, as ground seen at a slant. They need no Clear test because roads and pads
    // are painted over them.
    double x = rng.Uniform(0, kW), y = rng.Uniform(0, kH), rx = rng.Uniform(90, 260), ry = rx * rng.Uniform(0.35, 0.6);
    bool light = rng.Uniform(0, 1) < 0.5;
    o << "<ellipse cx=\"" << Num(x) << "\" cy=\"" << Num(y) << "\" rx=\"" << Num(rx) << "\" ry=\"" << Num(ry) << "\" fill=\""
      << (light ? lk.patchLight : lk.patchDark) << "\" opacity=\"" << Num(rng.Uniform(0.18, 0.35)) << "\"/>\n";
  }
  if (lv.look == "SnowLand")
    for (int i = 0; i < 4; ++i) {  // frozen ponds, only where they are clear of everything
      // Values in braces are evaluated from left to right, so x is drawn before y. As function
      // arguments their order would be left to the compiler, and the picture could differ between
      // builds.
      P w{rng.Uniform(-8.5, 8.5), rng.Uniform(-4.5, 4.5)};
      // A blocked place is skipped, not tried again, so a busy level may get fewer ponds or none.
      // The radius of 1.0 is 100 pixels and covers the pond's half width of 95.
      if (!Clear(lv, w, 1.0)) continue;
      P c = ToPx(w);
      o << "<ellipse cx=\"" << Num(c.x) << "\" cy=\"" << Num(c.y) << "\" rx=\"95\" ry=\"42\" fill=\"#8fd4ff\" stroke=\"" << lk.roadEdge
        << "\" stroke-width=\"3\"/>\n<path d=\"M" << Num(c.x - 50) << ' ' << Num(c.y - 10) << " l40 -14 M" << Num(c.x + 8) << ' '
        << Num(c.y + 12) << " l36 -12\" stroke=\"#ffffff\" stroke-width=\"5\" stroke-linecap=\"round\"/>\n";
    }
  if (lv.look == "RedLand")
    for (int i = 0; i < 10; ++i) {  // cracks in the dry earth
      P w{rng.Uniform(-9, 9), rng.Uniform(-5, 5)};
      // The crack reaches at most 40 pixels sideways from its middle, inside the 50 pixels tested
      // here.
      if (!Clear(lv, w, 0.5)) continue;
      P c = ToPx(w);
      o << "<path d=\"M" << Num(c.x - 40) << ' ' << Num(c.y) << " l18 -6 l14 8 l20 -10 m-20 10 l6 14\" stroke=\"" << lk.patchDark
        << "\" stroke-width=\"3\" fill=\"none\" stroke-linecap=\"round\" opacity=\"0.8\"/>\n";
    }

  if (lv.look == "Autumn")
    for (int i = 0; i < 60; ++i) {  // fallen leaves
      P w{rng.Uniform(-9.5, 9.5), rng.Uniform(-5.2, 5.2)};
      if (!Clear(lv, w, 0.15)) continue;
      P c = ToPx(w);
      static const char* leaf[] = {"#e8532a", "#ffa62e", "#c0650f", "#ffd23a"};
      // The rotation is given the leaf's own start point as its centre. Without it SVG would turn
      // the leaf around the picture's top left corner and throw it far from the tested place.
      o << "<path d=\"M" << Num(c.x) << ' ' << Num(c.y) << " q8 -9 16 0 q-8 9 -16 0 z\" fill=\"" << leaf[rng.Int(0, 4)]
        << "\" opacity=\"0.85\" transform=\"rotate(" << rng.Int(-40, 40) << ' ' << Num(c.x) << ' ' << Num(c.y) << ")\"/>\n";
    }
  if (lv.look == "Volcano")
    for (int i = 0; i < 12; ++i) {  // glowing cracks in the rock
      P w{rng.Uniform(-9, 9), rng.Uniform(-5, 5)};
      if (!Clear(lv, w, 0.5)) continue;
      P c = ToPx(w);
      // One crack stroked twice, dark at 7 pixels and then bright at 3, so the glow has a dark
      // border of 2 pixels on each side.
      o << "<path d=\"M" << Num(c.x - 40) << ' ' << Num(c.y) << " l18 -6 l14 8 l20 -10 m-20 10 l6 14\" stroke=\"#3a2418\""
        << " stroke-width=\"7\" fill=\"none\" stroke-linecap=\"round\"/>\n<path d=\"M" << Num(c.x - 40) << ' ' << Num(c.y)
        << " l18 -6 l14 8 l20 -10 m-20 10 l6 14\" stroke=\"#ffa62e\" stroke-width=\"3\" fill=\"none\" stroke-linecap=\"round\"/>\n";
    }

  // roads: the ink edge, the fill, and a lighter middle (light from above)
  for (auto& r : lv.roads)
    o << "<path d=\"" << RoadPath(r) << "\" fill=\"none\" stroke=\"" << lk.roadEdge << "\" stroke-width=\""
      << Num(2 * kRoadHalfWidth * kPpu + 12) << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
  // Each layer is drawn for all roads before the next one starts. Where two roads cross or join,
  // the fill of one then covers the ink edge of the other; drawn road by road, an edge would cut
  // across the junction. The edge is 182 wide and the fill 170, which leaves 6 pixels of ink on
  // each side.
  for (auto& r : lv.roads)
    o << "<path d=\"" << RoadPath(r) << "\" fill=\"none\" stroke=\"" << lk.roadFill << "\" stroke-width=\""
      << Num(2 * kRoadHalfWidth * kPpu) << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
  for (auto& r : lv.roads)
    o << "<path d=\"" << RoadPath(r) << "\" fill=\"none\" stroke=\"" << lk.roadLight << "\" stroke-width=\""
      << Num(kRoadHalfWidth * kPpu) << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" opacity=\"0.55\"/>\n";
  // Pads come after the roads so that no road covers one, and before the decorations, which Clear
  // keeps away from them.
  for (P s : lv.spots) Pad(o, lk, lv.look, ToPx(s));

  // decorations, back to front (higher on the screen first)
  std::vector<Deco> decos;
  // Places are picked at random and rejected when they do not fit. It stops at 70 decorations, or
  // after 700 tries, so a level with little free ground ends with fewer instead of looping
  // forever.
  for (int i = 0; i < 700 && decos.size() < 70; ++i) {
    P w{rng.Uniform(-9.8, 9.8), rng.Uniform(-5.2, 5.6)};
    int kind = rng.Int(0, 10);  // 0-3 trees, 4-5 rocks, 6-7 bushes, 8-9 tufts
    double size = kind < 4 ? rng.Uniform(0.8, 1.15) : rng.Uniform(0.7, 1.1);
    // The radius in world units to keep free around the foot. It covers a tree's base but not its
    // crown, which is tested separately below.
    double reach = kind < 4 ? 0.45 * size : 0.3 * size;
    // trees stand only where their crown does not hide a road or a pad above them
    if (!Clear(lv, w, reach)) continue;
    // The second test is around the crown: its centre is about 0.7 units above the foot and its
    // radius about 0.4 at size 1, matching the 68 and 40 pixels in Tree. World y grows upward, so
    // the offset is added.
    if (kind < 4 && !Clear(lv, w + P{0, 0.7 * size}, 0.4 * size)) continue;
    bool crowded = false;
    // The spacing grows with both sizes: two decorations of size 1 must stand at least 0.55 * 2 =
    // 1.1 units apart.
    for (auto& e : decos) crowded = crowded || gen::Len(e.w - w) < 0.55 * (size + e.size);
    if (crowded) continue;
    decos.push_back({w, kind, size, rng.Uniform(0, 1)});
  }
  // Extra tufts fill the remaining ground. They skip the crowding test, so they may stand close to
  // each other or at the foot of a tree, and they do not count towards the 70 above.
  for (int i = 0; i < 160; ++i) {
    P w{rng.Uniform(-9.8, 9.8), rng.Uniform(-5.4, 5.4)};
    if (Clear(lv, w, 0.1)) decos.push_back({w, 9, rng.Uniform(0.8, 1.3), rng.Uniform(0, 1)});
  }
  // A larger world y is higher on the screen and is painted first, so nearer items overlap those
  // behind them. The stable sort keeps items of equal height in the order they were added, so ties
  // do not depend on the library's sort.
  std::stable_sort(decos.begin(), decos.end(), [](const Deco& a, const Deco& b) { return a.w.y > b.w.y; });
  // The ranges of kind must match those used when the kind was drawn above, since size and
  // clearance were already chosen by them.
  for (auto& e : decos) {
    P c = ToPx(e.w);
    if (e.kind < 4) Tree(o, lk, lv.look, c, e.size, e.tone);
    else if (e.kind < 6) Rock(o, lk, lv.look, c, e.size, e.tone);
    else if (e.kind < 8) Bush(o, lk, lv.look, c, e.size, e.tone);
    else Tuft(o, lv.look, c, e.size, e.tone);
  }
  // Drawn last so that the shading lies over roads, pads and decorations alike.
  o << "<rect width=\"" << kW << "\" height=\"" << kH << "\" fill=\"url(#vignette)\"/>\n";
  return svg.Text();
}

// Takes the text between the last underscore and the last dot, so LEVEL_12.json gives 12. Without
// such a part, or when it does not start as a number, the result is 0, which is still a usable
// seed.
int LevelNumber(const std::string& file) {
  size_t u = file.rfind('_'), dot = file.rfind('.');
  if (u == std::string::npos || dot == std::string::npos || dot <= u + 1) return 0;
  try {
    // std::stoi throws when there is no number or it does not fit an int; both cases fall back to
    // 0.
    return std::stoi(file.substr(u + 1, dot - u - 1));
  } catch (...) {
    return 0;
  }
}

}  // namespace

// Returns 2 for wrong usage and 1 when the picture cannot be written; a bad template also ends
// with 1, through Fail.
int main(int argc, char** argv) {
  std::string in, out;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A -o in last place has no value and falls through to the other branches, where it ends in
    // the usage message.
    if (a == "-o" && i + 1 < argc) out = argv[++i];
    else if (in.empty()) in = a;
    else {
      std::cerr << "usage: mapgen LEVEL.json -o MAP.svg\n";
      return 2;
    }
  }
  if (in.empty() || out.empty()) {
    std::cerr << "usage: mapgen LEVEL.json -o MAP.svg\n";
    return 2;
  }
  Level lv = Read(in);
  lv.number = LevelNumber(in);
  std::string text = Draw(lv, lv.number);
  // The text goes to a neighbouring file first and is renamed at the end, so a failed write does
  // not damage an existing picture. Being in the same directory keeps the rename within one file
  // system.
  std::string tmp = out + ".tmp";
  {
    // The inner block closes the stream before the rename, so buffered text is handed over first.
    // Binary mode stops line ends from being translated, which keeps the bytes the same on every
    // platform.
    std::ofstream f(tmp, std::ios::binary);
    if (!(f << text)) {
      std::cerr << "mapgen: cannot write " << tmp << "\n";
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), out.c_str()) != 0) {
    std::cerr << "mapgen: cannot replace " << out << "\n";
    return 1;
  }
  return 0;
}

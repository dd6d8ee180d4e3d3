// enemygen: draws every enemy kind's walk and attack frames as SVG, from a few parametrised
// family drawings (a humanoid, a four-legged beast, a spider, a beetle, a snail, a wooden
// flyer, an airship) that each kind dresses in its own palette, head, build and weapon.
//
//   enemygen --kinds FILE --out DIR   writes DIR/<kind>/walk_0.svg ... walk_3.svg, attack_0.svg ...
//                                     attack_3.svg and the hit-point bar, DIR/HpBar/{back,fill}.svg
//   enemygen --kinds FILE --list      prints the kinds, one a line
//
// FILE is assets/Enemies/kinds.json: each kind's art recipe (family, head, weapon, palette, build,
// marks) over the defaults of Kind below; a kind is drawn as a boss when its numbers say bIsBoss.
//
// Frames are square: 160 pixels for a common kind, 320 for a boss (drawn twice as large, with
// a glowing ring at its feet). The feet stand at 10% above the bottom edge and the kind faces
// right; the game mirrors the body to walk left. Drawn in the game's flat style: a warm dark
// outline, light from the top left, a soft shadow on the ground.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/svg/svg.h"

using gen::Num;
using gen::P;

namespace {

constexpr double kPi = 3.14159265358979323846;
const std::string kOutline = "#3a2418";
constexpr int kFrames = 4;

double Rad(double deg) { return deg * kPi / 180; }
P Polar(P from, double lenth, double degFromDown) {
  // angle measured from straight down, positive toward the front (right)
  double a = Rad(degFromDown);
  return {from.x + lenth * std::sin(a), from.y + lenth * std::cos(a)};
}

// ---- the painter: shapes with the outline drawn under the fill ----------------------------------

class Pen {
 public:
  std::ostringstream o, defs;
  double line = 4;  // the ink outline, in design units (4 px on a common kind, 5 px on a boss)
  // A fill lit from above: the base colour with a lighter top, as every shape in the game has.
  std::string Lit(const std::string& base) {
    std::string id = "l" + std::to_string(grads_++);
    defs << "<linearGradient id=\"" << id << "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\""
         << gen::Mix(base, "#ffffff", 0.35) << "\"/><stop offset=\"0.6\" stop-color=\"" << base << "\"/><stop offset=\"1\" stop-color=\""
         << gen::Mix(base, "#000000", 0.18) << "\"/></linearGradient>\n";
    return "url(#" + id + ")";
  }
  void Limb(P a, P b, double w, const std::string& fill) {
    o << "<path d=\"M" << Num(a.x) << ' ' << Num(a.y) << " L" << Num(b.x) << ' ' << Num(b.y) << "\" stroke=\"" << kOutline
      << "\" stroke-width=\"" << Num(w + 2 * line) << "\" stroke-linecap=\"round\"/>\n";
    o << "<path d=\"M" << Num(a.x) << ' ' << Num(a.y) << " L" << Num(b.x) << ' ' << Num(b.y) << "\" stroke=\"" << fill
      << "\" stroke-width=\"" << Num(w) << "\" stroke-linecap=\"round\"/>\n";
  }
  void Limb3(P a, P b, P c, double w, const std::string& fill) {
    std::string d = "M" + Num(a.x) + ' ' + Num(a.y) + " L" + Num(b.x) + ' ' + Num(b.y) + " L" + Num(c.x) + ' ' + Num(c.y);
    o << "<path d=\"" << d << "\" fill=\"none\" stroke=\"" << kOutline << "\" stroke-width=\"" << Num(w + 2 * line)
      << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    o << "<path d=\"" << d << "\" fill=\"none\" stroke=\"" << fill << "\" stroke-width=\"" << Num(w)
      << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
  }
  void Ellipse(P c, double rx, double ry, const std::string& fill, double rot = 0, bool outline = true) {
    o << "<ellipse cx=\"" << Num(c.x) << "\" cy=\"" << Num(c.y) << "\" rx=\"" << Num(rx) << "\" ry=\"" << Num(ry) << "\" fill=\""
      << fill << "\"";
    if (outline) o << " stroke=\"" << kOutline << "\" stroke-width=\"" << Num(line) << "\"";
    if (rot != 0) o << " transform=\"rotate(" << Num(rot) << ' ' << Num(c.x) << ' ' << Num(c.y) << ")\"";
    o << "/>\n";
  }
  void Circle(P c, double r, const std::string& fill, bool outline = true) { Ellipse(c, r, r, fill, 0, outline); }
  void Shape(const std::string& d, const std::string& fill, bool outline = true, double opacity = 1) {
    o << "<path d=\"" << d << "\" fill=\"" << fill << "\"";
    if (outline) o << " stroke=\"" << kOutline << "\" stroke-width=\"" << Num(line) << "\" stroke-linejoin=\"round\"";
    if (opacity < 1) o << " opacity=\"" << Num(opacity) << "\"";
    o << "/>\n";
  }
  void Poly(const std::vector<P>& pts, const std::string& fill, bool outline = true) { Shape(gen::Poly(pts, true), fill, outline); }
  void Shine(P c, double rx, double ry, double opacity = 0.45) {
    o << "<ellipse cx=\"" << Num(c.x) << "\" cy=\"" << Num(c.y) << "\" rx=\"" << Num(rx) << "\" ry=\"" << Num(ry)
      << "\" fill=\"#ffffff\" opacity=\"" << Num(opacity) << "\"/>\n";
  }
  void Shadow(double rx, double ry = 0) {
    o << "<ellipse cx=\"0\" cy=\"0\" rx=\"" << Num(rx) << "\" ry=\"" << Num(ry > 0 ? ry : rx * 0.28)
      << "\" fill=\"#000\" opacity=\"0.22\"/>\n";
  }
  void Eye(P c, double r, const std::string& iris = "#2a1a10") {
    Circle(c, r, "#ffffff");
    Circle({c.x + r * 0.3, c.y}, r * 0.55, iris, false);
  }
  void Group(const std::string& transform, const std::function<void()>& inner) {
    o << "<g transform=\"" << transform << "\">\n";
    inner();
    o << "</g>\n";
  }

 private:
  int grads_ = 0;
};

// ---- kinds ---------------------------------------------------------------------------------------

enum class Family { Humanoid, Beast, Spider, Bug, Snail, Flyer, Airship, Ape };
enum class Head { Human, Goblin, Skull, Zombie, Wolf, Bull, Ape };
enum class Weapon { None, Knife, Sword, WoodSword, Axe, BigAxe, Mace, WoodMace, Club };
enum class Beast { Wolf, HornWolf, Bull, Bear };

struct Kind {
  std::string name;
  Family family = Family::Humanoid;
  bool boss = false;
  // palette
  std::string skin = "#f2c08e", cloth = "#7a5a3a", cloth2 = "#5a4030", trim = "#c8a060", hair = "#4a3020", metal = "#c9d1d8";
  // humanoid options
  Head head = Head::Human;
  Weapon weapon = Weapon::None;
  double width = 1, height = 1;  // build
  bool hood = false, helmet = false, mask = false, beard = false, armour = false, longHair = false, shield = false;
  // beast options
  Beast beast = Beast::Wolf;
};

// ---- the recipes: read from the kinds file ------------------------------------------------------

// A fault in the kinds file, named by the file and the JSON path of the field.
struct RecipeFault {
  std::string message;
};

template <class E>
E Choice(const nlohmann::json& v, const std::string& path, const std::map<std::string, E>& names) {
  if (v.is_string())
    if (auto it = names.find(v.get<std::string>()); it != names.end()) return it->second;
  std::string all;
  for (auto& [n, e] : names) all += (all.empty() ? "" : ", ") + n;
  throw RecipeFault{path + ": expected one of " + all + ", found " + v.dump()};
}

std::string Colour(const nlohmann::json& v, const std::string& path) {
  bool ok = v.is_string() && v.get<std::string>().size() == 7 && v.get<std::string>()[0] == '#' &&
            v.get<std::string>().find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!ok) throw RecipeFault{path + ": expected a colour #rrggbb, found " + v.dump()};
  return v.get<std::string>();
}

double Build(const nlohmann::json& v, const std::string& path) {
  if (!v.is_number() || v.get<double>() <= 0 || v.get<double>() > 3)
    throw RecipeFault{path + ": expected a build above 0 and at most 3, found " + v.dump()};
  return v.get<double>();
}

bool Mark(const nlohmann::json& v, const std::string& path) {
  if (!v.is_boolean()) throw RecipeFault{path + ": expected true or false, found " + v.dump()};
  return v.get<bool>();
}

// One kind's drawing: its art recipe over the defaults of Kind, a boss when its table numbers say so.
Kind ReadKind(const nlohmann::json& k, const std::string& path) {
  static const std::map<std::string, Family> families = {
      {"humanoid", Family::Humanoid}, {"beast", Family::Beast}, {"spider", Family::Spider}, {"bug", Family::Bug},
      {"snail", Family::Snail},       {"flyer", Family::Flyer}, {"airship", Family::Airship}, {"ape", Family::Ape}};
  static const std::map<std::string, Head> heads = {{"human", Head::Human}, {"goblin", Head::Goblin},
                                                    {"skull", Head::Skull}, {"zombie", Head::Zombie},
                                                    {"wolf", Head::Wolf},   {"bull", Head::Bull},
                                                    {"ape", Head::Ape}};
  static const std::map<std::string, Weapon> weapons = {
      {"none", Weapon::None},  {"knife", Weapon::Knife},   {"sword", Weapon::Sword}, {"wood_sword", Weapon::WoodSword},
      {"axe", Weapon::Axe},    {"big_axe", Weapon::BigAxe}, {"mace", Weapon::Mace},  {"wood_mace", Weapon::WoodMace},
      {"club", Weapon::Club}};
  static const std::map<std::string, Beast> beasts = {
      {"wolf", Beast::Wolf}, {"horn_wolf", Beast::HornWolf}, {"bull", Beast::Bull}, {"bear", Beast::Bear}};
  if (!k.is_object() || !k.contains("name") || !k["name"].is_string())
    throw RecipeFault{path + ".name: expected the kind's name"};
  Kind out;
  out.name = k["name"].get<std::string>();
  const auto numbers = k.find("numbers");
  if (numbers == k.end() || !numbers->is_object() || !numbers->contains("bIsBoss"))
    throw RecipeFault{path + ".numbers.bIsBoss: missing"};
  out.boss = Mark((*numbers)["bIsBoss"], path + ".numbers.bIsBoss");
  const auto art = k.find("art");
  if (art == k.end() || !art->is_object()) throw RecipeFault{path + ".art: expected the kind's art recipe"};
  const std::map<std::string, std::string*> colours = {{"skin", &out.skin},   {"cloth", &out.cloth},
                                                       {"cloth2", &out.cloth2}, {"trim", &out.trim},
                                                       {"hair", &out.hair},   {"metal", &out.metal}};
  const std::map<std::string, bool*> marks = {{"hood", &out.hood},     {"helmet", &out.helmet}, {"mask", &out.mask},
                                              {"beard", &out.beard},   {"armour", &out.armour},
                                              {"longHair", &out.longHair}, {"shield", &out.shield}};
  for (auto& [key, v] : art->items()) {
    std::string at = path + ".art." + key;
    if (key == "family") out.family = Choice(v, at, families);
    else if (key == "head") out.head = Choice(v, at, heads);
    else if (key == "weapon") out.weapon = Choice(v, at, weapons);
    else if (key == "beast") out.beast = Choice(v, at, beasts);
    else if (key == "width") out.width = Build(v, at);
    else if (key == "height") out.height = Build(v, at);
    else if (auto c = colours.find(key); c != colours.end()) *c->second = Colour(v, at);
    else if (auto m = marks.find(key); m != marks.end()) *m->second = Mark(v, at);
    else throw RecipeFault{at + ": not a part of an art recipe"};
  }
  return out;
}

std::vector<Kind> ReadKinds(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw RecipeFault{"cannot be read"};
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) throw RecipeFault{"not JSON"};
  if (!doc.is_object() || !doc.contains("kinds") || !doc["kinds"].is_array())
    throw RecipeFault{"$.kinds: expected the list of kinds"};
  std::vector<Kind> v;
  for (size_t i = 0; i < doc["kinds"].size(); ++i) v.push_back(ReadKind(doc["kinds"][i], "$.kinds[" + std::to_string(i) + "]"));
  return v;
}

// ---- pose ----------------------------------------------------------------------------------------

struct Pose {
  bool attack = false;
  int frame = 0;
  double Swing() const { return std::sin(frame * 2 * kPi / kFrames); }     // -1..1
  double Bob() const { return std::fabs(std::cos(frame * 2 * kPi / kFrames)); }  // 0..1
  // the weapon arm's angle from straight down (degrees, toward the front): wind up, strike
  double ArmAngle() const {
    static const double strike[kFrames] = {150, 200, 70, 40};
    return attack ? strike[frame] : 30 + 22 * Swing();
  }
};

// ---- weapons -------------------------------------------------------------------------------------

void DrawWeapon(Pen& p, const Kind& k, P hand, double armDeg) {
  // the weapon points along the forearm, turned a quarter up: a held blade points forward-up
  double a = armDeg + 95;
  auto along = [&](double d) { return Polar(hand, d, a); };
  switch (k.weapon) {
    case Weapon::None: return;
    case Weapon::Knife:
      p.Limb(hand, along(8), 5, "#6a4a2a");
      p.Shape(gen::Poly({along(6) + P{-3, 0}, along(24), along(6) + P{3, 0}}, true), k.metal);
      return;
    case Weapon::Sword:
    case Weapon::WoodSword: {
      std::string blade = k.weapon == Weapon::Sword ? k.metal : "#c89a5a";
      p.Limb(along(-6), along(8), 5, "#6a4a2a");
      P g1 = Polar(along(8), 9, a + 90), g2 = Polar(along(8), 9, a - 90);
      p.Limb(g1, g2, 5, k.weapon == Weapon::Sword ? "#d9b040" : "#8a5a30");
      p.Limb(along(10), along(52), 8, blade);
      if (k.weapon == Weapon::Sword) p.Limb(along(14), along(46), 2, "#ffffff");
      return;
    }
    case Weapon::Axe:
    case Weapon::BigAxe: {
      double len = k.weapon == Weapon::BigAxe ? 62 : 40, head = k.weapon == Weapon::BigAxe ? 1.5 : 1;
      p.Limb(along(-8), along(len), 6, "#8a5a30");
      P top = along(len - 6);
      P b1 = Polar(top, 20 * head, a + 90), b2 = Polar(along(len - 24 * head), 22 * head, a + 80);
      p.Shape("M" + Num(top.x) + ' ' + Num(top.y) + " Q" + Num(b1.x) + ' ' + Num(b1.y) + ' ' + Num(b2.x) + ' ' + Num(b2.y) + " L" +
                  Num(along(len - 16 * head).x) + ' ' + Num(along(len - 16 * head).y) + " Z",
              k.metal);
      return;
    }
    case Weapon::Mace:
      p.Limb(along(-6), along(34), 6, "#6a4a2a");
      for (int s = 0; s < 6; ++s) p.Limb(along(40), Polar(along(40), 13, s * 60.0), 4, "#6e747a");
      p.Circle(along(40), 10, k.metal);
      return;
    case Weapon::WoodMace:
    case Weapon::Club:
      p.Limb(along(-6), along(20), 7, "#8a5a30");
      p.Limb(along(18), along(40), k.weapon == Weapon::Club ? 14 : 16, "#a8723e");
      if (k.weapon == Weapon::WoodMace)
        for (int s = 0; s < 3; ++s) p.Circle(along(24 + 7 * s), 2.2, "#e8d8b0", false);
      return;
  }
}

// ---- families ------------------------------------------------------------------------------------

void DrawHead(Pen& p, const Kind& k, P c, bool attack) {
  double r = 16;
  switch (k.head) {
    case Head::Wolf: {
      p.Poly({c + P{-12, -8}, c + P{-8, -30}, c + P{2, -12}}, k.skin);  // ear
      p.Circle(c, r, k.skin);
      P snout = c + P{14, 4};
      p.Ellipse(snout, 13, 8, k.skin);
      p.Circle(snout + P{12, -2}, 3.5, "#2a1a10", false);
      if (attack) p.Poly({snout + P{-6, 6}, snout + P{10, 6}, snout + P{2, 12}}, "#ffffff");
      p.Eye(c + P{5, -6}, 4.5, "#c0302a");
      p.Poly({c + P{2, -10}, c + P{4, -30}, c + P{12, -12}}, k.hair);  // front ear
      return;
    }
    case Head::Bull: {
      p.Limb3(c + P{-6, -10}, c + P{-22, -22}, c + P{-14, -40}, 7, "#efe2c2");
      p.Limb3(c + P{8, -10}, c + P{24, -20}, c + P{22, -38}, 7, "#efe2c2");
      p.Circle(c, r + 2, k.skin);
      p.Ellipse(c + P{12, 8}, 12, 9, gen::Mix(k.skin, "#f0c0a0", 0.5));
      p.Circle(c + P{16, 8}, 2.5, "#2a1a10", false);
      p.Circle(c + P{24, 12}, 4, "none");
      p.Eye(c + P{5, -5}, 4.5, "#d02a1a");
      return;
    }
    case Head::Ape: {
      p.Circle(c, r + 4, k.cloth);
      p.Ellipse(c + P{6, 4}, 13, 11, k.skin);
      p.Ellipse(c + P{8, -5}, 12, 4, k.cloth2, 0, false);
      p.Eye(c + P{10, -2}, 3.5, "#d02a1a");
      p.Limb(c + P{8, 10}, c + P{18, 10}, 2, "#2a1a10");
      return;
    }
    case Head::Skull:
      p.Circle(c, r, k.skin);
      p.Ellipse(c + P{8, 10}, 9, 6, k.skin);
      p.Circle(c + P{6, -3}, 5, "#2a1a10", false);
      p.Circle(c + P{6, -3}, 1.8, "#ff5a3a", false);
      for (int t = 0; t < 3; ++t) p.Limb(c + P{4.0 + 4 * t, 12}, c + P{4.0 + 4 * t, 16}, 1.5, "#2a1a10");
      break;
    case Head::Goblin:
      p.Poly({c + P{-6, -6}, c + P{-26, -16}, c + P{-8, 6}}, k.skin);
      p.Circle(c, r, k.skin);
      p.Ellipse(c + P{15, 2}, 6, 5, gen::Mix(k.skin, "#000000", 0.1));
      p.Eye(c + P{6, -4}, 5, "#d0a01a");
      p.Limb(c + P{2, 9}, c + P{12, 9}, 2, "#2a1a10");
      break;
    case Head::Zombie:
      p.Circle(c, r, k.skin);
      p.Limb(c + P{-10, -8}, c + P{-2, -16}, 2, "#5a3a3a");
      p.Eye(c + P{7, -3}, 5, "#b0d06a");
      p.Circle(c + P{-2, -2}, 3, "#4a5a3a", false);
      p.Limb(c + P{2, 9}, c + P{13, 7}, 2.5, "#3a2a2a");
      p.Shape("M" + Num(c.x - 14) + ' ' + Num(c.y - 8) + " Q" + Num(c.x) + ' ' + Num(c.y - 24) + ' ' + Num(c.x + 14) + ' ' +
                  Num(c.y - 10) + " L" + Num(c.x + 4) + ' ' + Num(c.y - 12) + " Z",
              k.hair);
      break;
    case Head::Human:
      if (k.longHair) p.Shape("M" + Num(c.x - 16) + ' ' + Num(c.y - 6) + " Q" + Num(c.x - 26) + ' ' + Num(c.y + 24) + ' ' +
                                  Num(c.x - 8) + ' ' + Num(c.y + 28) + " L" + Num(c.x + 2) + ' ' + Num(c.y + 4) + " Z",
                              k.hair);
      p.Circle(c, r, p.Lit(k.skin));
      p.Eye(c + P{7, -3}, 4.2);
      p.Ellipse(c + P{15, 2}, 3.5, 4, gen::Mix(k.skin, "#c0705a", 0.3));
      if (k.beard) p.Shape("M" + Num(c.x - 6) + ' ' + Num(c.y + 4) + " Q" + Num(c.x + 6) + ' ' + Num(c.y + 26) + ' ' +
                               Num(c.x + 16) + ' ' + Num(c.y + 6) + " Z",
                           k.hair);
      else p.Limb(c + P{6, 9}, c + P{12, 8}, 2, "#7a3a2a");
      if (!k.hood && !k.helmet)
        p.Shape("M" + Num(c.x - 16) + ' ' + Num(c.y - 2) + " Q" + Num(c.x - 14) + ' ' + Num(c.y - 22) + ' ' + Num(c.x + 4) + ' ' +
                    Num(c.y - 18) + " Q" + Num(c.x + 16) + ' ' + Num(c.y - 16) + ' ' + Num(c.x + 14) + ' ' + Num(c.y - 8) + " Q" +
                    Num(c.x) + ' ' + Num(c.y - 12) + ' ' + Num(c.x - 8) + ' ' + Num(c.y + 2) + " Z",
                k.hair);
      break;
  }
  if (k.hood)
    p.Shape("M" + Num(c.x - 19) + ' ' + Num(c.y + 8) + " Q" + Num(c.x - 22) + ' ' + Num(c.y - 22) + ' ' + Num(c.x + 2) + ' ' +
                Num(c.y - 20) + " Q" + Num(c.x + 20) + ' ' + Num(c.y - 18) + ' ' + Num(c.x + 18) + ' ' + Num(c.y - 8) + " L" +
                Num(c.x + 2) + ' ' + Num(c.y - 10) + " Q" + Num(c.x - 6) + ' ' + Num(c.y) + ' ' + Num(c.x - 8) + ' ' + Num(c.y + 10) + " Z",
            k.trim);
  if (k.mask) p.Shape("M" + Num(c.x + 1) + ' ' + Num(c.y + 2) + " L" + Num(c.x + 18) + ' ' + Num(c.y + 1) + " L" + Num(c.x + 15) + ' ' +
                          Num(c.y + 13) + " L" + Num(c.x + 2) + ' ' + Num(c.y + 13) + " Z",
                      k.head == Head::Human ? gen::Mix(k.trim, "#000000", 0.2) : k.cloth2);
  if (k.helmet) {
    p.Shape("M" + Num(c.x - 18) + ' ' + Num(c.y - 1) + " Q" + Num(c.x - 18) + ' ' + Num(c.y - 22) + ' ' + Num(c.x) + ' ' + Num(c.y - 22) +
                " Q" + Num(c.x + 18) + ' ' + Num(c.y - 22) + ' ' + Num(c.x + 18) + ' ' + Num(c.y - 4) + " L" + Num(c.x + 6) + ' ' +
                Num(c.y - 6) + " L" + Num(c.x + 4) + ' ' + Num(c.y + 2) + " Z",
            k.metal);
    p.Shine(c + P{-7, -14}, 5, 3);
    if (k.armour) p.Limb(c + P{-2, -22}, c + P{-10, -34}, 6, k.trim);
  }
}

void Humanoid(Pen& p, const Kind& k, const Pose& ps) {
  double w = k.width, h = k.height;
  double legLen = 30 * h, bob = ps.attack ? 0 : 3 * ps.Bob();
  P hip{0, -legLen - 2 + bob * 0};
  hip.y -= bob;
  double swing = ps.attack ? 0 : 26 * ps.Swing();
  double stance = ps.attack ? 14 : 0;
  std::string legColour = k.head == Head::Skull ? k.skin : k.cloth2;
  std::string boot = k.head == Head::Skull ? k.skin : (k.armour ? k.metal : "#4a3020");
  auto leg = [&](double deg, bool back) {
    P knee = Polar(hip + P{back ? -5.0 : 5.0, 0}, legLen * 0.52, deg);
    P foot = Polar(knee, legLen * 0.5, deg * 0.4);
    p.Limb3(hip + P{back ? -5.0 : 5.0, 0}, knee, foot, k.head == Head::Skull ? 5 : 10 * std::min(w, 1.3), back ? gen::Mix(legColour, "#000000", 0.15) : legColour);
    p.Ellipse(foot + P{4, 1}, 8, 4.5, back ? gen::Mix(boot, "#000000", 0.15) : boot);
  };
  leg(-swing - stance, true);

  double torsoH = 34 * h, torsoW = 26 * w;
  P shoulder{2, hip.y - torsoH + 6};
  // back arm
  double backArm = ps.attack ? (k.shield ? 60 : -20) : -30 * ps.Swing() - 10;
  P bElbow = Polar(shoulder + P{-6, 0}, 15 * h, backArm);
  P bHand = Polar(bElbow, 15 * h, backArm + 20);
  std::string armColour = k.head == Head::Human || k.head == Head::Goblin || k.head == Head::Zombie || k.head == Head::Ape ? k.skin : k.skin;
  if (k.armour || k.head == Head::Wolf) armColour = k.head == Head::Wolf ? k.skin : k.cloth;
  p.Limb3(shoulder + P{-6, 0}, bElbow, bHand, 8 * std::min(w, 1.3), gen::Mix(armColour, "#000000", 0.15));
  if (k.head == Head::Ape) p.Circle(bHand, 7, gen::Mix(k.skin, "#000000", 0.15));
  leg(swing + stance, false);

  // torso
  if (k.head == Head::Skull) {
    p.Limb(hip, shoulder, 6, k.skin);
    for (int r = 0; r < 3; ++r) {
      double y = shoulder.y + 6 + 7 * r;
      p.Limb({-9 + 2.0 * r, y}, {13 - 2.0 * r, y}, 4, k.skin);
    }
    p.Ellipse(hip + P{0, -2}, 11, 5, k.skin);
  } else {
    double belly = k.width > 1.4 ? 10 : 0;
    std::string d = "M" + Num(-torsoW / 2) + ' ' + Num(hip.y + 4) + " Q" + Num(-torsoW / 2 - 2) + ' ' + Num(shoulder.y - 6) + ' ' +
                    Num(2) + ' ' + Num(shoulder.y - 8) + " Q" + Num(torsoW / 2 + 2 + belly) + ' ' + Num(shoulder.y - 6) + ' ' +
                    Num(torsoW / 2 + belly) + ' ' + Num(hip.y - torsoH * 0.3) + " Q" + Num(torsoW / 2 + belly * 0.6) + ' ' +
                    Num(hip.y + 6) + ' ' + Num(0) + ' ' + Num(hip.y + 5) + " Z";
    p.Shape(d, p.Lit(k.cloth));
    if (k.head == Head::Ape)
      p.Ellipse({4 + belly * 0.4, hip.y - torsoH * 0.45}, torsoW * 0.3, torsoH * 0.3, k.skin, 0, false);
    if (k.armour) {
      p.Shape("M" + Num(-torsoW / 2 + 3) + ' ' + Num(shoulder.y) + " L" + Num(torsoW / 2 - 1) + ' ' + Num(shoulder.y) + " L" +
                  Num(torsoW / 2 - 3) + ' ' + Num(hip.y - 8) + " L" + Num(-torsoW / 2 + 5) + ' ' + Num(hip.y - 8) + " Z",
              k.metal);
      p.Limb({-torsoW / 2 + 7, shoulder.y + 8}, {torsoW / 2 - 5, shoulder.y + 8}, 3, k.trim);
      p.Ellipse(shoulder + P{-4, 2}, 11 * w, 7, k.metal);
    }
    if (k.head != Head::Ape) p.Limb({-torsoW / 2 + 1, hip.y - 2}, {torsoW / 2 + belly * 0.7 - 1, hip.y - 2}, 5, "#4a3020");
    p.Shine({-torsoW / 4, shoulder.y + 4}, torsoW * 0.16, 5, 0.3);
  }
  // head
  P neck{shoulder.x + 2, shoulder.y - 16};
  if (k.head == Head::Ape) neck = neck + P{8, 6};
  DrawHead(p, k, neck, ps.attack);
  // front arm with the weapon
  double arm = ps.ArmAngle();
  if (k.head == Head::Ape && !ps.attack) arm = 20 + 15 * ps.Swing();
  P elbow = Polar(shoulder + P{6, 2}, 15 * h, arm * 0.75);
  P hand = Polar(elbow, 15 * h, arm);
  if (k.shield && !ps.attack) {
    // the shield is carried on the back arm: drawn over the body
  }
  p.Limb3(shoulder + P{6, 2}, elbow, hand, 9 * std::min(w, 1.3), armColour);
  DrawWeapon(p, k, hand, arm);
  p.Circle(hand, k.head == Head::Ape ? 8 : 5.5, k.head == Head::Skull ? k.skin : (k.armour && k.head != Head::Wolf ? k.metal : k.skin));
  if (k.shield) {
    P sc = bHand + P{10, -4};
    p.Ellipse(sc, 12, 16, k.trim == "#c8a060" ? k.cloth2 : k.trim);
    p.Ellipse(sc, 6, 8, k.metal);
  }
}

void BeastDraw(Pen& p, const Kind& k, const Pose& ps) {
  bool bull = k.beast == Beast::Bull, bear = k.beast == Beast::Bear;
  double len = bull ? 62 : bear ? 64 : 58, bodyH = bull ? 26 : bear ? 30 : 20, legLen = bull ? 24 : bear ? 22 : 26;
  double bob = ps.attack ? 0 : 2 * ps.Bob();
  double lunge = ps.attack ? std::vector<double>{-6, -10, 10, 4}[static_cast<size_t>(ps.frame)] : 0;
  P body{lunge * 0.4, -legLen - bodyH * 0.6 - bob};
  double s = ps.attack ? 0 : 24 * ps.Swing();
  auto leg = [&](double x, double deg, bool back) {
    P top = body + P{x, bodyH * 0.3};
    P knee = Polar(top, legLen * 0.55, deg);
    P foot = Polar(knee, legLen * 0.5, -deg * 0.3);
    std::string c = back ? k.cloth2 : k.cloth;
    p.Limb3(top, knee, foot, bear ? 13 : bull ? 11 : 9, c);
    p.Ellipse(foot + P{3, 0}, bear ? 8 : 6, 4, bull ? "#3a2a20" : c);
  };
  leg(len * 0.32, -s, true);
  leg(-len * 0.3, s, true);
  // tail
  if (!bear) {
    P t0 = body + P{-len / 2 + 2, -4};
    P t1 = t0 + P{-14, bull ? 10 : -8 + 4 * ps.Swing()};
    p.Limb3(t0, t1, t1 + P{-8, bull ? 8.0 : -10.0}, bull ? 4 : 9, k.cloth);
    if (bull) p.Ellipse(t1 + P{-8, 10}, 4, 6, "#3a2a20");
  }
  p.Ellipse(body, len / 2, bodyH / 2 + 4, p.Lit(k.cloth));
  p.Ellipse(body + P{4, 6}, len * 0.32, bodyH * 0.25, k.trim, 0, false);
  p.Shine(body + P{-len * 0.15, -bodyH * 0.3}, len * 0.18, 4, 0.3);
  leg(len * 0.28, s, false);
  leg(-len * 0.34, -s, false);
  // head
  double headLift = ps.attack ? std::vector<double>{-6, -10, 6, 2}[static_cast<size_t>(ps.frame)] : 0;
  P hc = body + P{len / 2 + 4, -bodyH * 0.45 + headLift + (bull ? 8 : 0)};
  if (bear) {
    p.Circle(hc + P{-8, -14}, 7, k.cloth);
    p.Circle(hc, 17, k.cloth);
    p.Ellipse(hc + P{12, 5}, 10, 8, k.trim);
    p.Circle(hc + P{20, 2}, 3.5, "#2a1a10", false);
    p.Eye(hc + P{4, -6}, 4, "#d02a1a");
    if (ps.attack && ps.frame >= 2) p.Poly({hc + P{8, 12}, hc + P{20, 12}, hc + P{14, 17}}, "#ffffff");
    return;
  }
  if (bull) {
    p.Limb3(hc + P{-4, -10}, hc + P{10, -22}, hc + P{22, -20}, 6, "#efe2c2");
    p.Ellipse(hc, 15, 13, k.cloth);
    p.Ellipse(hc + P{12, 6}, 10, 8, gen::Mix(k.cloth, "#f0c0a0", 0.5));
    p.Circle(hc + P{17, 5}, 2, "#2a1a10", false);
    p.Eye(hc + P{3, -4}, 4, "#ffd040");
    p.Limb3(hc + P{-8, -8}, hc + P{2, -24}, hc + P{16, -28}, 6, "#efe2c2");
    return;
  }
  // wolf
  p.Poly({hc + P{-10, -8}, hc + P{-8, -28}, hc + P{2, -12}}, k.cloth2);
  p.Circle(hc, 14, k.cloth);
  bool open = ps.attack && ps.frame >= 2;
  p.Poly({hc + P{6, -6}, hc + P{28, open ? -2.0 : 2.0}, hc + P{6, 6}}, k.cloth);
  if (open) {
    p.Poly({hc + P{6, 6}, hc + P{24, 12}, hc + P{6, 10}}, k.cloth2);
    p.Poly({hc + P{10, 2}, hc + P{14, 8}, hc + P{18, 3}}, "#ffffff");
  }
  p.Circle(hc + P{27, open ? -2.0 : 2.0}, 3.2, "#2a1a10", false);
  p.Eye(hc + P{4, -5}, 4, "#f0c020");
  p.Poly({hc + P{-2, -10}, hc + P{2, -30}, hc + P{10, -12}}, k.cloth);
  if (k.beast == Beast::HornWolf) {
    p.Limb3(hc + P{-2, -12}, hc + P{-12, -26}, hc + P{-4, -36}, 5, "#efe2c2");
    p.Limb3(hc + P{6, -12}, hc + P{4, -28}, hc + P{14, -38}, 5, "#efe2c2");
  }
}

void SpiderDraw(Pen& p, const Kind& k, const Pose& ps) {
  double bob = ps.attack ? 0 : 2 * ps.Bob();
  P abdomen{-18, -30 - bob}, head{12, -26 - bob};
  double raise = ps.attack ? std::vector<double>{10, 22, -4, 2}[static_cast<size_t>(ps.frame)] : 0;
  // four legs a side, from the front of the body; knees high, feet spread along the ground
  static const double reach[4] = {40, 18, -8, -32};
  auto legs = [&](bool far, int from, int to) {
    for (int i = from; i < to; ++i) {
      double ph = ((i % 2 == 0) != far ? 1 : -1) * (ps.attack ? 0 : 7 * ps.Swing());
      P root = head + P{-6 - 4.0 * i, 2};
      double r = reach[i] * (far ? 0.8 : 1);
      P knee{root.x + r * 0.5 + ph, head.y - 30 + (far ? 4 : 0) + 3.0 * i};
      P foot{root.x + r + ph * 1.4, far ? -4.0 : 0.0};
      if (i == 0 && ps.attack) {
        knee = root + P{22, -22 - raise};
        foot = root + P{40, -12 - raise * 1.2};
      }
      p.Limb3(root, knee, foot, far ? 4.5 : 5.5, far ? gen::Mix(k.cloth2, "#000000", 0.3) : k.cloth2);
    }
  };
  legs(true, 0, 4);
  legs(false, 2, 4);
  p.Ellipse(abdomen, 25, 20, p.Lit(k.cloth));
  p.Shape("M" + Num(abdomen.x - 10) + ' ' + Num(abdomen.y - 9) + " l10 6 l10 -6 l-4 12 l-6 4 l-6 -4 Z", k.trim, false);
  p.Shine(abdomen + P{-10, -10}, 8, 5, 0.35);
  legs(false, 0, 2);
  p.Ellipse(head, 15, 12, gen::Mix(k.cloth, "#000000", 0.15));
  p.Eye(head + P{5, -4}, 4, "#d02a1a");
  p.Eye(head + P{11, 0}, 3, "#d02a1a");
  p.Limb(head + P{12, 8}, head + P{17, 14}, 3, "#efe2c2");
}

void BugDrawBody(Pen& p, const Kind& k, const Pose& ps);

// The bug flies: a beetle hovering above its shadow on whirring wings.
void BugDraw(Pen& p, const Kind& k, const Pose& ps) {
  double hover = -26 - 3 * ps.Bob();
  double flap = ps.frame % 2 ? 0.35 : 1.0;
  p.Group("translate(0 " + Num(hover) + ")", [&] {
    P root{-6, -36};
    p.o << "<ellipse cx=\"" << Num(root.x - 8) << "\" cy=\"" << Num(root.y - 14 * flap) << "\" rx=\"22\" ry=\"" << Num(4 + 10 * flap)
        << "\" fill=\"#ffffff\" opacity=\"0.55\" stroke=\"" << gen::Mix(k.cloth2, "#000000", 0.2) << "\" stroke-width=\"2\"/>\n";
    BugDrawBody(p, k, ps);
    p.o << "<ellipse cx=\"" << Num(root.x + 4) << "\" cy=\"" << Num(root.y - 10 * flap) << "\" rx=\"20\" ry=\"" << Num(4 + 9 * flap)
        << "\" fill=\"#ffffff\" opacity=\"0.6\" stroke=\"" << gen::Mix(k.cloth2, "#000000", 0.2) << "\" stroke-width=\"2\"/>\n";
  });
}

void BugDrawBody(Pen& p, const Kind& k, const Pose& ps) {
  double bob = ps.attack ? 0 : 1.5 * ps.Bob();
  P body{-4, -24 - bob};
  auto legs = [&](bool back) {
    for (int i = 0; i < 3; ++i) {
      double ph = ((i % 2) ? 1 : -1) * (back ? -1 : 1) * (ps.attack ? 0 : 8 * ps.Swing());
      P root = body + P{12 - 12.0 * i, 8};
      P knee = root + P{6 + ph, 6};
      P foot = knee + P{4 + ph, 12};
      p.Limb3(root, knee, foot, 4, back ? k.cloth2 : gen::Mix(k.cloth2, "#000000", 0.3));
    }
  };
  legs(true);
  P head = body + P{26, 4};
  double pinch = ps.attack ? std::vector<double>{10, 16, 2, 6}[static_cast<size_t>(ps.frame)] : 5;
  p.Limb3(head + P{6, -2}, head + P{18, -2 - pinch}, head + P{24, 2}, 3.5, "#3a2a20");
  p.Limb3(head + P{6, 4}, head + P{18, 6 + pinch}, head + P{24, 2}, 3.5, "#3a2a20");
  p.Limb3(head + P{0, -8}, head + P{6, -22}, head + P{14, -26}, 2.5, "#3a2a20");
  p.Circle(head, 10, k.cloth2);
  p.Eye(head + P{4, -3}, 3, "#d02a1a");
  p.Ellipse(body, 28, 18, p.Lit(k.cloth));
  p.Limb(body + P{-26, -2}, body + P{20, -8}, 2.5, k.cloth2);
  for (int s = 0; s < 3; ++s) p.Circle(body + P{-12 + 10.0 * s, -6 + 2.0 * s}, 3, k.trim, false);
  p.Shine(body + P{-8, -10}, 10, 4, 0.4);
  legs(false);
}

void SnailDraw(Pen& p, const Kind& k, const Pose& ps) {
  double stretch = ps.attack ? std::vector<double>{0, -4, 10, 6}[static_cast<size_t>(ps.frame)] : 4 * ps.Swing();
  std::string foot = k.skin;
  p.Shape("M-34 0 Q-36 -16 -16 -16 L" + Num(20 + stretch) + " -18 Q" + Num(34 + stretch) + " -20 " + Num(36 + stretch) +
              " -6 Q" + Num(36 + stretch) + " 0 " + Num(28 + stretch) + " 0 Z",
          foot);
  P head{30 + stretch, -20};
  p.Limb3(head + P{-4, -4}, head + P{-6, -22}, head + P{-10, -32}, 3.5, foot);
  p.Limb3(head + P{2, -4}, head + P{6, -22}, head + P{8, -34}, 3.5, foot);
  p.Circle(head + P{-10, -33}, 4, "#ffffff");
  p.Circle(head + P{8, -35}, 4, "#ffffff");
  p.Circle(head + P{-9, -33}, 2, "#2a1a10", false);
  p.Circle(head + P{9, -35}, 2, "#2a1a10", false);
  P shell{-4, -38};
  p.Circle(shell, 26, p.Lit(k.cloth));
  p.Shape("M" + Num(shell.x) + ' ' + Num(shell.y) + " m-4 2 a6 6 0 1 1 10 -4 a12 12 0 1 1 -18 12 a18 18 0 1 1 24 -22", "none");
  p.o << "<path d=\"M" << Num(shell.x) << ' ' << Num(shell.y) << " m-4 2 a6 6 0 1 1 10 -4 a12 12 0 1 1 -18 12 a18 18 0 1 1 24 -22\" fill=\"none\" stroke=\""
      << k.cloth2 << "\" stroke-width=\"4\" stroke-linecap=\"round\"/>\n";
  p.Shine(shell + P{-10, -12}, 8, 5, 0.4);
}

void FlyerDraw(Pen& p, const Kind& k, const Pose& ps) {
  // a living wooden glider: a carved log with leafy wings, hovering above its shadow
  double flap = ps.attack ? std::vector<double>{-20, -30, 30, 10}[static_cast<size_t>(ps.frame)] : 34 * ps.Swing();
  double hover = -62 - 4 * ps.Bob();
  P c{0, hover + (ps.attack && ps.frame >= 2 ? 10 : 0)};
  auto wing = [&](bool back) {
    double a = back ? flap + 12 : flap;
    P root = c + P{-4, -6};
    P tip = root + P{-10, -34 * std::cos(Rad(a)) - (back ? 4 : 0)};
    P mid = root + P{14, -26 * std::cos(Rad(a))};
    p.Shape("M" + Num(root.x - 12) + ' ' + Num(root.y) + " Q" + Num(tip.x - 16) + ' ' + Num(tip.y) + ' ' + Num(tip.x) + ' ' + Num(tip.y) +
                " Q" + Num(mid.x + 8) + ' ' + Num(mid.y) + ' ' + Num(root.x + 14) + ' ' + Num(root.y) + " Z",
            back ? gen::Mix("#5f9a3c", "#000000", 0.2) : "#6fae46");
    p.Limb(root + P{-8, -2}, tip + P{2, 6}, 2, "#3f6a26");
  };
  wing(true);
  p.Ellipse(c, 34, 13, p.Lit(k.cloth), ps.attack && ps.frame >= 2 ? 12 : 0);
  for (int r = 0; r < 3; ++r) p.Limb(c + P{-24 + 14.0 * r, -4}, c + P{-14 + 14.0 * r, -4}, 2, k.cloth2);
  p.Ellipse(c + P{32, 0}, 6, 11, k.trim);
  p.Circle(c + P{33, 0}, 3, k.cloth2, false);
  p.Eye(c + P{20, -4}, 4.5, "#e0a020");
  p.Poly({c + P{-30, -2}, c + P{-46, -10}, c + P{-44, 6}}, k.cloth2);
  wing(false);
}

void AirshipDraw(Pen& p, const Kind& k, const Pose& ps) {
  double hover = -78 - 3 * ps.Bob();
  P c{0, hover};
  // envelope
  p.Ellipse(c, 44, 22, p.Lit(k.cloth));
  for (int s = -1; s <= 1; ++s)
    p.o << "<path d=\"M" << Num(c.x - 40) << ' ' << Num(c.y + 4.0 * s) << " Q" << Num(c.x) << ' ' << Num(c.y + 18.0 * s) << ' '
        << Num(c.x + 40) << ' ' << Num(c.y + 4.0 * s) << "\" fill=\"none\" stroke=\"" << k.cloth2 << "\" stroke-width=\"4\"/>\n";
  p.Shine(c + P{-14, -12}, 14, 5, 0.4);
  p.Poly({c + P{-40, -4}, c + P{-56, -18}, c + P{-54, 8}}, k.cloth2);
  // ropes and gondola
  P g = c + P{0, 34};
  p.Limb(c + P{-18, 18}, g + P{-14, -4}, 2, "#5a3a20");
  p.Limb(c + P{18, 18}, g + P{14, -4}, 2, "#5a3a20");
  p.Shape("M" + Num(g.x - 20) + ' ' + Num(g.y - 6) + " L" + Num(g.x + 20) + ' ' + Num(g.y - 6) + " L" + Num(g.x + 14) + ' ' +
              Num(g.y + 8) + " L" + Num(g.x - 14) + ' ' + Num(g.y + 8) + " Z",
          k.trim);
  // propeller: its blades turn from frame to frame
  double spin = ps.frame * 45.0;
  P hub = g + P{-24, 0};
  p.Limb(Polar(hub, 10, spin), Polar(hub, 10, spin + 180), 4, "#d9c8a0");
  p.Circle(hub, 3, "#5a3a20");
  if (ps.attack) {
    // a bomb drops from the gondola
    double drop = std::vector<double>{2, 10, 22, 34}[static_cast<size_t>(ps.frame)];
    P b = g + P{4, 10 + drop};
    p.Circle(b, 6, "#2a2a30");
    p.Limb(b + P{2, -6}, b + P{5, -10}, 2, "#e0a020");
  }
}

void ApeDraw(Pen& p, const Kind& k, const Pose& ps) {
  // a great ape walking on its knuckles; it rears up and pounds the ground to attack
  double s = ps.attack ? 0 : ps.Swing(), bob = ps.attack ? 0 : 2 * ps.Bob();
  static const double rear[kFrames] = {6, 12, 0, -2};     // how far the body lifts
  static const double lift[kFrames] = {60, 78, 10, -6};   // how high the fists go
  double up = ps.attack ? rear[ps.frame] : 0;
  std::string fur = k.cloth, furDark = k.cloth2;
  P shoulderB{-6, -66 - bob - up}, shoulderF{16, -64 - bob - up}, hip{-16, -30 - bob};
  auto arm = [&](P sh, double sw, bool back) {
    P knuckle = ps.attack ? sh + P{22, -lift[ps.frame] + 58} : P{sh.x + 20 + 12 * sw, -5};
    P elbow = ps.attack ? (sh + knuckle) * 0.5 + P{14, -4} : (sh + knuckle) * 0.5 + P{10, 2};
    p.Limb3(sh, elbow, knuckle, 15, back ? furDark : fur);
    p.Circle(knuckle, 9, back ? gen::Mix(k.skin, "#000000", 0.2) : k.skin);
  };
  auto leg = [&](double sw, bool back) {
    P foot{hip.x + 6 * sw + (back ? -4 : 4), -4};
    P knee = (hip + foot) * 0.5 + P{6, 0};
    p.Limb3(hip + P{back ? -4.0 : 4.0, 0}, knee, foot, 15, back ? furDark : fur);
    p.Ellipse(foot + P{4, 1}, 10, 5, back ? gen::Mix(k.skin, "#000000", 0.2) : k.skin);
  };
  arm(shoulderB, -s, true);
  leg(s, true);
  p.Ellipse({-4, -50 - bob - up * 0.6}, 34, 29, p.Lit(fur), -18);
  p.Ellipse({10, -48 - bob - up * 0.6}, 15, 18, p.Lit(k.skin), -10, false);
  p.Shine({-16, -66 - bob - up}, 12, 6, 0.3);
  leg(-s, false);
  P head{30, -72 - bob - up};
  p.Circle(head, 16, p.Lit(fur));
  p.Ellipse(head + P{7, 5}, 11, 9, k.skin);
  p.Limb(head + P{-2, -6}, head + P{14, -6}, 5, furDark);
  p.Eye(head + P{7, -2}, 3.2, "#e8533a");
  p.Circle(head + P{13, 5}, 1.6, furDark, false);
  p.Limb(head + P{5, 10}, head + P{14, ps.attack && ps.frame < 2 ? 13.0 : 10.0}, 2, furDark);
  arm(shoulderF, s, false);
}

std::string Frame(const Kind& k, const Pose& ps) {
  int size = k.boss ? 320 : 160;
  double scale = size / 160.0;
  gen::Svg svg(size, size);
  Pen p;
  p.line = k.boss ? 2.5 : 4;
  p.Group("translate(" + Num(size / 2.0) + ' ' + Num(size * 0.9) + ") scale(" + Num(scale) + ")", [&] {
    if (k.boss) {
      p.o << "<ellipse cx=\"0\" cy=\"0\" rx=\"46\" ry=\"13\" fill=\"#ff5a2a\" opacity=\"0.35\"/>\n";
      p.o << "<ellipse cx=\"0\" cy=\"0\" rx=\"46\" ry=\"13\" fill=\"none\" stroke=\"#ffb02a\" stroke-width=\"3\" opacity=\"0.9\"/>\n";
    }
    bool flying = k.family == Family::Flyer || k.family == Family::Airship || k.family == Family::Bug;
    p.Shadow(flying ? 26 : k.family == Family::Beast || k.family == Family::Ape ? 38 : 26);
    switch (k.family) {
      case Family::Humanoid: Humanoid(p, k, ps); break;
      case Family::Beast: BeastDraw(p, k, ps); break;
      case Family::Spider: SpiderDraw(p, k, ps); break;
      case Family::Bug: BugDraw(p, k, ps); break;
      case Family::Snail: p.Group("scale(1.2)", [&] { SnailDraw(p, k, ps); }); break;
      case Family::Flyer: FlyerDraw(p, k, ps); break;
      case Family::Airship: AirshipDraw(p, k, ps); break;
      case Family::Ape: ApeDraw(p, k, ps); break;
    }
    if (k.boss) {
      // a crown marks every boss, whatever its family
      double top = k.family == Family::Airship ? -112
                   : k.family == Family::Flyer    ? -92
                   : k.family == Family::Beast    ? -80
                   : k.family == Family::Ape      ? -100
                   : k.family == Family::Bug      ? -86
                   : k.family == Family::Humanoid ? -104 * k.height - (k.head == Head::Bull ? 18 : 0)
                                                  : -70;
      double x = k.family == Family::Beast ? 32 : k.family == Family::Ape ? 30 : k.family == Family::Humanoid ? 4 : 8;
      p.Poly({{x - 14, top + 12}, {x - 16, top - 4}, {x - 8, top + 4}, {x, top - 8}, {x + 8, top + 4}, {x + 16, top - 4}, {x + 14, top + 12}},
             p.Lit("#ffd23a"));
      p.Circle({x, top + 6}, 2.5, "#e8533a", false);
    }
  });
  svg.defs() << p.defs.str();
  svg.body() << p.o.str();
  return svg.Text();
}

// The hit-point bar: a dark frame, and the red fill that the game scales from its left end.
std::string BarBack() {
  gen::Svg svg(64, 12);
  svg.body() << "<rect x=\"1\" y=\"1\" width=\"62\" height=\"10\" rx=\"4\" fill=\"#2a1a12\" stroke=\"" << kOutline
             << "\" stroke-width=\"2\"/>\n";
  return svg.Text();
}
std::string BarFill() {
  gen::Svg svg(58, 6);
  svg.body() << "<rect width=\"58\" height=\"6\" rx=\"2\" fill=\"#e8402e\"/>\n"
             << "<rect x=\"2\" y=\"1\" width=\"54\" height=\"2\" rx=\"1\" fill=\"#ffb0a0\" opacity=\"0.7\"/>\n";
  return svg.Text();
}

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream f(file, std::ios::binary);
  return static_cast<bool>(f << text);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, kindsFile;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--kinds" && i + 1 < argc) kindsFile = argv[++i];
    else if (a == "--list") list = true;
    else kindsFile.clear(), out.clear(), list = false, i = argc;
  }
  if (kindsFile.empty() || (out.empty() && !list)) {
    std::cerr << "usage: enemygen --kinds FILE (--out DIR | --list)\n";
    return 2;
  }
  std::vector<Kind> kinds;
  try {
    kinds = ReadKinds(kindsFile);
  } catch (const RecipeFault& f) {
    std::cerr << "enemygen: error: " << kindsFile << ": " << f.message << "\n";
    return 1;
  }
  if (list) {
    for (auto& k : kinds) std::cout << k.name << "\n";
    return 0;
  }
  {
    std::filesystem::path dir = std::filesystem::path(out) / "HpBar";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!WriteFile(dir / "back.svg", BarBack()) || !WriteFile(dir / "fill.svg", BarFill())) {
      std::cerr << "enemygen: cannot write " << dir.string() << "\n";
      return 1;
    }
  }
  for (auto& k : kinds) {
    std::filesystem::path dir = std::filesystem::path(out) / k.name;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (int a = 0; a < 2; ++a)
      for (int f = 0; f < kFrames; ++f) {
        Pose ps{a == 1, f};
        auto file = dir / ((a ? "attack_" : "walk_") + std::to_string(f) + ".svg");
        if (!WriteFile(file, Frame(k, ps))) {
          std::cerr << "enemygen: cannot write " << file.string() << "\n";
          return 1;
        }
      }
  }
  return 0;
}

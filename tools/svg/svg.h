#pragma once
// A tiny SVG writer shared by the content generators, and the deterministic random numbers
// they scatter decorations with (the same input always gives the same picture, byte for byte).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace gen {

// Numbers with at most two decimals and no trailing zeros, so files stay small and stable.
inline std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  std::string s = b;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

struct P {
  double x = 0, y = 0;
};
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, double k) { return {a.x * k, a.y * k}; }
inline double Len(P a) { return std::hypot(a.x, a.y); }

// Distance from p to the segment ab.
inline double SegDist(P p, P a, P b) {
  P d = b - a;
  double l2 = d.x * d.x + d.y * d.y;
  double t = l2 <= 0 ? 0 : ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / l2;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return Len(p - (a + d * t));
}

// A small, fully specified generator (splitmix64), so pictures do not depend on the library.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform(double a, double b) { return a + (b - a) * (static_cast<double>(Next() >> 11) / 9007199254740992.0); }
  int Int(int a, int b) { return a + static_cast<int>(Next() % static_cast<uint64_t>(b - a)); }

 private:
  uint64_t s_;
};

// Colours as "#rrggbb"; Mix blends two of them.
inline std::string Mix(const std::string& a, const std::string& b, double t) {
  auto h = [](const std::string& c, int i) { return std::stoi(c.substr(1 + 2 * i, 2), nullptr, 16); };
  char out[8];
  int v[3];
  for (int i = 0; i < 3; ++i) v[i] = static_cast<int>(std::lround(h(a, i) + (h(b, i) - h(a, i)) * t));
  std::snprintf(out, sizeof out, "#%02x%02x%02x", v[0], v[1], v[2]);
  return out;
}

class Svg {
 public:
  Svg(int w, int h) : w_(w), h_(h) {}
  std::ostringstream& body() { return body_; }
  std::ostringstream& defs() { return defs_; }
  std::string Text() const {
    std::ostringstream o;
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w_ << "\" height=\"" << h_ << "\" viewBox=\"0 0 "
      << w_ << ' ' << h_ << "\">\n";
    if (!defs_.str().empty()) o << "<defs>\n" << defs_.str() << "</defs>\n";
    o << body_.str() << "</svg>\n";
    return o.str();
  }

 private:
  int w_, h_;
  std::ostringstream body_, defs_;
};

// Path data helpers.
inline std::string Poly(const std::vector<P>& pts, bool closed) {
  std::string d;
  for (size_t i = 0; i < pts.size(); ++i) d += (i ? " L" : "M") + Num(pts[i].x) + ' ' + Num(pts[i].y);
  if (closed) d += " Z";
  return d;
}

}  // namespace gen

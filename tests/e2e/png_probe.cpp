// png_probe: checks a screenshot for the end-to-end tests. Each check is a few words:
//   size W H                      the picture is W x H
//   colour X Y RRGGBB TOL         the pixel at X Y (top-left origin) is within TOL of the colour
//   black X0 Y0 X1 Y1             every pixel of the rectangle (ends included) is black
//   notblack X0 Y0 X1 Y1          at least half of the rectangle's pixels are not black
//   differs OTHER X0 Y0 X1 Y1     the rectangle differs from the same one in OTHER
// Prints what failed and exits 1; exits 0 when all hold.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
struct Pic {
  SDL_Surface* s = nullptr;
  bool Load(const std::string& f) {
    SDL_Surface* raw = IMG_Load(f.c_str());
    if (!raw) { std::fprintf(stderr, "png_probe: cannot read %s: %s\n", f.c_str(), IMG_GetError()); return false; }
    s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return s != nullptr;
  }
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < s->w && y < s->h; }
  void At(int x, int y, int& r, int& g, int& b) const {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    r = p[0]; g = p[1]; b = p[2];
  }
};
int failures = 0;
void Fail(const std::string& what) { std::fprintf(stderr, "png_probe: FAILED %s\n", what.c_str()); ++failures; }
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) { std::fprintf(stderr, "usage: png_probe FILE CHECK...\n"); return 2; }
  Pic pic;
  if (!pic.Load(argv[1])) return 1;
  std::vector<std::string> a(argv + 2, argv + argc);
  auto num = [&](size_t i) { return i < a.size() ? std::atoi(a[i].c_str()) : 0; };
  for (size_t i = 0; i < a.size();) {
    const std::string& c = a[i];
    if (c == "size") {
      int w = num(i + 1), h = num(i + 2);
      if (pic.s->w != w || pic.s->h != h)
        Fail("size: expected " + std::to_string(w) + "x" + std::to_string(h) + ", found " + std::to_string(pic.s->w) + "x" + std::to_string(pic.s->h));
      i += 3;
    } else if (c == "colour") {
      int x = num(i + 1), y = num(i + 2), tol = num(i + 4);
      unsigned v = static_cast<unsigned>(std::strtoul(a[i + 3].c_str(), nullptr, 16));
      int er = (v >> 16) & 255, eg = (v >> 8) & 255, eb = v & 255, r = 0, g = 0, b = 0;
      if (!pic.In(x, y)) Fail("colour: " + std::to_string(x) + "," + std::to_string(y) + " is outside the picture");
      else {
        pic.At(x, y, r, g, b);
        if (std::abs(r - er) > tol || std::abs(g - eg) > tol || std::abs(b - eb) > tol) {
          char buf[160];
          std::snprintf(buf, sizeof buf, "colour at %d,%d: expected %06x within %d, found %02x%02x%02x", x, y, v, tol, r, g, b);
          Fail(buf);
        }
      }
      i += 5;
    } else if (c == "black" || c == "notblack") {
      int x0 = num(i + 1), y0 = num(i + 2), x1 = num(i + 3), y1 = num(i + 4);
      long dark = 0, all = 0;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          if (!pic.In(x, y)) continue;
          int r, g, b;
          pic.At(x, y, r, g, b);
          ++all;
          dark += (r < 8 && g < 8 && b < 8);
        }
      std::string where = std::to_string(x0) + "," + std::to_string(y0) + "-" + std::to_string(x1) + "," + std::to_string(y1);
      if (all == 0) Fail(c + " " + where + ": outside the picture");
      else if (c == "black" && dark != all) Fail("black " + where + ": " + std::to_string(all - dark) + " pixels are not black");
      else if (c == "notblack" && dark * 2 > all) Fail("notblack " + where + ": " + std::to_string(dark) + " of " + std::to_string(all) + " pixels are black");
      i += 5;
    } else if (c == "differs") {
      Pic other;
      if (!other.Load(a[i + 1])) return 1;
      int x0 = num(i + 2), y0 = num(i + 3), x1 = num(i + 4), y1 = num(i + 5);
      long changed = 0;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          if (!pic.In(x, y) || !other.In(x, y)) continue;
          int r, g, b, r2, g2, b2;
          pic.At(x, y, r, g, b);
          other.At(x, y, r2, g2, b2);
          changed += (std::abs(r - r2) + std::abs(g - g2) + std::abs(b - b2)) > 30;
        }
      if (changed < 20) Fail("differs from " + a[i + 1] + ": only " + std::to_string(changed) + " pixels changed");
      i += 6;
    } else {
      std::fprintf(stderr, "png_probe: unknown check '%s'\n", c.c_str());
      return 2;
    }
  }
  SDL_FreeSurface(pic.s);
  if (failures == 0) std::printf("png_probe: %s: all checks hold\n", argv[1]);
  return failures ? 1 : 0;
}

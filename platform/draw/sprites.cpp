#include "platform/draw/sprites.h"

#include <fstream>
#include <map>

#include "platform/log.h"
#include "platform/templates.h"

namespace eng {
namespace {
struct Entry {
  bool ok = false;
  SpriteInfo info;
  std::string error;
};
std::map<std::string, Entry, std::less<>>& Cache() {
  static std::map<std::string, Entry, std::less<>> c;
  return c;
}
std::string& CacheRoot() {
  static std::string r;
  return r;
}

// Width and height from the PNG header (signature, then the IHDR chunk), without decoding.
bool ReadPngSize(const std::string& file, int& w, int& h, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) { error = "no picture file " + file; return false; }
  unsigned char b[24];
  if (!in.read(reinterpret_cast<char*>(b), sizeof b)) { error = "the picture " + file + " is truncated"; return false; }
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (b[i] != sig[i]) { error = "the picture " + file + " is not a PNG file"; return false; }
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') {
    error = "the picture " + file + " has no PNG header chunk";
    return false;
  }
  auto be32 = [&](int o) { return (b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]; };
  w = be32(16);
  h = be32(20);
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) { error = "the picture " + file + " has an impossible size"; return false; }
  return true;
}
}  // namespace

const SpriteInfo* Sprites::Find(std::string_view name, std::string* error) {
  if (CacheRoot() != Resources::Root()) {
    Cache().clear();
    CacheRoot() = Resources::Root();
  }
  auto& cache = Cache();
  auto it = cache.find(name);
  if (it == cache.end()) {
    Entry e;
    e.info.name = std::string(name);
    if (name.empty()) {
      e.error = "an empty sprite name";
    } else if (name.find("..") != std::string_view::npos || name.front() == '/') {
      e.error = "the sprite name '" + std::string(name) + "' leaves the Art folder";
    } else {
      e.info.file = Resources::FileOf("Art/" + std::string(name), ".png");
      e.ok = ReadPngSize(e.info.file, e.info.width, e.info.height, e.error);
      if (!e.ok) e.error = "sprite '" + std::string(name) + "': " + e.error;
    }
    it = cache.emplace(std::string(name), std::move(e)).first;
  }
  if (!it->second.ok) {
    if (error) *error = it->second.error;
    return nullptr;
  }
  return &it->second.info;
}

std::string Sprites::Expectation(std::string_view name) {
  std::string why;
  Find(name, &why);
  return "a sprite name that a picture provides (" + why + "; art comes from assets/Art/<name>.svg)";
}

const SpriteInfo* Sprites::ForDrawing(std::string_view name) {
  std::string why;
  if (const SpriteInfo* s = Find(name, &why)) return s;
  static std::map<std::string, bool, std::less<>> told;
  if (!told[std::string(name)]) {
    told[std::string(name)] = true;
    Log::Error("cannot draw " + why + " (art comes from assets/Art/<name>.svg)");
  }
  return nullptr;
}

void Sprites::ClearCache() { Cache().clear(); }

}  // namespace eng

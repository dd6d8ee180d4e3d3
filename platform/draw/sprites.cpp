#include "platform/draw/sprites.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/log.h"
#include "platform/templates.h"

namespace eng {
namespace {
struct Entry {
  bool ok = false;
  SpriteInfo info;
  std::string error;
};
struct Placed {
  AtlasPlace place;
  int width = 0, height = 0;
};

// What Sprites::Family gathers by: "Enemies/wolf/walk_3" -> "Enemies/wolf", "Towers/archer_3"
// -> "Towers/archer".
std::string FamilyOf(std::string_view name) {
  size_t first = name.find('/');
  size_t second = first == std::string_view::npos ? first : name.find('/', first + 1);
  if (second != std::string_view::npos) return std::string(name.substr(0, second));
  size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  if (end < name.size() && end > 0 && name[end - 1] == '_') --end;
  return std::string(name.substr(0, end));
}
struct Table {
  std::string root;
  bool atlasRead = false;
  std::vector<AtlasPage> pages;
  std::map<std::string, Placed, std::less<>> placed;
  std::multimap<std::string, std::string, std::less<>> families;  // family -> names on pages
  std::map<std::string, Entry, std::less<>> entries;
  int nextId = 0;
};
Table& TheTable() {
  static Table t;
  return t;
}
unsigned& GenerationCounter() {
  static unsigned g = 0;
  return g;
}

void Reset(Table& t) {
  t.atlasRead = false;
  t.pages.clear();
  t.placed.clear();
  t.families.clear();
  t.entries.clear();
  t.nextId = 0;
  ++GenerationCounter();
}

Table& Current() {
  Table& t = TheTable();
  if (t.root != Resources::Root()) {
    Reset(t);
    t.root = Resources::Root();
  }
  return t;
}

// The whole text must be one number: "12" passes, while "12px", an empty text and a value too
// large for int fail.
bool ToInt(const std::string& s, int& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// Atlas/atlas.txt as tools/atlas writes it. A manifest that does not read is logged and
// ignored: every sprite is then drawn from its own picture, as without an atlas.
void ReadAtlas(Table& t) {
  t.atlasRead = true;
  const std::string file = t.root + "/Atlas/atlas.txt";
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  std::vector<AtlasPage> pages;
  std::map<std::string, Placed, std::less<>> placed;
  std::string line;
  int n = 0;
  auto bad = [&](const std::string& why) {
    Log::Error("the atlas " + file + " line " + std::to_string(n) + ": " + why + "; sprites are drawn from their own pictures");
  };
  while (std::getline(in, line)) {
    ++n;
    if (n == 1) {
      if (line != "keltrovia-atlas 1") return bad("not an atlas manifest of this game");
      continue;
    }
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string part; std::getline(ss, part, '\t');) f.push_back(part);
    if (f.size() == 4 && f[0] == "page") {
      AtlasPage p;
      p.file = t.root + "/Atlas/" + f[1];
      if (f[1].find('/') != std::string::npos || !ToInt(f[2], p.width) || !ToInt(f[3], p.height) || p.width <= 0 || p.height <= 0)
        return bad("a page needs a file name, a width and a height");
      pages.push_back(p);
    } else if (f.size() == 11 && f[0] == "sprite") {
      Placed s;
      int v[9];
      for (int i = 0; i < 9; ++i)
        if (!ToInt(f[static_cast<size_t>(2 + i)], v[i])) return bad("a sprite needs nine whole numbers");
      s.place = {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
      s.width = v[7];
      s.height = v[8];
      const AtlasPlace& a = s.place;
      bool inside = a.page >= 0 && a.page < static_cast<int>(pages.size()) && a.trimW > 0 && a.trimH > 0 && a.x >= 0 &&
                    a.y >= 0 && a.x + a.trimW <= pages[static_cast<size_t>(a.page)].width &&
                    a.y + a.trimH <= pages[static_cast<size_t>(a.page)].height && a.trimX >= 0 && a.trimY >= 0 &&
                    a.trimX + a.trimW <= s.width && a.trimY + a.trimH <= s.height;
      if (!inside) return bad("the sprite '" + f[1] + "' lies outside its page or its picture");
      placed[f[1]] = s;
    } else {
      return bad("neither a page nor a sprite");
    }
  }
  if (n == 0) return bad("the manifest is empty");
  t.pages = std::move(pages);
  t.placed = std::move(placed);
  for (const auto& [name, s] : t.placed) t.families.emplace(FamilyOf(name), name);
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
  // PNG numbers are big-endian: the bytes 0, 0, 4, 0 give 1024. A first byte of 128 or more gives
  // a negative number, which the range check below refuses.
  auto be32 = [&](int o) { return (b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]; };
  w = be32(16);
  h = be32(20);
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) { error = "the picture " + file + " has an impossible size"; return false; }
  return true;
}
}  // namespace

const SpriteInfo* Sprites::Find(std::string_view name, std::string* error) {
  Table& t = Current();
  auto it = t.entries.find(name);
  if (it == t.entries.end()) {
    if (!t.atlasRead) ReadAtlas(t);
    Entry e;
    e.info.name = std::string(name);
    if (name.empty()) {
      e.error = "an empty sprite name";
    } else if (name.find("..") != std::string_view::npos || name.front() == '/') {
      e.error = "the sprite name '" + std::string(name) + "' leaves the Art folder";
    } else {
      e.info.file = Resources::FileOf("Art/" + std::string(name), ".png");
      auto at = t.placed.find(name);
      // A picture an overlay folder provides is that picture, not the packed one.
      bool packed = at != t.placed.end() && e.info.file.rfind(t.root + "/", 0) == 0;
      // The rfind at position 0 tests whether the file starts with the root folder. A packed
      // sprite takes its size from the manifest, and its own PNG is not opened here.
      if (packed) {
        e.ok = true;
        e.info.width = at->second.width;
        e.info.height = at->second.height;
        e.info.atlas = at->second.place;
      } else {
        e.ok = ReadPngSize(e.info.file, e.info.width, e.info.height, e.error);
        if (!e.ok) e.error = "sprite '" + std::string(name) + "': " + e.error;
      }
    }
    // Failed names take no id, which keeps the ids dense.
    if (e.ok) e.info.id = t.nextId++;
    it = t.entries.emplace(std::string(name), std::move(e)).first;
  }
  if (!it->second.ok) {
    if (error) *error = it->second.error;
    return nullptr;
  }
  return &it->second.info;
}

// Find is called only for its reason; for a name that resolves, the reason stays empty.
std::string Sprites::Expectation(std::string_view name) {
  std::string why;
  Find(name, &why);
  return "a sprite name that a picture provides (" + why + "; art comes from assets/Art/<name>.svg)";
}

const SpriteInfo* Sprites::ForDrawing(std::string_view name) {
  std::string why;
  if (const SpriteInfo* s = Find(name, &why)) return s;
  // Separate from the table, so a reset does not make an already reported name be logged again.
  static std::map<std::string, bool, std::less<>> told;
  if (!told[std::string(name)]) {
    told[std::string(name)] = true;
    Log::Error("cannot draw " + why + " (art comes from assets/Art/<name>.svg)");
  }
  return nullptr;
}

const std::vector<AtlasPage>& Sprites::Pages() {
  Table& t = Current();
  if (!t.atlasRead) ReadAtlas(t);
  return t.pages;
}

std::vector<const SpriteInfo*> Sprites::Family(const SpriteInfo& s) {
  std::vector<const SpriteInfo*> out;
  if (s.atlas.page < 0) return out;
  Table& t = Current();
  if (!t.atlasRead) ReadAtlas(t);
  auto [from, to] = t.families.equal_range(FamilyOf(s.name));
  std::vector<std::string> names;
  for (auto it = from; it != to; ++it) names.push_back(it->second);
  for (const std::string& n : names)
    if (const SpriteInfo* k = Find(n); k && k->atlas.page == s.atlas.page) out.push_back(k);
  return out;
}

void Sprites::ClearCache() { Reset(Current()); }

// Does not look at the resource root: a new root shows here only after Refresh or a look-up.
unsigned Sprites::Generation() { return GenerationCounter(); }

void Sprites::Refresh() { Current(); }

}  // namespace eng

#include "platform/draw/fonts.h"

#include <fstream>

#include "platform/config.h"
#include "platform/reflect.h"
#include "platform/templates.h"

namespace eng {
namespace {
struct FontRecord {
  std::string name, pattern;
  void Reflect(Fields& f) {
    f.Field("name", name);
    f.Check(!name.empty(), "name", "a font name");
    f.Field("pattern", pattern);
    f.Check(!pattern.empty(), "pattern", "a fontconfig pattern or a font file");
  }
};
struct FontTable {
  std::vector<FontRecord> fonts;
  void Reflect(Fields& f) { f.Field("fonts", fonts); }
};
struct State {
  std::string root;
  bool loaded = false;
  std::vector<FontSetting> table;
  std::string error;
};
State& S() {
  static State s;
  if (!s.loaded || s.root != Resources::Root()) {
    s = {};
    s.loaded = true;
    s.root = Resources::Root();
    FontTable t;
    LoadError err;
    if (ReadConfig(Fonts::kResource, t, err)) {
      for (auto& r : t.fonts) s.table.push_back({r.name, r.pattern});
    } else {
      s.error = err.ToString();
    }
  }
  return s;
}
}  // namespace

const std::vector<FontSetting>& Fonts::Table(std::string* error) {
  State& s = S();
  if (error) *error = s.error;
  return s.table;
}

bool Fonts::Has(std::string_view name) {
  for (auto& f : S().table)
    if (f.name == name) return true;
  return false;
}

bool Fonts::IsFontFile(const std::string& file, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  char head[4] = {};
  if (!in || !in.read(head, sizeof head)) {
    why = "the font file " + file + " cannot be read or is shorter than a font's header";
    return false;
  }
  const std::string_view tag(head, sizeof head);
  for (std::string_view font : {std::string_view("\x00\x01\x00\x00", 4), std::string_view("OTTO"), std::string_view("true"),
                                std::string_view("ttcf"), std::string_view("wOFF"), std::string_view("wOF2")})
    if (tag == font) return true;
  why = "the file " + file + " is not a font (no TrueType or OpenType header)";
  return false;
}

std::string Fonts::Expectation() {
  std::string names;
  for (auto& f : S().table) names += (names.empty() ? "" : ", ") + f.name;
  if (!S().error.empty()) return "a font of the font settings, which cannot load: " + S().error;
  return "a font named in " + Resources::FileOf(kResource) + " (" + names + ")";
}

void Fonts::ClearCache() { S().loaded = false; }

}  // namespace eng

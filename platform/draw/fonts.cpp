#include "platform/draw/fonts.h"

#include <fstream>

#include "platform/config.h"
#include "platform/localization.h"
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
struct LanguageFontRecord {
  std::string language, font, drawnIn;
  void Reflect(Fields& f) {
    f.Field("language", language);
    Language l;
    f.Check(ParseEnum(language, l), "language", "a known language name (English, Spanish, Vietnamese, ...)");
    f.Field("font", font);
    f.Field("drawnIn", drawnIn);
  }
};
struct FontTable {
  std::vector<FontRecord> fonts;
  std::vector<LanguageFontRecord> byLanguage;
  void Reflect(Fields& f) {
    f.Field("fonts", fonts);
    f.Field("byLanguage", byLanguage);
    auto named = [&](const std::string& n) {
      for (auto& r : fonts)
        if (r.name == n) return true;
      return false;
    };
    bool ok = true;
    for (auto& b : byLanguage) ok = ok && named(b.font) && named(b.drawnIn);
    f.Check(ok, "byLanguage", "fonts named in the fonts list");
  }
};
struct State {
  std::string root;
  bool loaded = false;
  std::vector<FontSetting> table;
  std::vector<LanguageFont> byLanguage;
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
    // Not strict: a table of an earlier build, without "byLanguage", still reads (a missing
    // name or pattern is caught by the records' own checks, a missing "fonts" by the painter).
    if (ReadJsonResource(Fonts::kResource, [&t](Fields& f) { t.Reflect(f); }, err, false)) {
      for (auto& r : t.fonts) s.table.push_back({r.name, r.pattern});
      for (auto& b : t.byLanguage) s.byLanguage.push_back({b.language, b.font, b.drawnIn});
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

const std::vector<LanguageFont>& Fonts::ByLanguage() { return S().byLanguage; }

std::string Fonts::ForCurrentLanguage(const std::string& name) {
  const State& s = S();
  if (s.byLanguage.empty()) return name;
  const std::string& lang = EnumName(Localization::CurrentLanguage());
  const std::string_view asked = name.empty() ? std::string_view("default") : std::string_view(name);
  for (auto& b : s.byLanguage)
    if (b.font == asked && b.language == lang) return b.drawnIn;
  return name;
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

// The old table stays in place until the next query replaces it, in the same vector that Table()
// hands out by reference.
void Fonts::ClearCache() { S().loaded = false; }

}  // namespace eng

#pragma once
// The game's fonts are settings: assets/config/Fonts.json names each font the labels may ask
// for and the installed font that provides it, as a fontconfig pattern ("Comic Neue:bold")
// or a file path. The window backend resolves them when it starts; a pattern that no
// installed font satisfies is an error naming the setting.
//
// "byLanguage" swaps fonts while a language is the current one: a label asking for `font` is
// drawn in `drawnIn`. Vietnamese uses it: the game's font lacks its marked vowels, and a whole
// screen in one face reads better than lines in two.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct FontSetting {
  std::string name;     // what labels write in their "font" field; "default" is used when empty
  std::string pattern;  // fontconfig pattern or an absolute .ttf/.otf path
};

struct LanguageFont {
  std::string language;  // by its English name ("Vietnamese")
  std::string font, drawnIn;
};

class Fonts {
 public:
  static constexpr const char* kResource = "config/Fonts";
  // The table, read once per assets folder; empty (and `error` set) when it cannot load.
  static const std::vector<FontSetting>& Table(std::string* error = nullptr);
  static bool Has(std::string_view name);
  static const std::vector<LanguageFont>& ByLanguage();
  // The font a label asking for `name` is drawn in, in the current language.
  static std::string ForCurrentLanguage(const std::string& name);
  static std::string Expectation();
  // Whether `file` starts as a TrueType, OpenType, collection or WOFF font does; false with
  // `why` for a missing, unreadable or other file (garbage named .ttf).
  static bool IsFontFile(const std::string& file, std::string& why);
  static void ClearCache();
};

}  // namespace eng

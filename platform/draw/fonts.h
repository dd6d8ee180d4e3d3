#pragma once
// The game's fonts are settings: assets/config/Fonts.json names each font the labels may ask
// for and the installed font that provides it, as a fontconfig pattern ("Comic Neue:bold")
// or a file path. The window backend resolves them when it starts; a pattern that no
// installed font satisfies is an error naming the setting.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct FontSetting {
  std::string name;     // what labels write in their "font" field; "default" is used when empty
  std::string pattern;  // fontconfig pattern or an absolute .ttf/.otf path
};

class Fonts {
 public:
  static constexpr const char* kResource = "config/Fonts";
  // The table, read once per assets folder; empty (and `error` set) when it cannot load.
  static const std::vector<FontSetting>& Table(std::string* error = nullptr);
  static bool Has(std::string_view name);
  static std::string Expectation();
  // Whether `file` starts as a TrueType, OpenType, collection or WOFF font does; false with
  // `why` for a missing, unreadable or other file (garbage named .ttf).
  static bool IsFontFile(const std::string& file, std::string& why);
  static void ClearCache();
};

}  // namespace eng

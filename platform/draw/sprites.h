#pragma once
// Sprites by name. A sprite name is a path under the assets' Art folder without extension:
// "UI/button_large" is the picture Art/UI/button_large.png, rasterised at build time from
// assets/Art/UI/button_large.svg. Pictures are drawn at 1 reference pixel per picture pixel
// on the 1920 x 1080 canvas, and at 100 pixels per world unit in the world (a camera of
// orthographic size 5.4 shows 1080 picture pixels from top to bottom).
#include <string>
#include <string_view>

#include "platform/math.h"

namespace eng {

struct SpriteInfo {
  std::string name;  // "UI/button_large"
  std::string file;  // the PNG file
  int width = 0, height = 0;  // picture pixels
};

class Sprites {
 public:
  static constexpr float kPixelsPerUnit = 100.0f;
  // The sprite of that name, or nullptr with `error` saying which file is missing or broken.
  static const SpriteInfo* Find(std::string_view name, std::string* error = nullptr);
  static bool Exists(std::string_view name) { return Find(name) != nullptr; }
  // For drawing: like Find, and a missing or broken picture is logged as an error (once per
  // name), so a sprite set by code that no file provides never draws a silent nothing.
  static const SpriteInfo* ForDrawing(std::string_view name);
  // "a sprite name that a file provides: Art/<name>.png" for field checks.
  static std::string Expectation(std::string_view name);
  static void ClearCache();
};

}  // namespace eng

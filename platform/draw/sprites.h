#pragma once
// Sprites by name. A sprite name is a path under the assets' Art folder without extension:
// "UI/button_large" is the picture Art/UI/button_large.png, rasterised at build time from
// assets/Art/UI/button_large.svg. Pictures are drawn at 1 reference pixel per picture pixel
// on the 1920 x 1080 canvas, and at 100 pixels per world unit in the world (a camera of
// orthographic size 5.4 shows 1080 picture pixels from top to bottom).
//
// The build packs the sprites into atlas pages (tools/atlas, Atlas/atlas.txt): a sprite found
// there knows its page and where its trimmed part lies on it, and its size is the whole
// picture's, so layouts and pivots are those of the single picture. A sprite the atlas does
// not hold (a picture an overlay folder provides, an assets folder without an atlas) is its
// own picture.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace eng {

struct AtlasPlace {
  int page = -1;      // index into Sprites::Pages(); -1: the sprite is a picture of its own
  int x = 0, y = 0;   // top-left of the trimmed part on the page
  // The trimmed part's box in the whole picture (picture pixels, top-left origin): outside
  // it the picture is fully transparent.
  int trimX = 0, trimY = 0, trimW = 0, trimH = 0;
};

struct SpriteInfo {
  std::string name;  // "UI/button_large"
  std::string file;  // the picture's own PNG file
  int width = 0, height = 0;  // picture pixels
  AtlasPlace atlas;
  int id = 0;  // dense, from 0, for tables indexed by sprite (a drawer's textures)
};

struct AtlasPage {
  std::string file;
  int width = 0, height = 0;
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
  // "a sprite name that a picture provides: Art/<name>.png" for field checks.
  static std::string Expectation(std::string_view name);
  // The atlas pages of the current assets folder (none without an atlas).
  static const std::vector<AtlasPage>& Pages();
  // The sprites of its page that are drawn with it as a rule, itself included: the frames of
  // one enemy kind ("Enemies/<kind>/..."), else the names that differ from it only in a
  // closing number (an animation's frames, a tower's levels). Empty for a sprite on no page.
  static std::vector<const SpriteInfo*> Family(const SpriteInfo& s);
  static void ClearCache();
  // Changes whenever the table is let go (a new assets folder, ClearCache): a SpriteInfo
  // pointer or id kept from an older generation is stale.
  // (Cheap: a counter. Refresh notices a new assets folder, as every Find does; the picture
  // builder calls it once a frame.)
  static unsigned Generation();
  static void Refresh();
};

// A drawer's sprite resolved once: the name is looked up again only when it changes (an
// animation frame) or the table does, so drawing a frame costs no look-up by name.
class SpriteHandle {
 public:
  const SpriteInfo* Resolve(const std::string& name) {
    if (generation_ != Sprites::Generation() || name != name_) {
      name_ = name;
      generation_ = Sprites::Generation();
      info_ = name.empty() ? nullptr : Sprites::ForDrawing(name);
    }
    return info_;
  }
  // Copies of a drawer (a placed template) resolve on their own.
  SpriteHandle() = default;
  SpriteHandle(const SpriteHandle&) {}
  SpriteHandle& operator=(const SpriteHandle&) { generation_ = ~0u; return *this; }

 private:
  std::string name_;
  unsigned generation_ = ~0u;
  const SpriteInfo* info_ = nullptr;
};

}  // namespace eng

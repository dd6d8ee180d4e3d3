#pragma once
// Internal to platform/sdl: executes a Picture on an SDL renderer, inside the picture's
// rectangle of the window. Keeps the textures of sprites, atlas pages (live_pages.h: only
// the sprites drawn so far) and text lines between frames.
//
// Sprites, flat fills and lines are drawn in batches: the picture's commands in the order
// DrawBatches gives (same texture together wherever nothing overlaps in between), each run
// of one atlas page (or of flat colour) sent as one SDL_RenderGeometry call. The reference
// path draws the list as it stands, one copy per sprite from the sprite's own picture: the
// picture before atlases, which the tests compare the batched one with.
//
// The batched path starts at the last command that covers the area with solid pixels (a map:
// nothing beneath it shows), keeps the picture's still commands (the map and what stands idle
// on it, clear of everything that moves beneath them) in a texture while they stay the same
// (still_layer.h), and paints the rest over a copy of it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/draw/draw_batches.h"
#include "platform/draw/picture.h"
#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/live_pages.h"
#include "platform/sdl/still_layer.h"

namespace eng {

struct ResolvedFont {
  std::string name, file;
};

class Painter {
 public:
  enum class Path { Batched, Reference };
  explicit Painter(SDL_Renderer* r);
  ~Painter();
  // Finds every font of the font settings; false with `error` naming the setting that fails.
  bool ResolveFonts(std::string& error);
  // Draws the picture into `area` (drawable pixels, top-left origin).
  void Draw(const Picture& pic, SDL_Rect area);
  SDL_Texture* SpriteTexture(const SpriteInfo* s);
  // The atlas pages as far as they are drawn from.
  const LivePages& pages() const { return pages_; }
  void SetPath(Path p) { path_ = p; }
  Path path() const { return path_; }
  // Whether the batched path keeps the picture's still commands in a layer (on by default).
  void SetKeepStill(bool on) {
    keepStill_ = on;
    if (!on) still_.Forget();
  }
  // The least the still layer must paint, in whole areas, to be kept (StillLayer::kMinimumScreens
  // unless set): a smaller one lets a small still picture show how the layer is kept.
  void SetStillMinimumScreens(double screens) { stillMinimumScreens_ = screens; }
  // The renderer lost what was drawn into textures (a device reset): the kept layer is painted anew.
  void ForgetTargets() { still_.Forget(); }
  // What the last Draw handed to SDL.
  const DrawCounts& counts() { return batch_.counts(); }
  // While `runs` is set, each Draw writes every triangle it draws into it.
  void RecordTriangles(std::vector<TriangleRun>* runs) { batch_.RecordInto(runs); }
  // The font setting that draws a line the asked font has no letters for.
  static constexpr const char* kFallbackFont = "fallback";
  // Whether the font has a glyph for every letter of the UTF-8 line (a broken sequence counts
  // as provided: the renderer shows its replacement either way).
  static bool Provides(TTF_Font* f, const std::string& line);

  // How a label's text is laid out (DrawText uses these).
  // The text's lines at a font size: its own line breaks, and with `wrap` breaks between words
  // so no line is wider than `maxW` (a single word wider than that stands on its own line).
  std::vector<std::string> TextLines(const std::string& font, int px, const std::string& text, bool wrap, float maxW);
  int LineWidth(const std::string& font, int px, const std::string& line);
  // The lines and size a text command is drawn with (its wrapping and shrinking done).
  struct TextBlock {
    int px = 0, outline = 0;
    std::vector<std::string> lines;
  };
  TextBlock LayOut(const DrawCommand& c);
  // TextLines at the narrowest width that takes no more lines: lines of even length.
  std::vector<std::string> BalancedLines(const std::string& font, int px, const std::string& text, bool wrap, float maxW);
  // The font a line is drawn in: the label's own, or the "fallback" setting when the label's
  // font lacks one of the line's letters (Vietnamese marks, for one).
  std::string FontFor(const std::string& font, int px, const std::string& line);

 private:
  TTF_Font* Font(const std::string& name, int px, int outline);
  SDL_Texture* TextLine(const std::string& font, int px, int outline, SDL_Color fill, SDL_Color edge,
                        const std::string& line, int& w, int& h);
  void DrawSprite(const DrawCommand& c);
  void DrawReference(const Picture& pic);
  void DrawBatched(const Picture& pic);
  // Draws the commands [first, last); with `only`, those whose mark there equals `marked`.
  void DrawBatchedRange(const Picture& pic, size_t first, size_t last, const std::vector<bool>* only = nullptr,
                        bool marked = true);
  // Whether the still layer holds commands of this picture from `first` on (still_.held()),
  // painting them there first when a new set has settled.
  bool StillLayerFor(const Picture& pic, size_t first);
  // The first command that shows: the last one that covers the whole area with solid pixels
  // (a map), or 0. What lies beneath it would be painted for nothing.
  size_t FirstShown(const Picture& pic);
  void BatchSprite(const DrawCommand& c);
  // Which pages this frame draws only one texel to a pixel on the pixel grid: those sample the
  // nearest texel (the same pixels for a quarter of the reads).
  void ChooseSampling(const Picture& pic);
  bool NearestPage(int page) const { return page >= 0 && static_cast<size_t>(page) < nearest_.size() && nearest_[static_cast<size_t>(page)]; }
  void BatchFill(const DrawCommand& c);
  void BatchLine(const DrawCommand& c);
  void ForgetSprites();
  void DrawRadial(const DrawCommand& c);
  void DrawText(const DrawCommand& c);
  void DrawLine(const DrawCommand& c);
  void SetClip(const DrawCommand& c);
  float Y(float y) const { return static_cast<float>(area_.h) - y; }
  // Y for the corners of drawn geometry. A texture target is drawn upside down from the window,
  // so an edge through the very centre of a row of pixels falls on the row's other side there;
  // lowering everything by 1/256 of a pixel (the rasteriser's finest step) while a layer is
  // painted puts such an edge where the window puts it.
  float YQuad(float y) const { return static_cast<float>(area_.h) - y + quadNudge_; }
  static constexpr float kTargetNudge = 1.0f / 256.0f;
  float quadNudge_ = 0;

  SDL_Renderer* r_;
  SDL_Rect area_{};
  bool clipOn_ = false;
  SDL_Rect clip_{};
  long long frame_ = 0;
  std::map<std::string, ResolvedFont> fonts_;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
  Path path_ = Path::Batched;
  bool software_ = false;  // the renderer is SDL's software one
  GeometryBatch batch_;
  StillLayer still_;
  bool keepStill_ = true;
  double stillMinimumScreens_ = StillLayer::kMinimumScreens;
  DrawBatches order_;
  unsigned spriteGeneration_ = ~0u;
  std::vector<char> nearest_;          // by page, for this frame (ChooseSampling)
  std::vector<SDL_Texture*> sprites_;  // by SpriteInfo::id; loaded on first use
  std::vector<bool> spriteTried_;
  LivePages pages_;                    // each page's sprites as they are first drawn
  std::unordered_map<std::string, bool> reported_;
  struct CachedText {
    SDL_Texture* tex;
    int w, h;
    long long used;
  };
  std::unordered_map<std::string, CachedText> texts_;
  std::unordered_map<std::string, std::vector<std::string>> balanced_;  // BalancedLines by font, size, width, text
};

}  // namespace eng

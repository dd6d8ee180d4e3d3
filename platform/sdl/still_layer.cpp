#include "platform/sdl/still_layer.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <string>

#include "platform/draw/draw_batches.h"

namespace eng {
namespace {
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Add(uint64_t v) { h = (h ^ v) * 1099511628211ull; }
  void Add(float v) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
  void Add(Vec2 v) { Add(v.x); Add(v.y); }
  void Add(Rect r) { Add(r.x); Add(r.y); Add(r.w); Add(r.h); }
  void Add(Color c) { Add(c.r); Add(c.g); Add(c.b); Add(c.a); }
  void Add(const std::string& s) { Add(static_cast<uint64_t>(std::hash<std::string>{}(s))); }
};

// A digest of a command, only to find where a picture starts to differ from the last one: a
// clash can only make a head look steadier than it is, and what is kept is compared whole.
uint64_t Digest(const DrawCommand& c) {
  Hasher k;
  k.Add(static_cast<uint64_t>(c.kind));
  k.Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(c.sprite)));
  k.Add(c.src); k.Add(c.center); k.Add(c.size); k.Add(c.rotation);
  k.Add(static_cast<uint64_t>(c.flipX) | static_cast<uint64_t>(c.flipY) << 1 | static_cast<uint64_t>(c.clockwise) << 2 |
        static_cast<uint64_t>(c.wrap) << 3 | static_cast<uint64_t>(c.shrinkToFit) << 4 | static_cast<uint64_t>(c.clipped) << 5);
  k.Add(c.color); k.Add(c.fill); k.Add(c.fillStart);
  k.Add(c.text); k.Add(c.font); k.Add(c.fontPx); k.Add(c.outlinePx); k.Add(c.lineSpacing); k.Add(c.outline);
  k.Add(static_cast<uint64_t>(c.align));
  k.Add(c.box); k.Add(c.a); k.Add(c.b); k.Add(c.widthA); k.Add(c.widthB); k.Add(c.colorB); k.Add(c.clip);
  return k.h;
}
}  // namespace

size_t StillLayer::Reuse(const Picture& pic, int w, int h) {
  if (kept_.empty()) return 0;
  if (texture_ && w == w_ && h == h_ && pic.commands.size() >= kept_.size() &&
      std::equal(kept_.begin(), kept_.end(), pic.commands.begin()))
    return kept_.size();
  kept_.clear();
  lastHashes_.clear();
  return 0;
}

size_t StillLayer::SteadyHead(const Picture& pic) {
  const size_t n = pic.commands.size();
  size_t same = 0;
  bool differs = false;
  for (size_t i = 0; i < n; ++i) {
    uint64_t d = Digest(pic.commands[i]);
    if (!differs && i < lastHashes_.size() && lastHashes_[i] == d) ++same;
    else differs = true;
    if (i < lastHashes_.size()) lastHashes_[i] = d;
    else lastHashes_.push_back(d);
  }
  lastHashes_.resize(n);
  return same;
}

bool StillLayer::WorthKeeping(const Picture& pic, size_t n, int w, int h, double minimumScreens) {
  if (n == 0 || w <= 0 || h <= 0) return false;
  const Rect area{0, 0, static_cast<float>(w), static_cast<float>(h)};
  double painted = 0;
  for (size_t i = 0; i < n && i < pic.commands.size(); ++i) {
    Rect b = CommandBounds(pic.commands[i]);
    float x0 = std::max(b.x, area.x), y0 = std::max(b.y, area.y);
    float x1 = std::min(b.x + b.w, area.w), y1 = std::min(b.y + b.h, area.h);
    if (x1 > x0 && y1 > y0) painted += static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
  }
  return painted >= minimumScreens * static_cast<double>(w) * static_cast<double>(h);
}

SDL_Texture* StillLayer::Begin(SDL_Renderer* r, int w, int h) {
  kept_.clear();
  if (texture_ && (w != w_ || h != h_)) Forget();
  if (!texture_) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) return nullptr;
    texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture_) return nullptr;
    // Copied pixel for pixel over the area: nothing to blend with and nothing to filter.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    w_ = w;
    h_ = h;
  }
  if (SDL_SetRenderTarget(r, texture_) != 0) {
    Forget();
    return nullptr;
  }
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  return texture_;
}

void StillLayer::Keep(const Picture& pic, size_t n) {
  kept_.assign(pic.commands.begin(), pic.commands.begin() + static_cast<std::ptrdiff_t>(std::min(n, pic.commands.size())));
}

void StillLayer::Forget() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  w_ = h_ = 0;
  kept_.clear();
}

}  // namespace eng

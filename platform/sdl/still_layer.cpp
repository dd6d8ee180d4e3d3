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

// A digest of a command, to find the commands a frame shares with the last: a clash can only
// make a command look steadier than it is, and what is kept is compared whole.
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

// What a command stands for across frames: its kind and place, whatever it shows there (a
// tower's frames of animation share it), so a thing that keeps changing is recognised.
uint64_t Place(const DrawCommand& c) {
  Hasher k;
  k.Add(static_cast<uint64_t>(c.kind));
  k.Add(c.center); k.Add(c.size); k.Add(c.box); k.Add(c.a); k.Add(c.b);
  return k.h;
}

// The area in cells, to tell cheaply whether a command lies where an earlier one left out of
// the layer paints: cautious, as a cell is marked wherever a command touches it.
class Cover {
 public:
  static constexpr int kCell = 32;
  Cover(int w, int h) : cols_((w + kCell - 1) / kCell), rows_((h + kCell - 1) / kCell), cells_(static_cast<size_t>(cols_ * rows_), 0) {}
  void Mark(const Rect& r) { Visit(r, [&](uint8_t& c) { c = 1; return false; }); }
  bool Hits(const Rect& r) { return Visit(r, [](uint8_t& c) { return c != 0; }); }

 private:
  template <class F>
  bool Visit(const Rect& r, F f) {
    int x0 = std::max(0, static_cast<int>(r.x) / kCell), y0 = std::max(0, static_cast<int>(r.y) / kCell);
    int x1 = std::min(cols_ - 1, static_cast<int>(r.x + r.w) / kCell), y1 = std::min(rows_ - 1, static_cast<int>(r.y + r.h) / kCell);
    if (r.x + r.w < 0 || r.y + r.h < 0) return false;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (f(cells_[static_cast<size_t>(y * cols_ + x)])) return true;
    return false;
  }
  int cols_, rows_;
  std::vector<uint8_t> cells_;
};

double PaintedArea(const Rect& b, int w, int h) {
  float x0 = std::max(b.x, 0.0f), y0 = std::max(b.y, 0.0f);
  float x1 = std::min(b.x + b.w, static_cast<float>(w)), y1 = std::min(b.y + b.h, static_cast<float>(h));
  return x1 > x0 && y1 > y0 ? static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0) : 0.0;
}

constexpr long long kFirstBanFrames = 30;
constexpr int kLongestBanDoublings = 7;  // about a minute at sixty frames a second
}  // namespace

StillLayer::Plan StillLayer::Choose(const Picture& pic, size_t first, int w, int h, double minimumScreens) {
  ++frame_;
  const size_t n = pic.commands.size();
  digests_.assign(n, 0);
  for (size_t i = first; i < n; ++i) digests_[i] = Digest(pic.commands[i]);
  held_.assign(n, false);
  heldCount_ = 0;
  Plan plan = Plan::None;
  if (w > 0 && h > 0) {
    if (texture_ && w == w_ && h == h_ && !kept_.empty() && StillHolds(pic, first)) {
      plan = Plan::Reuse;
    } else {
      kept_.clear();
      keptDigests_.clear();
      Select(pic, first, w, h);
      double painted = 0;
      for (size_t i = first; i < n; ++i)
        if (held_[i]) painted += PaintedArea(CommandBounds(pic.commands[i]), w, h);
      if (heldCount_ > 0 && painted >= minimumScreens * static_cast<double>(w) * static_cast<double>(h)) plan = Plan::Repaint;
    }
  }
  if (plan == Plan::None) {
    held_.assign(n, false);
    heldCount_ = 0;
  }
  RememberFrame();
  return plan;
}

bool StillLayer::StillHolds(const Picture& pic, size_t first) {
  const size_t n = pic.commands.size();
  Cover cover(w_, h_);
  size_t j = 0;
  auto ban = [&](const DrawCommand& c) {
    Ban& b = banned_[Place(c)];
    b.until = frame_ + (kFirstBanFrames << std::min(b.times, kLongestBanDoublings));
    ++b.times;
  };
  for (size_t i = first; i < n; ++i) {
    const DrawCommand& c = pic.commands[i];
    const Rect r = CommandBounds(c);
    if (j < kept_.size() && digests_[i] == keptDigests_[j] && c == kept_[j]) {
      if (cover.Hits(r)) {  // something not held now lies beneath it
        ban(c);
        return false;
      }
      held_[i] = true;
      ++heldCount_;
      ++j;
    } else {
      cover.Mark(r);
    }
  }
  if (j == kept_.size()) return true;
  // Held commands the frame no longer has (changed, or gone): their places wait a while.
  std::unordered_set<uint64_t> now(digests_.begin() + static_cast<std::ptrdiff_t>(first), digests_.end());
  for (size_t k = 0; k < kept_.size(); ++k)
    if (!now.contains(keptDigests_[k])) ban(kept_[k]);
  return false;
}

void StillLayer::Select(const Picture& pic, size_t first, int w, int h) {
  const size_t n = pic.commands.size();
  held_.assign(n, false);
  heldCount_ = 0;
  Cover cover(w, h);
  for (size_t i = first; i < n; ++i) {
    const DrawCommand& c = pic.commands[i];
    const Rect r = CommandBounds(c);
    bool steady = lastFrame_.contains(digests_[i]);
    if (steady) {
      auto b = banned_.find(Place(c));
      steady = b == banned_.end() || b->second.until <= frame_;
    }
    if (steady && !cover.Hits(r)) {
      held_[i] = true;
      ++heldCount_;
    } else {
      cover.Mark(r);
    }
  }
}

void StillLayer::RememberFrame() {
  lastFrame_.clear();
  lastFrame_.insert(digests_.begin(), digests_.end());
  if (banned_.size() > 4096)  // places of things long gone
    std::erase_if(banned_, [&](const auto& kv) { return kv.second.until <= frame_; });
}

SDL_Texture* StillLayer::Begin(SDL_Renderer* r, int w, int h) {
  kept_.clear();
  keptDigests_.clear();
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

void StillLayer::Keep(const Picture& pic) {
  kept_.clear();
  keptDigests_.clear();
  for (size_t i = 0; i < held_.size() && i < pic.commands.size(); ++i)
    if (held_[i]) {
      kept_.push_back(pic.commands[i]);
      keptDigests_.push_back(digests_[i]);
    }
}

void StillLayer::Forget() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  w_ = h_ = 0;
  kept_.clear();
  keptDigests_.clear();
}

}  // namespace eng

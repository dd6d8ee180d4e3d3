#include "platform/draw/draw_batches.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr uint32_t kEnd = 0xffffffffu;
// The key ranges must stay apart: atlas pages count up from 0, single pictures start at 2^32, flat
// colour is -1, and lone commands go down from -2.
constexpr int64_t kOwnPicture = int64_t{1} << 32;  // keys of single pictures: kOwnPicture + id
constexpr int64_t kAlone = -2;                      // keys of commands that join nothing: kAlone - index

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect Union(const Rect& a, const Rect& b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet give a width or height of zero, not a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool SameClip(bool clippedA, const Rect& a, bool clippedB, const Rect& b) {
  return clippedA == clippedB && (!clippedA || (a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h));
}

// A rectangle turned about its centre: the box around the turned corners.
Rect Turned(Vec2 centre, Vec2 size, float degrees) {
  // A box of 100 by 20 turned by 90 degrees gives 20 by 100.
  float r = degrees * kDeg2Rad, c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
  float hw = (size.x * c + size.y * s) / 2, hh = (size.x * s + size.y * c) / 2;
  return {centre.x - hw, centre.y - hh, 2 * hw, 2 * hh};
}

// A sprite's destination cut to the part of its picture that has pixels at all (the atlas
// trim; the picture's own box for a sprite off the pages), mirrored as the copy is flipped.
Rect SpriteBounds(const DrawCommand& c) {
  const SpriteInfo* s = c.sprite;
  if (!s || c.rotation != 0 || s->width <= 0 || s->height <= 0 || s->atlas.trimW <= 0 || s->atlas.trimH <= 0)
    return Turned(c.center, c.size, c.rotation);
  const AtlasPlace& a = s->atlas;
  float sx0 = 0, sy0 = 0, sx1 = static_cast<float>(s->width), sy1 = static_cast<float>(s->height);
  if (c.src.w > 0) {
    sx0 = static_cast<float>(static_cast<int>(c.src.x));
    sy0 = static_cast<float>(static_cast<int>(c.src.y));
    sx1 = sx0 + static_cast<float>(static_cast<int>(c.src.w));
    sy1 = sy0 + static_cast<float>(static_cast<int>(c.src.h));
  }
  if (sx1 <= sx0 || sy1 <= sy0) return Turned(c.center, c.size, 0);
  const float kx = c.size.x / (sx1 - sx0), ky = c.size.y / (sy1 - sy0);
  // Fractions of the destination from its left and its top (picture rows run downwards).
  float l = (std::max(sx0, static_cast<float>(a.trimX)) - sx0) * kx, r = (std::min(sx1, static_cast<float>(a.trimX + a.trimW)) - sx0) * kx;
  float t = (std::max(sy0, static_cast<float>(a.trimY)) - sy0) * ky, b = (std::min(sy1, static_cast<float>(a.trimY + a.trimH)) - sy0) * ky;
  if (r <= l || b <= t) return {c.center.x, c.center.y, 0, 0};
  if (c.flipX) { float l2 = c.size.x - r; r = c.size.x - l; l = l2; }
  if (c.flipY) { float t2 = c.size.y - b; b = c.size.y - t; t = t2; }
  const float left = c.center.x - c.size.x / 2, top = c.center.y + c.size.y / 2;  // y up
  return {left + l, top - b, r - l, b - t};
}

Rect TextBounds(const DrawCommand& c) {
  // No letter of the game's fonts is wider than its size; every byte counts as a letter (a
  // letter of several bytes is narrower than that).
  size_t longest = 0, line = 0, lines = 1;
  for (char ch : c.text) {
    if (ch == '\n') { longest = std::max(longest, line); line = 0; ++lines; }
    else ++line;
  }
  longest = std::max(longest, line);
  // With 10 letters at 20 px, no outline and line spacing 1, the edge is 2 and the width 222.
  // Wrapped in a box 100 wide, one line grows by 2 + 1 to 4, and the height is 80 + 20 + 2 = 102.
  float px = std::max(1.0f, c.fontPx), edge = 2 * c.outlinePx + 2;
  float w = static_cast<float>(longest) * px * 1.1f + edge;
  if (c.wrap && c.box.w > 0 && w > c.box.w) lines += static_cast<size_t>(w / c.box.w) + 1;
  float h = static_cast<float>(lines) * px * std::max(1.0f, c.lineSpacing) + px + edge;
  float cy = c.box.y + c.box.h / 2;
  float x0 = c.align == TextAlign::Left ? c.box.x - edge
             : c.align == TextAlign::Right ? c.box.x + c.box.w - w
                                           : c.box.x + c.box.w / 2 - w / 2;
  Rect r{x0, cy - std::max(h, c.box.h) / 2, w + edge, std::max(h, c.box.h)};
  if (c.rotation != 0) {
    float grow = std::max(r.w, r.h);
    r = {r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
  }
  return r;
}
}  // namespace

int64_t TextureKey::Of(const DrawCommand& c, size_t index) {
  switch (c.kind) {
    case DrawCommand::Kind::Fill:
    case DrawCommand::Kind::Line: return TextureKey::kFlat;
    case DrawCommand::Kind::Sprite:
      if (!c.sprite) return kAlone - static_cast<int64_t>(index);
      return c.sprite->atlas.page >= 0 ? c.sprite->atlas.page : kOwnPicture + c.sprite->id;
    case DrawCommand::Kind::RadialSprite:
    case DrawCommand::Kind::Text: break;
  }
  // The index makes the key unique within the picture, so no two such commands share a run.
  return kAlone - static_cast<int64_t>(index);
}

Rect CommandBounds(const DrawCommand& c) {
  Rect r;
  switch (c.kind) {
    case DrawCommand::Kind::Fill: r = c.box; break;
    case DrawCommand::Kind::Sprite: r = SpriteBounds(c); break;
    case DrawCommand::Kind::RadialSprite: r = {c.center.x - c.size.x / 2, c.center.y - c.size.y / 2, c.size.x, c.size.y}; break;
    case DrawCommand::Kind::Text: r = TextBounds(c); break;
    case DrawCommand::Kind::Line: {
      float w = std::max(c.widthA, c.widthB) / 2 + 1;
      r = {std::min(c.a.x, c.b.x) - w, std::min(c.a.y, c.b.y) - w, std::abs(c.a.x - c.b.x) + 2 * w, std::abs(c.a.y - c.b.y) + 2 * w};
      break;
    }
  }
  // A pixel of filtering around every edge.
  r = {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
  return c.clipped ? Intersect(r, c.clip) : r;
}

void DrawBatches::Build(const Picture& pic, size_t first, size_t last, const std::vector<bool>* only, bool marked) {
  const size_t n = std::min(last, pic.commands.size());
  open_.clear();
  next_.assign(n, kEnd);
  const bool sized = pic.width > 0 && pic.height > 0;
  const Rect screen{0, 0, static_cast<float>(pic.width), static_cast<float>(pic.height)};
  for (size_t i = first; i < n; ++i) {
    if (only && (i < only->size() && (*only)[i]) != marked) continue;
    const DrawCommand& c = pic.commands[i];
    Rect b = CommandBounds(c);
    if (sized && !Overlap(b, screen)) continue;  // paints nothing on the screen
    int64_t key = TextureKey::Of(c, i);
    const uint32_t idx = static_cast<uint32_t>(i);
    // Back over the later runs while they do not overlap this command, to the latest run of
    // its texture and clip.
    size_t join = open_.size();
    if (key >= TextureKey::kFlat) {
      const size_t stop = open_.size() > kLookBack ? open_.size() - kLookBack : 0;
      for (size_t k = open_.size(); k-- > stop;) {
        Open& o = open_[k];
        if (o.key == key && SameClip(o.clipped, o.clip, c.clipped, c.clip)) { join = k; break; }
        if (Overlap(o.bounds, b)) break;
      }
    }
    if (join == open_.size()) {
      open_.push_back({key, c.clipped, c.clip, b, idx, idx, 1});
    } else {
      Open& o = open_[join];
      next_[o.tail] = idx;
      o.tail = idx;
      o.bounds = Union(o.bounds, b);
      ++o.count;
    }
  }
  order_.clear();
  runs_.clear();
  for (const Open& o : open_) {
    runs_.push_back({o.key, static_cast<uint32_t>(order_.size()), o.count});
    for (uint32_t i = o.head; i != kEnd; i = next_[i]) order_.push_back(i);
  }
}

}  // namespace eng

#pragma once
// Internal to platform/sdl: quads gathered for one SDL_RenderGeometry call, all from one
// texture (or none: flat colour) under one clip rectangle; and the count of draw calls and
// texture switches a frame makes, for the benchmarks, which may also have every triangle of
// the frame written down (triangle_runs.h).
#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/sdl/triangle_runs.h"

namespace eng {

struct DrawCounts {
  int drawCalls = 0;        // copies and geometry calls handed to SDL
  int textureSwitches = 0;  // draw calls whose texture differs from the one before
  int sprites = 0;          // sprite quads drawn
  int stillCommands = 0;    // head commands copied from the still layer, not painted
  int stillPainted = 0;     // 1 when the still head was painted into its texture this frame
  double quadPixels = 0;    // screen area the batched quads cover, overlaps counted each time
};

class GeometryBatch {
 public:
  explicit GeometryBatch(SDL_Renderer* r) : r_(r) {}
  // Starts drawing with this texture, sending what is gathered for another one first. An
  // opaque texture's quads that are not faded are copied without blending, which gives the
  // same pixels for less work (a map is a whole screen of them). `nearest` samples the texel
  // under each pixel's centre instead of filtering four: the same pixels for a quad drawn at
  // its texels' size on the pixel grid, for a quarter of the reads.
  void Use(SDL_Texture* t, bool opaque = false, bool nearest = false) {
    if (t != texture_ || nearest != nearest_) Flush();
    texture_ = t;
    opaqueTexture_ = opaque;
    nearest_ = nearest;
  }
  // A quad: corners in order around it (screen pixels, top-left origin), texture coordinates.
  void Quad(const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], SDL_Color k) {
    const int base = static_cast<int>(verts_.size());
    for (int i = 0; i < 4; ++i) verts_.push_back({p[i], k, uv[i]});
    faded_ = faded_ || k.a != 255;
    for (int i : {0, 1, 2, 0, 2, 3}) idx_.push_back(base + i);
    counts_.quadPixels += 0.5 * std::abs((p[0].x - p[2].x) * (p[1].y - p[3].y) - (p[1].x - p[3].x) * (p[0].y - p[2].y));
  }
  // Sets how the texture is sampled, safely between queued draws.
  void SampleWith(SDL_Texture* t, SDL_ScaleMode mode);
  // Sends the gathered quads (before any other drawing and before the clip changes).
  void Flush();
  // A copy or other call drawn around the batch, with its texture, for the counts; and what it
  // covers, for the triangles written down: a copy's destination (its two triangles, unturned:
  // the same area), or a geometry call's vertices (`idx` may be null).
  void Counted(SDL_Texture* t, const SDL_FRect& dst, bool blended = true);
  void Counted(SDL_Texture* t, const SDL_Vertex* v, int n, const int* idx, int m);
  // While `runs` is set, every triangle drawn is added to it.
  void RecordInto(std::vector<TriangleRun>* runs) { runs_ = runs; }
  DrawCounts& counts() { return counts_; }
  void ResetCounts() {
    counts_ = {};
    if (runs_) runs_->clear();
    last_ = reinterpret_cast<SDL_Texture*>(~uintptr_t{0});
  }

 private:
  void Count(SDL_Texture* t);  // one more draw call, and a switch if its texture differs
  void Recorded(const SDL_Vertex* v, int n, const int* idx, int m, bool blended);

  SDL_Renderer* r_;
  SDL_Texture* texture_ = nullptr;
  bool opaqueTexture_ = false;
  bool nearest_ = false;
  bool faded_ = false;  // a gathered quad is drawn partly transparent
  SDL_Texture* last_ = reinterpret_cast<SDL_Texture*>(~uintptr_t{0});
  std::vector<SDL_Vertex> verts_;
  std::vector<int> idx_;
  DrawCounts counts_;
  bool reported_ = false;
  std::vector<TriangleRun>* runs_ = nullptr;
};

}  // namespace eng

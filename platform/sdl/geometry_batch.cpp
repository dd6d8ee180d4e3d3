#include "platform/sdl/geometry_batch.h"

#include <string>

#include "platform/log.h"

namespace eng {

void GeometryBatch::Count(SDL_Texture* t) {
  ++counts_.drawCalls;
  if (t != last_) ++counts_.textureSwitches;
  last_ = t;
}

void GeometryBatch::Recorded(const SDL_Vertex* v, int n, const int* idx, int m, bool blended) {
  if (!runs_) return;
  if (runs_->empty() || runs_->back().blended != blended) runs_->push_back({blended, {}});
  std::vector<Vec2>& out = runs_->back().corners;
  for (int i = 0; i < (idx ? m : n); ++i) {
    const SDL_FPoint& p = v[idx ? idx[i] : i].position;
    out.push_back({p.x, p.y});
  }
}

void GeometryBatch::Counted(SDL_Texture* t, const SDL_FRect& r, bool blended) {
  Count(t);
  if (!runs_) return;
  SDL_Color white{255, 255, 255, 255};
  SDL_Vertex q[4] = {{{r.x, r.y}, white, {0, 0}}, {{r.x + r.w, r.y}, white, {0, 0}},
                     {{r.x + r.w, r.y + r.h}, white, {0, 0}}, {{r.x, r.y + r.h}, white, {0, 0}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  Recorded(q, 4, idx, 6, blended);
}

void GeometryBatch::Counted(SDL_Texture* t, const SDL_Vertex* v, int n, const int* idx, int m) {
  Count(t);
  Recorded(v, n, idx, m, true);
}

// SDL's GL renderers set a texture's filter at once, not in the queue of draws, and leave
// another texture bound behind the cache of the one they last bound: what is queued is drawn
// first, and binding the texture through SDL puts its cache right again.
void GeometryBatch::SampleWith(SDL_Texture* t, SDL_ScaleMode mode) {
  SDL_ScaleMode now = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(t, &now) == 0 && now == mode) return;
  SDL_RenderFlush(r_);
  SDL_SetTextureScaleMode(t, mode);
  if (SDL_GL_BindTexture(t, nullptr, nullptr) == 0) SDL_GL_UnbindTexture(t);
}

void GeometryBatch::Flush() {
  if (verts_.empty()) return;
  Count(texture_);
  const bool blended = !texture_ || !opaqueTexture_ || faded_;
  if (texture_) {
    SDL_SetTextureBlendMode(texture_, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SampleWith(texture_, nearest_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  Recorded(verts_.data(), static_cast<int>(verts_.size()), idx_.data(), static_cast<int>(idx_.size()), blended);
  if (SDL_RenderGeometry(r_, texture_, verts_.data(), static_cast<int>(verts_.size()), idx_.data(), static_cast<int>(idx_.size())) != 0 &&
      !reported_) {
    reported_ = true;
    Log::Error(std::string("cannot draw a batch of sprites: ") + SDL_GetError());
  }
  verts_.clear();
  idx_.clear();
  faded_ = false;
}

}  // namespace eng

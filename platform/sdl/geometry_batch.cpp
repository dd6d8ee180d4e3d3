#include "platform/sdl/geometry_batch.h"

#include <string>

#include "platform/log.h"

namespace eng {

void GeometryBatch::Counted(SDL_Texture* t) {
  ++counts_.drawCalls;
  if (t != last_) ++counts_.textureSwitches;
  last_ = t;
}

void GeometryBatch::Flush() {
  if (verts_.empty()) return;
  Counted(texture_);
  if (texture_) SDL_SetTextureBlendMode(texture_, opaqueTexture_ && !faded_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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

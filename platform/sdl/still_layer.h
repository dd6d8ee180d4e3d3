#pragma once
// Internal to platform/sdl: the still part of a frame, painted once into a texture and copied
// while it lasts. A battle's map, its build spots and the marks on the ground lie beneath
// everything that moves; repainting them every frame is most of a software renderer's work.
//
// What is kept is the head of the picture: its first commands, in the picture's own order, up
// to the first one that differs from the frame before. Those commands are kept whole beside
// the texture, and the texture stands for them only while the picture starts with exactly the
// same commands (compared field by field) in a drawing area of the same size: a sold or built
// spot, a scene change, a resize, a new language, a reloaded sprite table all make it differ,
// and that frame is painted afresh. The rest of the picture is painted over the copy, so the
// frame is the one the list describes.
//
// A head is kept only once it has stayed the same over two frames and paints enough of the
// screen to pay for the copy: a picture that changes from its first command on is never kept.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/draw/picture.h"

namespace eng {

class StillLayer {
 public:
  StillLayer() = default;
  StillLayer(const StillLayer&) = delete;
  StillLayer& operator=(const StillLayer&) = delete;
  ~StillLayer() { Forget(); }

  // How many head commands of `pic` the texture holds for an area of w x h pixels; 0 when it
  // does not stand for this picture, and then the kept head and the last frame's commands are
  // let go: what changed is given a frame to settle before a new head is kept.
  size_t Reuse(const Picture& pic, int w, int h);
  // The head of `pic` that is the same as the last frame's (as far as the last call saw it), and
  // remembers this frame's commands for the next.
  size_t SteadyHead(const Picture& pic);
  // Whether the first n commands paint at least `minimumScreens` whole areas, enough to be
  // worth a copy of the whole area each frame.
  static bool WorthKeeping(const Picture& pic, size_t n, int w, int h, double minimumScreens = kMinimumScreens);
  // The texture to paint the first n commands into, cleared to transparent black and set as
  // the renderer's target (nullptr when the renderer cannot draw into textures). Keep(pic, n)
  // once they are painted.
  SDL_Texture* Begin(SDL_Renderer* r, int w, int h);
  void Keep(const Picture& pic, size_t n);
  SDL_Texture* texture() const { return texture_; }
  // Lets the texture go (a renderer that lost its targets, a new sprite table).
  void Forget();

  // The least a head must paint, in whole areas, to be kept. Its copy costs about one, and the
  // texture as much memory as a screen: a battle whose map alone stays still (the clear and the
  // map, two areas) gains nothing measurable from it, so only a head well beyond that is kept.
  static constexpr double kMinimumScreens = 2.5;

 private:
  SDL_Texture* texture_ = nullptr;
  int w_ = 0, h_ = 0;
  std::vector<DrawCommand> kept_;
  std::vector<uint64_t> lastHashes_;
};

}  // namespace eng

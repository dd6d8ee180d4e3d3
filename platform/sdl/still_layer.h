#pragma once
// Internal to platform/sdl: the still part of a frame, painted once into a texture and copied
// while it lasts. A battle's map, its build spots, the marks on the ground and the towers that
// stand idle lie among everything that moves; repainting them every frame is most of a
// software renderer's work.
//
// The layer holds a set of the picture's commands, in the picture's order, which need not be
// its first ones: a command may be held only when nothing drawn before it and left out of the
// layer overlaps it, so painting the layer first and the rest over it in order gives the frame
// the list describes (two commands that do not overlap may be drawn in either order). The
// held commands are kept whole beside the texture, and the texture stands for a frame only
// while the frame holds every one of them, unchanged (compared field by field) and still clear
// of what is drawn before them, in a drawing area of the same size: a sold or built spot, an
// enemy walking behind a tower, a scene change, a resize, a new language, a reloaded sprite
// table all end it.
//
// A new set is chosen from the commands that were in the last frame too, only when it paints
// enough of the screen to pay for its copy. A command that ended a layer (it changed, or
// something came to lie beneath it) is left out of the next ones for a while, twice as long
// each time it does it again, so a layer built around a busy tower is not painted every frame.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/draw/picture.h"

namespace eng {

class StillLayer {
 public:
  StillLayer() = default;
  StillLayer(const StillLayer&) = delete;
  StillLayer& operator=(const StillLayer&) = delete;
  ~StillLayer() { Forget(); }

  enum class Plan { None, Reuse, Repaint };
  // What to do with the commands [first, end) of `pic` in an area of w x h pixels: copy the
  // texture (Reuse), paint a new set into it (Repaint: Begin, paint, Keep), or paint it all
  // (None). With Reuse and Repaint, held() marks the commands the texture stands for.
  Plan Choose(const Picture& pic, size_t first, int w, int h, double minimumScreens = kMinimumScreens);
  // By command index: held in the layer (valid until the next Choose).
  const std::vector<bool>& held() const { return held_; }
  size_t heldCount() const { return heldCount_; }
  // The texture to paint the held commands into, cleared to transparent black and set as the
  // renderer's target (nullptr when the renderer cannot draw into textures). Keep(pic) once
  // they are painted.
  SDL_Texture* Begin(SDL_Renderer* r, int w, int h);
  void Keep(const Picture& pic);
  SDL_Texture* texture() const { return texture_; }
  // Lets the texture go (a renderer that lost its targets, a new sprite table).
  void Forget();

  // The least a held set must paint, in whole areas, to be kept. Its copy costs about one
  // opaque area, and the texture as much memory as a screen: a battle whose map alone stays
  // still gains nothing from it, so only a set well beyond that is kept.
  static constexpr double kMinimumScreens = 1.3;

 private:
  // Whether the kept set stands for the frame's commands from `first` on; marks them in held_.
  bool StillHolds(const Picture& pic, size_t first);
  // A new set from the commands of the last frame that have not ended a layer lately.
  void Select(const Picture& pic, size_t first, int w, int h);
  void RememberFrame();

  SDL_Texture* texture_ = nullptr;
  int w_ = 0, h_ = 0;
  long long frame_ = 0;
  std::vector<DrawCommand> kept_;
  std::vector<uint64_t> keptDigests_;
  std::vector<uint64_t> digests_;                 // this frame's, by command
  std::unordered_set<uint64_t> lastFrame_;        // the digests of the last frame's commands
  struct Ban {
    long long until;
    int times;
  };
  std::unordered_map<uint64_t, Ban> banned_;      // commands that ended a layer, by digest
  std::vector<bool> held_;
  size_t heldCount_ = 0;
};

}  // namespace eng

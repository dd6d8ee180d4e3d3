#pragma once
// The order a drawer runs a picture in, so that commands drawn from the same texture run
// together: one draw call each run instead of one per sprite.
//
// A command may move earlier than the picture lists it only past commands it does not
// overlap, so the picture drawn is the one the list describes (the sorting rules of
// picture.h decide only where drawings overlap; elsewhere the order is free). Commands are
// gathered into runs of one texture and clip: each command joins the latest run of its own
// texture when no later run overlaps it (looking back a few runs), and starts a new run
// otherwise. Overlap is judged on the bounds of each run, so it is cautious: it may keep two
// commands apart that could have been drawn together, never the other way round. A command
// whose bounds lie wholly off the picture's screen is left out: it would paint nothing.
#include <cstdint>
#include <vector>

#include "platform/draw/picture.h"

namespace eng {

// What a command is drawn from: an atlas page, a picture of its own, flat colour, or (text,
// the radial fill) something of its own that joins nothing.
struct TextureKey {
  static constexpr int64_t kFlat = -1;
  static int64_t Of(const DrawCommand& c, size_t index);
};

// The screen rectangle a command may paint (bottom-left origin), a little generous: text is
// measured from its letters' count, not shaped.
Rect CommandBounds(const DrawCommand& c);

class DrawBatches {
 public:
  struct Run {
    int64_t key;
    uint32_t first, count;  // a slice of order()
  };
  // Orders the commands; the result stays valid until the next Build.
  void Build(const Picture& pic) { Build(pic, 0, pic.commands.size()); }
  // Orders the commands [first, last) alone (order() holds their indices into the picture);
  // with `only`, those of them whose mark there equals `marked`.
  void Build(const Picture& pic, size_t first, size_t last, const std::vector<bool>* only = nullptr, bool marked = true);
  const std::vector<uint32_t>& order() const { return order_; }
  const std::vector<Run>& runs() const { return runs_; }

  static constexpr int kLookBack = 24;  // runs a command may move back over

 private:
  struct Open {
    int64_t key;
    bool clipped;
    Rect clip, bounds;
    uint32_t head, tail, count;
  };
  std::vector<Open> open_;
  std::vector<uint32_t> next_;
  std::vector<uint32_t> order_;
  std::vector<Run> runs_;
};

}  // namespace eng

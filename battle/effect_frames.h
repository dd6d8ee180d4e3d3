#pragma once
// The look of a short battle effect (an explosion, a puff of smoke, a splash, a flash): a run
// of pictures shown one after another, while the drawn picture grows or shrinks and fades in
// or out. It starts afresh each time its object is enabled, so a pooled effect replays; a
// scale or alpha that does not move is only set then (another part may fade it meanwhile).
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/reflect.h"

namespace eng {
class SpriteRenderer;
}

class EffectFrames : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> m_render;  // the drawn picture (a child, so the root keeps its scale)
  std::vector<std::string> LIST_SPRITE;    // the frames; empty: the picture stays as it is
  float fFrameTime = 0.06f;                // seconds per frame
  bool bLoop = false;                      // wrap to the first frame, else hold the last
  float fDuration = 0.5f;                  // seconds over which scale and alpha move
  float fStartScale = 1, fEndScale = 1;
  float fStartAlpha = 1, fEndAlpha = 1;
  float fDelayFade = 0;                    // seconds before scale and alpha start to move
  float fRiseY = 0;                        // world units the picture rises over the duration

  void OnEnable() override;
  void Update() override;
  void Reflect(eng::Fields& f) override;

 private:
  void Apply(bool restart);
  float age_ = 0;
  float baseY_ = 0;
  bool haveBase_ = false;
};

#pragma once
// The little word that pops up where an ordinary enemy dies.
#include <string>
#include <vector>

#include "platform/object.h"

namespace eng {
class SpriteRenderer;
}

class EnemyDieText : public eng::Component {
 public:
  eng::Ref<eng::GameObject> m_tranOfRender;
  eng::Ref<eng::SpriteRenderer> m_spriteRender;
  std::vector<std::string> LIST_SPRITE;
  int _index = 0;

  void OnEnable() override;
  void Reflect(eng::Fields& f) override;
};

#pragma once
// Plays an enemy's walk or attack clip, and freezes its pose.
#include <string>

#include "platform/enum.h"
#include "platform/object.h"

namespace eng {
class Animator;
}

class EnemyAnimation : public eng::Component {
 public:
  KEL_NESTED_ENUM(ANI, Move, Attack);
  eng::Ref<eng::Animator> m_animator;
  std::string m_aniMove;    // the walk clip's name
  std::string m_aniAttack;  // the attack clip's name; empty: none

  void Play(ANI _ani, float _speed);
  void Stop();
  void Reflect(eng::Fields& f) override;
};

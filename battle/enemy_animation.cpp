/*
 * Starts the walk or attack clip on the animator at a given speed, or halts it.
 */
#include "battle/enemy_animation.h"

#include "platform/anim/animator.h"
#include "platform/reflect.h"
#include "platform/templates.h"

void EnemyAnimation::Reflect(eng::Fields& f) {
  f.Field("m_animator", m_animator);
  f.Field("m_aniMove", m_aniMove);
  f.Field("m_aniAttack", m_aniAttack);
}

void EnemyAnimation::Play(ANI _ani, float _speed) {
  eng::Animator* a = m_animator.get();
  if (!a) return;
  // Set even when no attack clip is named: the clip already playing then goes on at this speed.
  a->speed = _speed;
  if (_ani == ANI::Move) a->Play(m_aniMove);
  else if (!m_aniAttack.empty()) a->Play(m_aniAttack);
}

void EnemyAnimation::Stop() {
  if (eng::Animator* a = m_animator.get()) a->speed = 0;
}

KEL_REGISTER_COMPONENT(EnemyAnimation);

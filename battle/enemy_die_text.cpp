#include "battle/enemy_die_text.h"

#include "platform/draw/renderers.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/templates.h"

void EnemyDieText::Reflect(eng::Fields& f) {
  f.Field("m_tranOfRender", m_tranOfRender);
  f.Field("m_spriteRender", m_spriteRender);
  f.Field("LIST_SPRITE", LIST_SPRITE);
}

void EnemyDieText::OnEnable() {
  if (m_tranOfRender)
    m_tranOfRender->transform().SetLocalEulerAngles({0, 0, static_cast<float>(eng::Random::Range(-13, 13))});
  if (LIST_SPRITE.empty()) return;
  _index = eng::Random::Range(0, static_cast<int>(LIST_SPRITE.size()));
  if (eng::SpriteRenderer* r = m_spriteRender.get()) r->sprite = LIST_SPRITE[static_cast<size_t>(_index)];
}

KEL_REGISTER_COMPONENT(EnemyDieText);

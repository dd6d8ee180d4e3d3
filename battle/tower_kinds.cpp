#include "battle/tower_kinds.h"

#include "battle/bullets.h"
#include "battle/enemy.h"
#include "battle/look_checks.h"
#include "battle/the_obj_pooling_manager.h"
#include "platform/draw/renderers.h"
#include "platform/templates.h"

using tower_looks::CheckCount;
using tower_looks::CheckSprite;

// ---- archer ----------------------------------------------------------------------------------

// The figure's sprites are checked before the tower's, so a template with both wrong names the figure.
void TowerArcher::Reflect(eng::Fields& f) {
  f.Field("m_StartBullet1", m_StartBullet1);
  f.Field("m_ArcherRender", m_ArcherRender);
  f.Field("m_sprArcher_normal", m_sprArcher_normal);
  f.Field("m_sprArcher_attack", m_sprArcher_attack);
  CheckSprite(f, "m_sprArcher_normal", m_sprArcher_normal);
  CheckSprite(f, "m_sprArcher_attack", m_sprArcher_attack);
  Tower::Reflect(f);
}

void TowerArcher::FireOneArrow(Enemy* _enemy) {
  _bullet = FireBezier(ITEMS_POOLING::Bullet_TowerArcher, m_StartBullet1, _enemy, SFX::attack_archer, true);
}

void TowerArcher::Attack(Enemy* _enemy) {
  if (!IsPlaying() || !_enemy->isInGameplay()) return;
  if (eTowerLevel == TOWER_LEVEL::level_1 || eTowerLevel == TOWER_LEVEL::level_2) FireOneArrow(_enemy);
  else StartCoroutine(IeVolley(_enemy));
}

eng::Routine TowerArcher::IeVolley(eng::Ref<Enemy> _enemy) {
  for (int i = 0; i < NumberOfBulletNow(); ++i) {
    if (Enemy* e = _enemy.get(); e && e->isInGameplay()) {
      _bullet = FireBezier(ITEMS_POOLING::Bullet_TowerArcher, m_StartBullet1, e, SFX::attack_archer, false);
    }
    co_await eng::WaitSeconds(_wait);
  }
}

// ---- thunder ---------------------------------------------------------------------------------

void TowerElectric::Reflect(eng::Fields& f) {
  Tower::Reflect(f);
  f.Field("m_objThunder", m_objThunder);
  f.Field("m_tranBulletPos", m_tranBulletPos);
  f.Field("LIST_ELECTRIC_LEVEL", LIST_ELECTRIC_LEVEL);
  CheckCount(f, "LIST_ELECTRIC_LEVEL", LIST_ELECTRIC_LEVEL, 5);
}

void TowerElectric::SetTowerRender(TOWER_LEVEL _level) {
  Tower::SetTowerRender(_level);
  auto arc = [this](size_t i) -> TheElectric* {
    return i < LIST_ELECTRIC_LEVEL.size() ? LIST_ELECTRIC_LEVEL[i].get() : nullptr;
  };
  if (_level == TOWER_LEVEL::level_4) {
    m_MainTheElectric1 = arc(3);
    m_MainTheElectric2 = arc(4);
  } else {
    m_MainTheElectric1 = arc(static_cast<size_t>(eng::Value(_level)));
    m_MainTheElectric2 = nullptr;
  }
}

void TowerElectric::Attack(Enemy* _enemy) {
  if (!IsPlaying() || !_enemy->isInGameplay()) return;
  PlaySfx(SFX::attack_thunder);
  eng::Vec2 body = _enemy->BodyPoint();
  if (TheElectric* a = m_MainTheElectric1.get()) a->ShowElectric(body);
  if (TheElectric* a = m_MainTheElectric2.get()) a->ShowElectric(body);
  StartCoroutine(IeThunder(_enemy->BodyPoint3()));
  _enemy->HEALTH.ReduceHp(DamageNow());
}

eng::Routine TowerElectric::IeThunder(eng::Vec3 _at) {
  eng::GameObject* flash = m_objThunder.get();
  if (!flash) co_return;
  float s = kThunderScale[std::clamp(eng::Value(eTowerLevel), 0, 3)];
  // Just in front of the body it strikes.
  flash->transform().SetPosition({_at.x, _at.y, _at.z - 0.02f});
  flash->transform().SetLocalScale({s, s, s});
  flash->SetActive(true);
  co_await eng::WaitSeconds(_wait);
  if (eng::GameObject* f = m_objThunder.get()) f->SetActive(false);
}

// ---- gunner ----------------------------------------------------------------------------------

void TowerGunner::Reflect(eng::Fields& f) {
  Tower::Reflect(f);
  f.Field("objFire_0", objFire_0);
  f.Field("objFire_45", objFire_45);
  f.Field("objFire_90", objFire_90);
  f.Field("objFire_135", objFire_135);
  f.Field("objFire_180", objFire_180);
}

eng::GameObject* TowerGunner::ChooseFire(eng::Vec2 t, eng::Vec2 e) const {
  if (e.x > t.x) {
    if (t.y < e.y) return objFire_0.get();
    return (e.x - t.x) > (t.y - e.y) ? objFire_45.get() : objFire_90.get();
  }
  if (t.y < e.y) return objFire_180.get();
  return (t.x - e.x) > (t.y - e.y) ? objFire_135.get() : objFire_90.get();
}

void TowerGunner::Attack(Enemy* _enemy) {
  if (!IsPlaying() || _enemy->isStatus(Enemy::STATUS::Die)) return;
  PlaySfx(SFX::attack_gunmen);
  _enemy->HEALTH.ReduceHp(DamageNow());
  if (eng::GameObject* fire = ChooseFire(vCurrentPos.xy(), _enemy->GetCurrentPos())) fire->SetActive(true);
}

// ---- magic -----------------------------------------------------------------------------------

// As the archer's: the figure first.
void TowerMagic::Reflect(eng::Fields& f) {
  f.Field("m_WitchSpriterRenderer", m_WitchSpriterRenderer);
  f.Field("m_spriteWitch_normal", m_spriteWitch_normal);
  f.Field("m_spriteWitch_attack", m_spriteWitch_attack);
  CheckSprite(f, "m_spriteWitch_normal", m_spriteWitch_normal);
  CheckSprite(f, "m_spriteWitch_attack", m_spriteWitch_attack);
  Tower::Reflect(f);
  f.Field("m_tranStartBullet", m_tranStartBullet);
}

void TowerMagic::Attack(Enemy* _enemy) {
  if (!IsPlaying() || !_enemy->isInGameplay()) return;
  StartCoroutine(IeWitch(_enemy->GetCurrentPos().x <= GetCurrentPos().x ? 0.0f : 180.0f));
  eng::GameObject* obj = TheObjPoolingManager::Spawn(ITEMS_POOLING::Bullet_TowerMagic, [&](eng::GameObject& bolt) {
    PlaySfx(SFX::attack_magic);
    if (auto* b = bolt.GetComponent<BulletMove>()) b->Shot(PosOf(m_tranStartBullet, GetCurrentPos()), _enemy, this);
  });
  if (obj) _bullet = obj;
}

eng::Routine TowerMagic::IeWitch(float _angle) {
  if (eng::SpriteRenderer* r = m_WitchSpriterRenderer.get()) r->sprite = m_spriteWitch_attack;
  co_await eng::WaitSeconds(_wait);
  if (eng::SpriteRenderer* r = m_WitchSpriterRenderer.get()) {
    r->sprite = m_spriteWitch_normal;
    r->transform().SetLocalEulerAngles({0, _angle, 0});
  }
}

// ---- poison ----------------------------------------------------------------------------------

void TowerPoision::Reflect(eng::Fields& f) {
  Tower::Reflect(f);
  f.Field("m_tranBulletPos", m_tranBulletPos);
}

void TowerPoision::Attack(Enemy* _enemy) {
  if (!IsPlaying() || !_enemy->isInGameplay()) return;
  _bullet = FireBezier(ITEMS_POOLING::Bullet_Posion, m_tranBulletPos, _enemy, SFX::attack_poison, false);
}

// ---- rocket launcher -------------------------------------------------------------------------

void TowerRocketLaucher::Reflect(eng::Fields& f) {
  Tower::Reflect(f);
  f.Field("m_tranBulletPos1", m_tranBulletPos1);
}

void TowerRocketLaucher::Attack(Enemy* _enemy) {
  if (!IsPlaying() || !_enemy->isInGameplay()) return;
  if (eTowerLevel == TOWER_LEVEL::level_1 || eTowerLevel == TOWER_LEVEL::level_2)
    _bullet = FireBezier(ITEMS_POOLING::Bullet_RocketLaucher, m_tranBulletPos1, _enemy, SFX::attack_rocket_laucher, false);
  else
    StartCoroutine(IeVolley(_enemy));
}

eng::Routine TowerRocketLaucher::IeVolley(eng::Ref<Enemy> _enemy) {
  for (int i = 0; i < kVolley; ++i) {
    if (Enemy* e = _enemy.get(); e && e->isInGameplay())
      _bullet = FireBezier(ITEMS_POOLING::Bullet_RocketLaucher, m_tranBulletPos1, e, SFX::attack_rocket_laucher, false);
    co_await eng::WaitSeconds(_wait);
  }
}

// ---- stone -----------------------------------------------------------------------------------

void TowerStone::Reflect(eng::Fields& f) {
  Tower::Reflect(f);
  f.Field("m_StartBullet", m_StartBullet);
}

void TowerStone::Attack(Enemy* _enemy) {
  if (!IsPlaying() || !_enemy->isInGameplay()) return;
  _bullet = FireBezier(ITEMS_POOLING::Bullet_TowerStone, m_StartBullet, _enemy, SFX::attack_cannonner, false);
}

KEL_REGISTER_COMPONENT(TowerArcher);
KEL_REGISTER_COMPONENT(TowerElectric);
KEL_REGISTER_COMPONENT(TowerGunner);
KEL_REGISTER_COMPONENT(TowerMagic);
KEL_REGISTER_COMPONENT(TowerPoision);
KEL_REGISTER_COMPONENT(TowerRocketLaucher);
KEL_REGISTER_COMPONENT(TowerStone);

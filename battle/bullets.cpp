#include "battle/bullets.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy.h"
#include "services/sfx.h"
#include "battle/the_obj_pooling_manager.h"
#include "core/the_event_manager.h"
#include "platform/draw/renderers.h"
#include "platform/templates.h"
#include "platform/time.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr eng::Vec3 kRestingTurn{0, 0, 90};

bool InPlay(const eng::Ref<Enemy>& e) {
  Enemy* p = e.get();
  return p && p->isInGameplay();
}
}  // namespace

// ---- the arc ---------------------------------------------------------------------------------

eng::Vec2 Bezier::GetBezier(eng::Vec2 _from, eng::Vec2 _to, float _time, float _high) {
  // From (0, 0) to (4, 0) with _high 2 the control point is (2, 2), and at _time 0.5 the result is
  // (2, 1): the arc rises only half of _high. Both statics are overwritten by every call.
  vHigh = (_from + _to) / 2.0f + eng::Vec2{0, _high};
  float u = 1.0f - _time;
  vBezier = _from * (u * u) + vHigh * (2.0f * u * _time) + _to * (_time * _time);
  return vBezier;
}

// ---- arc flight --------------------------------------------------------------------------------

void BulletBezier::Reflect(eng::Fields& f) {
  f.Field("fSpeed", fSpeed);
  f.Field("fHigh", fHigh);
  f.Field("bIsBulletPosion", bIsBulletPosion);
}

void BulletBezier::Awake() {
  m_tranform = &transform();
  m_obj = gameObject();
}

void BulletBezier::Shot(eng::Vec2 _startpos, Enemy* _enemy, Tower* _tower) {
  transform().SetPosition({_startpos.x, _startpos.y, 0});
  m_enemy = _enemy;
  fired_.Remember(_tower);
  _time = 0;
  vStartPos = vCurrentPos = _startpos;
  if (_enemy) vEnemyPos = _enemy->BodyPoint();
  bShot = true;
}

void BulletBezier::Update() {
  if (!bShot) return;
  // _time is the fraction of the arc covered, so fSpeed counts arcs per second: at 2 the flight
  // takes half a second whatever the distance.
  _time += eng::Time::deltaTime() * fSpeed;
  // The curve is recomputed from the fixed start to the enemy's latest point, so the whole arc
  // bends after a moving target.
  if (InPlay(m_enemy)) vEnemyPos = m_enemy->BodyPoint();
  if (_time <= 1.0f) {
    eng::Vec2 p = Bezier::GetBezier(vStartPos, vEnemyPos, _time, fHigh);
    // Rotation needs the previous point as well as the new one, so it must run before vCurrentPos
    // is replaced.
    Rotation(vCurrentPos, p);
    transform().SetPosition({p.x, p.y, 0});
    vCurrentPos = p;
    return;
  }
  // Clearing bShot first keeps a lingering flask from flying on. The flask stays active for
  // kFlaskLinger, so its Arrive runs only when Destroy deactivates it.
  bShot = false;
  if (!bIsBulletPosion) {
    gameObject()->SetActive(false);
  } else if (!IsInvoking("Destroy")) {
    Invoke("Destroy", kFlaskLinger, [this] { Destroy(); });
  }
}

// Despite the name the object is only deactivated, which keeps it available for reuse.
void BulletBezier::Destroy() { gameObject()->SetActive(false); }

int BulletBezier::DamageOfTower() const { return fired_.Damage(); }

// If the enemy no longer exists the damage is simply dropped.
void BulletBezier::HitEnemy() {
  if (Enemy* e = m_enemy.get()) e->HEALTH.ReduceHp(DamageOfTower());
}

void BulletBezier::OnDisable() {
  // Only the projectile turning itself off is an arrival; a scene closing around it is not.
  if (!gameObject()->activeSelf()) Arrive();
  // The resting turn is restored after Arrive because BulletArcher::Arrive copies the flight angle
  // to the arrow it leaves behind.
  transform().SetEulerAngles(kRestingTurn);
}

// ---- arrows, rockets, flasks ---------------------------------------------------------------

void BulletArcher::Reflect(eng::Fields& f) {
  BulletBezier::Reflect(f);
  f.Field("bIsArcher", bIsArcher);
  f.Field("bIsRocket", bIsRocket);
}

void BulletArcher::OnEnable() { Invoke("AllowShowDetail", kArmAfter, [this] { AllowShowDetail(); }); }

void BulletArcher::Rotation(eng::Vec2 _f, eng::Vec2 _t) {
  // The small offset keeps the divisor from being zero on a vertical step: a rise of 1 gives
  // atan(1000), about 89.9 degrees.
  xDis = (_t.x - _f.x) + 0.001f;
  yDis = _t.y - _f.y;
  alphal = std::atan(yDis / xDis) * kRadToDeg;
  // atan only covers -90 to 90 degrees, so leftward steps need a half turn: a step of (-1, 1)
  // gives about -45, corrected to 135.
  if (xDis <= 0) alphal += 180.0f;
  _qua = {0, 0, alphal};
  transform().SetEulerAngles(_qua);
}

void BulletArcher::Arrive() {
  eng::Vec3 at = transform().position();
  if (bIsArcher) {
    // The damage comes first so that the test below sees its outcome: an arrow is left behind only
    // if the enemy is gone or inactive after the hit.
    HitEnemy();
    Enemy* e = m_enemy.get();
    if ((!e || !e->gameObject()->activeInHierarchy()) && bAllowShowDetail) {
      eng::Vec3 turn = transform().eulerAngles();
      if (eng::GameObject* fx = TheObjPoolingManager::SpawnAt(ITEMS_POOLING::BowDetail, at, turn)) _detailOfBow = fx;
    }
  } else if (bIsRocket) {
    if (!bAllowShowDetail) return;
    // A rocket does not call HitEnemy; it posts its landing point and damage as an event instead.
    if (fired_.tower) TheEventManager::PostEvent_RocketHit(at.xy(), fired_.Damage());
    if (eng::GameObject* fx = TheObjPoolingManager::SpawnAt(ITEMS_POOLING::Explosion_of_Rocket, at)) {
      objExplosion = fx;
      PlaySfx(SFX::explosion);
    }
  } else if (bIsBulletPosion) {
    if (!bAllowShowDetail) return;
    HitEnemy();
    if (eng::GameObject* fx = TheObjPoolingManager::SpawnAt(ITEMS_POOLING::Explosion_Poision, at)) objExplosion = fx;
    PlaySfx(SFX::explosion_poison);
  }
}

// ---- stones ----------------------------------------------------------------------------------

void BulletStone::OnEnable() { Invoke("AllowShowCrackHole", 1.0f, [this] { AllowShowCrackHole(); }); }

void BulletStone::Arrive() {
  // The flag gates the damage as well as the sound and the crack.
  if (!bAllowShowCrackHole) return;
  HitEnemy();
  PlaySfx(SFX::stone_crack);
  TheObjPoolingManager::SpawnAt(ITEMS_POOLING::CrackHole, transform().position());
}

// ---- the magic bolt --------------------------------------------------------------------------

void BulletMove::Reflect(eng::Fields& f) { f.Field("fSpeed", fSpeed); }

void BulletMove::Awake() {
  m_tranform = &transform();
  m_obj = gameObject();
}

void BulletMove::Shot(eng::Vec2 _startpos, Enemy* _enemy, Tower* _tower) {
  transform().SetPosition({_startpos.x, _startpos.y, 0});
  m_enemy = _enemy;
  fired_.Remember(_tower);
  vCurrentPos = _startpos;
  // With no enemy the bolt aims at its own start, so its first Update ends the flight without
  // damage.
  vEnemyPos = _enemy ? _enemy->GetCurrentPos() : _startpos;
  bShot = true;
}

void BulletMove::Update() {
  if (!bShot) return;
  if (InPlay(m_enemy)) vEnemyPos = m_enemy->BodyPoint();
  eng::Vec2 d = vEnemyPos - vCurrentPos;
  float dist = d.Length(), step = fSpeed * eng::Time::deltaTime();
  // Landing exactly when the step covers the distance prevents overshoot, avoids dividing by zero
  // and makes the equality test below reliable. With dist 1 and step 0.1 the bolt moves a tenth of
  // the way; with dist 0.05 it lands.
  vCurrentPos = dist <= step ? vEnemyPos : vCurrentPos + d * (step / dist);
  transform().SetPosition({vCurrentPos.x, vCurrentPos.y, 0});
  if (vCurrentPos == vEnemyPos) HitEnemy();
}

void BulletMove::HitEnemy() {
  if (Enemy* e = m_enemy.get()) e->HEALTH.ReduceHp(fired_.Damage());
  gameObject()->SetActive(false);
}

// ---- the plain bullet and the laser ----------------------------------------------------------

void TheBullet::Reflect(eng::Fields& f) { f.Field("fSpeed", fSpeed); }
void TheBullet::Awake() { m_transform = &transform(); }

void TheBullet::Shot(eng::Vec2 _target) {
  // The flight starts from wherever the object stands, so it must be positioned before Shot is
  // called.
  vCurrentPos = transform().position().xy();
  vTargetPos = _target;
  flying_ = true;
}

void TheBullet::Update() {
  if (!flying_) return;
  eng::Vec2 d = vTargetPos - vCurrentPos;
  float dist = d.Length(), step = fSpeed * eng::Time::deltaTime();
  vCurrentPos = dist <= step ? vTargetPos : vCurrentPos + d * (step / dist);
  transform().SetPosition({vCurrentPos.x, vCurrentPos.y, transform().position().z});
  if (vCurrentPos == vTargetPos) {
    // With the flag cleared, an object activated again stays still until the next Shot.
    flying_ = false;
    gameObject()->SetActive(false);
  }
}

void BulletLaser::Reflect(eng::Fields& f) { f.Field("m_lineRenderer", m_lineRenderer); }

void BulletLaser::Shot(Enemy* _enemy) {
  m_enemy = _enemy;
  vStarPos = transform().position().xy();
  bAllowShot = _enemy != nullptr;
  if (eng::LineRenderer* l = m_lineRenderer.get()) l->SetEnabled(bAllowShot);
  // Drawing at once replaces the endpoints of an earlier beam before the next Update.
  if (bAllowShot) DrawLine();
}

void BulletLaser::DrawLine() {
  eng::LineRenderer* l = m_lineRenderer.get();
  Enemy* e = m_enemy.get();
  if (!l || !e) return;
  // Only the far end follows the enemy; the start stays where it was when Shot ran.
  vEnemyPos = e->GetCurrentPos();
  l->useWorldSpace = true;
  l->positions = {{vStarPos.x, vStarPos.y, kDepth}, {vEnemyPos.x, vEnemyPos.y, kDepth}};
}

void BulletLaser::StopShot() {
  bAllowShot = false;
  if (eng::LineRenderer* l = m_lineRenderer.get()) l->SetEnabled(false);
}

void BulletLaser::Update() {
  if (!bAllowShot) return;
  if (InPlay(m_enemy)) DrawLine();
  else StopShot();
}

// ---- the electric arc ------------------------------------------------------------------------

void TheElectric::Awake() {
  m_lineRenderer = GetComponent<eng::LineRenderer>();
  objLineRender = gameObject();
  // The arc's start is recorded here, and ShowElectric replaces only the end.
  LIST_POS[0] = transform().position().xy();
}

void TheElectric::ShowElectric(eng::Vec2 _enemy) {
  objLineRender = gameObject();
  objLineRender->SetActive(true);
  LIST_POS[1] = _enemy;
  if (!m_lineRenderer) m_lineRenderer = GetComponent<eng::LineRenderer>();
  if (m_lineRenderer) {
    m_lineRenderer->useWorldSpace = true;
    m_lineRenderer->positions = {{LIST_POS[0].x, LIST_POS[0].y, 0}, {_enemy.x, _enemy.y, 0}};
  }
  Invoke("TurnOffLine", kShowFor, [this] { TurnOffLine(); });
}

void TheElectric::TurnOffLine() { gameObject()->SetActive(false); }

KEL_REGISTER_COMPONENT(BulletBezier);
KEL_REGISTER_COMPONENT(BulletArcher);
KEL_REGISTER_COMPONENT(BulletStone);
KEL_REGISTER_COMPONENT(BulletMove);
KEL_REGISTER_COMPONENT(TheBullet);
KEL_REGISTER_COMPONENT(BulletLaser);
KEL_REGISTER_COMPONENT(TheElectric);

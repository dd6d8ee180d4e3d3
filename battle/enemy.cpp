#include "battle/enemy.h"

#include "battle/enemy_animation.h"
#include "battle/enemy_move.h"
#include "battle/game_data.h"
#include "battle/play_area.h"
#include "services/sfx.h"
#include "battle/soldier.h"
#include "battle/the_enemy_pooling.h"
#include "battle/the_level.h"
#include "battle/the_obj_pooling_manager.h"
#include "battle/time_life.h"
#include "core/config/enemies_data.h"
#include "core/the_event_manager.h"
#include "platform/resets.h"
#include "platform/templates.h"

namespace {
constexpr eng::Vec3 kParked{1000, 1000, 0};
}  // namespace

// ---- health ------------------------------------------------------------------------------------

void Health::Init(Enemy* enemy) {
  m_Enemy = enemy;
  TranHpBar = enemy->tranHPBar ? &enemy->tranHPBar->transform() : nullptr;
  TheLevel* level = TheLevel::Instance.get();
  int wave = level ? level->iCurrentWave + 1 : 1;
  int waves = level ? level->iMAX_WAVE_CONFIG : 1;
  const int hp = enemy->DATA ? enemy->DATA->GetHp(wave, waves) : 1;
  iOriginalHp = iCurrentHp = level ? level->ScaledHp(hp) : hp;
  ShowHpBar(1.0f);
}

void Health::ReduceHp(int _hp) {
  // Die clears ALIVE, so later hits and remaining poison ticks on a dead enemy do nothing.
  if (!m_Enemy || !m_Enemy->isInGameplay() || !m_Enemy->m_tranBodyPoint) return;
  eng::Vec3 body = m_Enemy->m_tranBodyPoint->transform().position();
  TheObjPoolingManager::SpawnAt(ITEMS_POOLING::BloodOfEnemy, body);
  iCurrentHp -= _hp;
  if (iCurrentHp < 0) {
    iCurrentHp = 0;
    // The marks must be placed before Die, which parks the enemy and so changes the position they
    // are placed at.
    ShowMarkOfBlood();
    m_Enemy->SetStatus(Enemy::STATUS::Die);
  }
  // 30 of 120 points left gives 0.25; the test avoids dividing by zero.
  ShowHpBar(iOriginalHp > 0 ? static_cast<float>(iCurrentHp) / static_cast<float>(iOriginalHp) : 0.0f);
}

void Health::ShowMarkOfBlood() {
  eng::Vec3 at = m_Enemy->transform().position();
  at.z = 0;
  auto place = [&](ITEMS_POOLING k) {
    // The last effect that spawned is kept, so for infantry the blood mark replaces the text.
    if (eng::GameObject* fx = TheObjPoolingManager::SpawnAt(k, at)) objBloodMark = fx;
  };
  if (m_Enemy->DATA && m_Enemy->DATA->bIsBoss) {
    place(ITEMS_POOLING::Explosion_of_mine);
    return;
  }
  place(ITEMS_POOLING::EffEnemyText);
  if (m_Enemy->DATA && m_Enemy->DATA->bIsInfantry) place(ITEMS_POOLING::BloodMark);
}

void Health::ShowHpBar(float fraction) {
  vHpBar.x = fraction;
  if (TranHpBar) TranHpBar->SetLocalScale(vHpBar);
}

// ---- enemy -------------------------------------------------------------------------------------

void Enemy::Reflect(eng::Fields& f) {
  f.Field("eEnemyID", eEnemyID);
  f.Field("m_auEnemyDie", m_auEnemyDie);
  f.Field("m_tranBodyPoint", m_tranBodyPoint);
  f.Field("tranHPBar", tranHPBar);
}

void Enemy::Awake() {
  m_EnemyMove = GetComponent<EnemyMove>();
  m_enemyAnimation = GetComponent<EnemyAnimation>();
  m_tranform = &transform();
  DATA = EnemyRecord(eEnemyID);
}

void Enemy::Start() { SetStatus(STATUS::Init); }

// A rocket's blast is not heard here: TheEnemyPooling hands it to the enemies it reaches.
void Enemy::OnEnable() {
  iEnableOrder = ++enableCount_;
  TheEventManager::OnUsedPower.Subscribe(this, &Enemy::HandlePowerUp);
}

void Enemy::OnDisable() {
  TheEventManager::OnUsedPower.Unsubscribe(this, &Enemy::HandlePowerUp);
  if (TheEnemyPooling* pools = TheEnemyPooling::Instance.get()) pools->Returned(this);
}

void Enemy::OnDestroy() {
  if (TheEnemyPooling* pools = TheEnemyPooling::Instance.get()) pools->Forget(this);
}

void Enemy::Park() {
  transform().SetPosition(kParked);
  gameObject()->SetActive(false);
}

void Enemy::SetStatus(STATUS s) {
  eStatus = s;
  switch (s) {
    case STATUS::Init:
      HEALTH.Init(this);
      if (m_EnemyMove) m_EnemyMove->Init();
      // Set before the birth event, so its listeners already see a living enemy.
      ALIVE = true;
      TheEventManager::PostEvent_OnEnemyIsBorn(this);
      SetStatus(STATUS::Moving);
      break;
    case STATUS::Moving:
      if (m_enemyAnimation) m_enemyAnimation->Play(EnemyAnimation::ANI::Move, DATA && DATA->bIsBoss ? 0.5f : 1.0f);
      break;
    case STATUS::Attacking:
      if (m_EnemyMove) m_EnemyMove->Rotation(0);
      if (m_enemyAnimation) m_enemyAnimation->Play(EnemyAnimation::ANI::Attack, 1.0f);
      break;
    case STATUS::Die:
      ALIVE = false;
      PlayClip(m_auEnemyDie);
      // Posted before Park, while the enemy still stands where it died.
      TheEventManager::PostEvent_OnEnemyIsDetroyOnRoad(this);
      Park();
      break;
    case STATUS::CompleteMission:
      ALIVE = false;
      PlaySfx(SFX::heart);
      TheEventManager::PostEvent_OnEnemyCompletedRoad(this);
      Park();
      break;
  }
}

bool Enemy::isInGameplay() const {
  if (!ALIVE) return false;
  return InPlayArea(GetCurrentPos());
}

eng::Vec2 Enemy::BodyPoint() const {
  return m_tranBodyPoint ? m_tranBodyPoint->transform().position().xy() : GetCurrentPos();
}

eng::Vec3 Enemy::BodyPoint3() const {
  return m_tranBodyPoint ? m_tranBodyPoint->transform().position() : transform().position();
}

float Enemy::WalkingSpeed() const { return DATA ? ReducedSpeed(*DATA) : 0.0f; }
int Enemy::DamageToSoldier() const { return DATA ? ReducedDamage(*DATA) : 0; }

void Enemy::SetSoldierAttack(Soldier* soldier) {
  CURRENT_SOLDIER_TARGET = soldier;
  // The first blow comes after 0.05 s, then one every fConfig_AttackSpeed seconds. While that
  // repeat runs, a new soldier only replaces the target.
  if (!IsInvoking("AttackSoldier") && DATA)
    InvokeRepeating("AttackSoldier", 0.05f, DATA->fConfig_AttackSpeed, [this] { AttackSoldier(); });
}

void Enemy::AttackSoldier() {
  Soldier* soldier = CURRENT_SOLDIER_TARGET.get();
  float range = DATA ? DATA->fConfig_RangeToAttack : 0;
  eng::Vec2 me = GetCurrentPos();
  // A soldier that is gone is out of reach.
  float d = soldier ? eng::Vec2::Distance(me, soldier->GetCurrentPos()) : range + 1;
  if (d < range) {
    // A frozen enemy deals no blow, but the repeat goes on, so it can strike again after thawing.
    if (!bIsFreeze) {
      SetStatus(STATUS::Attacking);
      if (CURRENT_SOLDIER_TARGET) soldier->ReduceHP(DamageToSoldier());
    }
    // Has to follow SetStatus, because entering Attacking turns the body to 0.
    if (m_EnemyMove) m_EnemyMove->Rotation(soldier->GetCurrentPos().x <= me.x ? 180.0f : 0.0f);
  } else if (!isStatus(STATUS::Moving)) {
    // The repeat ends only on leaving another state; an enemy still walking keeps it and strikes
    // once the soldier is in reach.
    SetStatus(STATUS::Moving);
    CancelInvoke("AttackSoldier");
  }
}

void Enemy::HitRocket(eng::Vec2 _pos, int _damage) {
  if (eng::Vec2::Distance(BodyPoint(), _pos) < kExplosionReach) HEALTH.ReduceHp(_damage);
}

void Enemy::HitPondOfPoison() { StartCoroutine(PoisonTicks()); }

// Ten ticks, the first after a second. With 200 original hit points each takes 200 * 0.05 + 10 =
// 20. Each call of HitPondOfPoison starts its own run.
eng::Routine Enemy::PoisonTicks() {
  for (int tick = 0; tick < 10; ++tick) {
    co_await eng::WaitSeconds(kPoisonTick);
    HEALTH.ReduceHp(static_cast<int>(static_cast<float>(HEALTH.iOriginalHp) * 0.05f) + 10);
  }
}

void Enemy::HandlePowerUp(POWER_UP _powerUp, eng::Vec2 _pos) {
  float d = eng::Vec2::Distance(GetCurrentPos(), _pos);
  switch (_powerUp) {
    case POWER_UP::freeze: {
      if (d > kFreezeReach) return;
      bIsFreeze = true;
      if (m_enemyAnimation) m_enemyAnimation->Stop();
      if (m_EnemyMove) m_EnemyMove->fMoveSpeed = 0;
      float t = UpgradedSkillValue(UPGRADE::Skill_MoreTimeForFreeze);
      Invoke("ExitFreezingMode", t, [this] { ExitFreezingMode(); });
      eng::Vec3 at = m_tranBodyPoint ? m_tranBodyPoint->transform().position() : transform().position();
      float s = DATA && DATA->bIsBoss ? 2.0f : 1.0f;
      TheObjPoolingManager::Spawn(ITEMS_POOLING::FreezeEff, [&](eng::GameObject& fx) {
        fx.transform().SetPosition({at.x, at.y, at.z - 0.01f});
        fx.transform().SetLocalScale({s, s, s});
        if (auto* life = fx.GetComponent<TimeLife>()) life->fTimelife = t;
      });
      break;
    }
    case POWER_UP::fire_of_lord:
      if (d < UpgradedSkillValue(UPGRADE::Skill_MoreRangeForFireFromSky)) HEALTH.ReduceHp(kFireDamage);
      break;
    case POWER_UP::mine_on_road:
      if (d < MineBlastRadius()) HEALTH.ReduceHp(kFireDamage);
      break;
    default:
      break;
  }
}

void Enemy::ExitFreezingMode() {
  bIsFreeze = false;
  if (DATA) DATA->GetSpeed();
  if (m_EnemyMove) m_EnemyMove->fMoveSpeed = WalkingSpeed();
  // Playing the walk clip also gives the animator back the speed that Stop set to zero.
  SetStatus(STATUS::Moving);
}

KEL_REGISTER_COMPONENT(Enemy);

KEL_RESET_AT_TEARDOWN(enemy_enable_count, [] { Enemy::enableCount_ = 0; });

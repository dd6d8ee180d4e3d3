#include "battle/soldier.h"

#include <algorithm>

#include "battle/enemy.h"
#include "battle/game_data.h"
#include "battle/the_enemy_pooling.h"
#include "battle/the_obj_pooling_manager.h"
#include "core/config/tower_data.h"
#include "platform/anim/animator.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "services/sfx.h"

namespace {
// Far outside the play area, so a distance test against a soldier that is gone comes out as out of
// reach.
constexpr eng::Vec2 kGone{1000, 1000};
constexpr int kHealTimes = 5;
constexpr float kHealEvery = 1.0f;

int MaxHp(const TowerData* d) { return d ? d->GetHp() : 0; }
// Standing on a point: a soldier under its group's holder reads its world position back
// through the holder's, which may differ from the point in the last bit.
bool Reached(eng::Vec2 a, eng::Vec2 b) { return eng::Vec2::Distance(a, b) < 1e-4f; }
}  // namespace

void Soldier::Reflect(eng::Fields& f) {
  ReflectKind(f);
  f.Field("m_auSoundDie", m_auSoundDie);
  f.Field("fTimelife", fTimelife);
  f.Field("m_tranRender", m_tranRender);
  f.Field("m_tranHp", m_tranHp);
  f.Field("m_tranOfBullet", m_tranOfBullet);
  f.Field("m_animator", m_animator);
  f.Field("m_aniMove", m_aniMove);
  f.Field("m_aniAttack", m_aniAttack);
  f.Field("m_aniIdie", m_aniIdie);
  f.Field("m_aniDie", m_aniDie);
}

void Soldier::Init() {
  Tower::Init();
  iCurrentHP = MaxHp(TOWER_DATA);
  vOldPos = GetCurrentPos();
  vTargetPos = vOldPos;
  if (eTower == TOWER::soldier) {
    // Each stands a little apart from its comrades around the enemy they fight.
    vDetalPos = {eng::Random::Range(0.2f, 0.8f), eng::Random::Range(-0.2f, 0.2f)};
    SetStatus(STATUS::Moving);
  } else {
    vDetalPos = {0.5f, 0.15f};
    SetStatus(STATUS::Idiel);
  }
  if (eng::GameObject* bar = m_tranHp.get()) bar->transform().SetLocalScale(vHpBar);
  TimeLife();
}

float Soldier::LifeTimeWithUpgrades(float _base) {
  // The percentages add up and do not compound: with 30 and 50 bought the factor is 1.8, so a base
  // of 30 s becomes 54 s.
  float factor = 1;
  for (UPGRADE u : {UPGRADE::Reinforcement_MoreTimelife30Percent, UPGRADE::Reinforcement_MoreTimelife50Percent})
    if (UpgradeBought(u)) factor += UpgradePercent(u) / 100.0f;
  return _base * factor;
}

void Soldier::TimeLife() {
  // Without the cancel, a second call would leave the earlier timer running and the soldier would
  // die at the older time.
  CancelInvoke("Die");
  Invoke("Die", LifeTimeWithUpgrades(fTimelife), [this] { Die(); });
}

void Soldier::FindCurrentEnemy() {
  if (eTower != TOWER::soldier) return;  // only the reinforcement kind looks for a fight
  TheEnemyPooling* pools = TheEnemyPooling::Instance.get();
  CURRENT_ENEMY = pools ? pools->FindNearestEnemy(GetCurrentPos(), fCurrentRange, ENEMY_KIND::Infantry) : nullptr;
}

void Soldier::Update() {
  if (eStatus != STATUS::Die) MoveToEnemy(CURRENT_ENEMY.get());
}

void Soldier::MoveToEnemy(Enemy* _enemy) {
  eng::Vec2 me = GetCurrentPos();
  if (_enemy && _enemy->isInGameplay()) {
    // The farthest random offset, (0.8, 0.2), lies about 0.82 from the enemy, within kReach, so a
    // soldier on its spot can land blows. The target is taken anew each frame because the enemy
    // keeps moving.
    vTargetPos = _enemy->GetCurrentPos() + vDetalPos;
    SetStatus(Reached(me, vTargetPos) ? STATUS::Attacking : STATUS::Moving);
  } else {
    // The target left play (dead or through): whether fighting it or still on the way, go back
    // to the rally point rather than stand where it was last seen.
    if (eStatus == STATUS::Attacking || CURRENT_ENEMY) {
      if (eStatus == STATUS::Attacking) SetStatus(STATUS::Moving);
      CURRENT_ENEMY = nullptr;
      vTargetPos = vOldPos;
    }
    if (Reached(me, vTargetPos)) SetStatus(STATUS::Idiel);
  }
  // The status above was judged before this step, so a soldier that arrives now turns to attacking
  // or idle at the next update.
  if (eStatus != STATUS::Die) MoveTo(vTargetPos);
}

void Soldier::MoveTo(eng::Vec2 _target) {
  eng::Vec2 me = GetCurrentPos();
  if (eng::GameObject* r = m_tranRender.get()) r->transform().SetLocalEulerAngles(_target.x <= me.x ? vLeft : vRight);
  float speed = TOWER_DATA ? TOWER_DATA->fSpeedMove : 0;
  eng::Vec2 d = _target - me;
  float dist = d.Length(), step = speed * eng::Time::deltaTime();
  eng::Vec2 next = dist <= step ? _target : me + d * (step / dist);
  transform().SetPosition({next.x, next.y, next.y});
}

void Soldier::SetStatus(STATUS _status) {
  if (_status == STATUS::Die) {
    eStatus = STATUS::Die;
    Die();
    return;
  }
  bool changed = eStatus != _status;
  eStatus = _status;
  const std::string& clip = _status == STATUS::Moving ? m_aniMove : _status == STATUS::Attacking ? m_aniAttack : m_aniIdie;
  eng::Animator* a = m_animator.get();
  if (!a || clip.empty()) return;
  // A clip already playing goes on rather than restart.
  if (changed || a->currentState() != clip || !a->isPlaying()) a->Play(clip);
}

void Soldier::Attack(Enemy* _enemy) {
  // The caller must pass an enemy that is not null, as it is read here without a test.
  if (!IsPlaying() || eStatus == STATUS::Die || dead_ || !_enemy->isInGameplay()) return;
  SetStatus(STATUS::Attacking);
  if (eng::Vec2::Distance(_enemy->GetCurrentPos(), GetCurrentPos()) < kReach) {
    if (TheSound* s = TheSound::Instance.get()) s->PlayerSoundSoldierAttack();
    _enemy->SetSoldierAttack(this);
    _enemy->HEALTH.ReduceHp(DamageNow());
  }
}

void Soldier::ShowBlood() {
  if (eng::GameObject* fx = TheObjPoolingManager::SpawnAt(ITEMS_POOLING::BloodOfEnemy, transform().position() + kBloodRise))
    objBloodEff = fx;
}

void Soldier::ReduceHP(int _damage) {
  if (dead_) return;
  ShowBlood();
  iCurrentHP -= _damage;
  ShowHpBar(m_tranHp ? &m_tranHp->transform() : nullptr, static_cast<float>(iCurrentHP), static_cast<float>(MaxHp(TOWER_DATA)));
  if (iCurrentHP < 1) {
    eng::Vec3 at = transform().position();
    if (eng::GameObject* mark = TheObjPoolingManager::SpawnAt(ITEMS_POOLING::BloodMark, {at.x, at.y, at.y + 0.01f}))
      objBloodMark = mark;
    SetStatus(STATUS::Die);
  }
}

void Soldier::ShowHpBar(eng::Transform* _bar, float _current, float _max) {
  if (!_bar) return;
  float fraction = _max > 0 ? std::max(_current / _max, 0.0f) : 0.0f;
  _bar->SetLocalScale({fraction, vHpBar.y, vHpBar.z});
}

void Soldier::Die() {
  if (dead_) return;  // a blow and the end of its life time in one frame
  // A separate flag is needed because SetStatus has already set eStatus to Die before calling
  // here, so the status cannot tell whether the death has run.
  dead_ = true;
  eStatus = STATUS::Die;
  ShowBlood();
  PlayClip(m_auSoundDie);
  CancelInvoke();
  StopAllCoroutines();
  // Must follow the setting of dead_, since the comrades that die later in this frame read it to
  // learn whether they are the last.
  FreeGroupWhenLast();
  eng::Destroy(gameObject());
}

// A group lives until its last soldier has died; its empty holder goes with it.
void Soldier::FreeGroupWhenLast() {
  eng::Transform* group = transform().parent();
  if (!group) return;
  for (int i = 0; i < group->childCount(); ++i) {
    eng::GameObject* child = group->GetChild(i)->gameObject();
    if (child == gameObject()) continue;
    // Destroyed comrades can remain children until the frame ends, so they are told apart by dead_
    // and not by the child count. When three die in one frame, the third finds two dead and frees
    // the holder.
    auto* other = child->GetComponent<Soldier>();
    if (!other || !other->dead_) return;  // a comrade still stands, or the holder holds more
  }
  if (group->gameObject()->components().empty()) eng::Destroy(group->gameObject());
}

eng::Vec2 Soldier::GetCurrentPos() const { return gameObject() ? transform().position().xy() : kGone; }

void Soldier::SetMove(eng::Vec2 _pos) {
  // Moves the rally point too, so a soldier returns here after later fights. One whose enemy is
  // still in play goes on with it first, because MoveToEnemy overwrites vTargetPos.
  vOldPos = _pos;
  vTargetPos = _pos;
  SetStatus(STATUS::Moving);
}

void Soldier::Rotation(float _angle) {
  if (eng::GameObject* r = m_tranRender.get()) r->transform().SetLocalEulerAngles({0, _angle, 0});
}

void Soldier::SkillAddMoreHP(eng::Vec2 _pos) {
  if (eng::Vec2::Distance(GetCurrentPos(), _pos) < kHealReach) StartCoroutine(IeHeal());
}

eng::Routine Soldier::IeHeal() {
  for (int i = 0; i < kHealTimes; ++i) {
    int max = MaxHp(TOWER_DATA);
    iCurrentHP = iCurrentHP < max ? iCurrentHP + kHealAmount : max;
    ShowHpBar(m_tranHp ? &m_tranHp->transform() : nullptr, static_cast<float>(iCurrentHP), static_cast<float>(max));
    co_await eng::WaitSeconds(kHealEvery);
  }
}

KEL_REGISTER_COMPONENT(Soldier);

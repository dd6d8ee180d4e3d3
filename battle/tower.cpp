/*
 * Drives the towers through targeting, firing, upgrade and sale. Awake fixes the position and
 * finds the kind's data record; Start and each upgrade then run Init, ShowCircle and
 * SetTowerRender in that order, as the circle is sized by the range Init reads. Init starts two
 * repeating calls: one looks for the nearest enemy, the other hands it to the kind's own Attack.
 * Most kinds launch a pooled projectile that is given the target and the tower, while the gunner
 * and thunder towers take health at once. Upgrades and sales also change the level's coins.
 */
#include "battle/tower.h"

#include <algorithm>

#include "battle/bullets.h"
#include "battle/enemy.h"
#include "battle/firing_tower.h"
#include "services/note_link.h"
#include "battle/the_enemy_pooling.h"
#include "battle/the_level.h"
#include "battle/the_obj_pooling_manager.h"
#include "battle/tower_records.h"
#include "core/the_event_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/draw/renderers.h"
#include "platform/draw/sprites.h"
#include "platform/log.h"
#include "platform/templates.h"
#include "core/popup_kind.h"

namespace {
// A broken record with no interval would call the attack every frame; keep a floor.
constexpr float kShortestInterval = 0.05f;

// A template's looks are checked when it loads: every sprite named, every level present.
void CheckSprite(eng::Fields& f, std::string_view field, const std::string& sprite) {
  // An empty name passes as "no sprite set"; a name that is given must exist.
  f.Check(sprite.empty() || eng::Sprites::Exists(sprite), field, eng::Sprites::Expectation(sprite));
}
void CheckSprites(eng::Fields& f, std::string_view field, const std::vector<std::string>& list, size_t count) {
  f.Check(list.size() == count, field, std::to_string(count) + " entries, one per level");
  for (auto& s : list) CheckSprite(f, field, s);
}
template <class R>
void CheckCount(eng::Fields& f, std::string_view field, const std::vector<R>& list, size_t count) {
  f.Check(list.size() == count, field, std::to_string(count) + " entries");
}

// Lets a tower do without a muzzle object: the shot then starts at the fallback, for which the
// callers pass the tower's own position.
eng::Vec2 PosOf(const eng::Ref<eng::GameObject>& obj, eng::Vec2 fallback) {
  return obj ? obj->transform().position().xy() : fallback;
}
}  // namespace

void ShowNoteNotEnoughtCoin() {
  // The popup and its text are reached through separate links, and each step is skipped on its own
  // when its link is empty.
  if (PopupRequests* p = PopupRequests::Current.get()) p->Show(POP_UP::Note);
  if (NoteMessages* n = NoteMessages::Current.get()) n->ShowPopupNote(NoteMessages::NOTE::NotEnoughtCoin);
}

// ---- the base --------------------------------------------------------------------------------

void Tower::ReflectKind(eng::Fields& f) {
  f.Field("eTower", eTower);
  f.Field("eTowerLevel", eTowerLevel);
}

void Tower::Reflect(eng::Fields& f) {
  ReflectKind(f);
  f.Field("m_objCricleRange", m_objCricleRange);
  // Only the fields of the kind's own looks, so a template naming the other way's fails.
  if (looks_ == LevelLooks::Sprites) {
    f.Field("LIST_TOWER_SPRITE", LIST_TOWER_SPRITE);
    CheckSprites(f, "LIST_TOWER_SPRITE", LIST_TOWER_SPRITE, 4);
    f.Field("sprTowerRender", sprTowerRender);
    f.Field("objEffMagicCircle", objEffMagicCircle);
  } else {
    f.Field("LIST_TOWER_LEVEL", LIST_TOWER_LEVEL);
    CheckCount(f, "LIST_TOWER_LEVEL", LIST_TOWER_LEVEL, 4);
  }
}

void Tower::Awake() {
  m_tranform = &transform();
  eng::Vec3 p = m_tranform->position();
  // Depth follows the row: a tower placed at (2, 3) is moved to (2, 3, 3).
  vCurrentPos = {p.x, p.y, p.y};
  m_tranform->SetPosition(vCurrentPos);
  // When no record is found the pointer stays null, and the later lookups pass that null on to the
  // record functions.
  TOWER_DATA = TowerRecordOf(eTower);
  if (!TOWER_DATA) eng::Log::Error("tower '" + gameObject()->name + "': no tower record for " + eng::EnumName(eTower));
}

void Tower::Start() {
  Init();
  ShowCircle();
  SetTowerRender(eTowerLevel);
}

bool Tower::IsPlaying() { return TheGameStatusManager::CurrentStatus(TheGameStatusManager::GAME_STATUS::Playing); }

// Needs no tower, only a record and a level, so FiringTower can still work out damage after the
// tower has gone.
int Tower::DamageOf(const TowerData* _record, TOWER_LEVEL _level) { return RecordDamage(_record, _level); }
int Tower::DamageNow() const { return RecordDamage(TOWER_DATA, eTowerLevel); }
int Tower::NumberOfBulletNow() const { return RecordNumberOfBullet(TOWER_DATA, eTowerLevel); }
int Tower::PriceToUpgradeNow() const { return RecordPriceToUpgrade(TOWER_DATA, eTowerLevel); }
int Tower::PriceToSellNow() const { return RecordPriceToSell(TOWER_DATA, eTowerLevel); }

// Keeps the record and level beside the link, because the tower may be sold while its shot is in
// flight.
void FiringTower::Remember(Tower* _tower) {
  tower = _tower;
  if (!_tower) return;
  record = _tower->TOWER_DATA;
  level = _tower->eTowerLevel;
}

// A living tower is asked for its present damage, so a shot fired at level 1 that lands after an
// upgrade does level 2 damage. Once the tower has gone, the remembered level counts.
int FiringTower::Damage() const {
  const Tower* now = tower.get();
  return now ? now->DamageNow() : Tower::DamageOf(record, level);
}

void Tower::Init() {
  iCurrentDamage = RecordDamage(TOWER_DATA, eTowerLevel);
  fCurrentFireRate = RecordFireRate(TOWER_DATA, eTowerLevel);
  fCurrentRange = RecordRange(TOWER_DATA, eTowerLevel);
  // Init runs again on each upgrade. Without the cancel, the old repeating attack would go on
  // beside the new one.
  CancelInvoke("Attack");
  // The fire rate is used as the time between attacks, so a smaller number is faster. A record
  // with 0.02 is raised to 0.05, while 0.8 stays as it is.
  InvokeRepeating("Attack", kFirstAttack, std::max(fCurrentFireRate, kShortestInterval), [this] { Attack(); });
  CancelInvoke("FindCurrentEnemy");
  // The search has its own clock, so an attack may use a target picked a little earlier. That is
  // why the Attack overrides test the enemy's state again.
  InvokeRepeating("FindCurrentEnemy", 0, kSearchEvery, [this] { FindCurrentEnemy(); });
  // Off for now; SetTowerRender, which follows Init, turns it on at level 4.
  SetActive(objEffMagicCircle, false);
}

void Tower::ShowCircle() {
  eng::GameObject* c = m_objCricleRange.get();
  if (!c) return;
  c->transform().localScale = {fCurrentRange, fCurrentRange, fCurrentRange};
  // Off and on again, so that the circle is enabled afresh even if it was already showing.
  c->SetActive(false);
  c->SetActive(true);
}

// Each of the two ways finds nothing to show in the other's (empty) fields.
void Tower::SetTowerRender(TOWER_LEVEL _level) {
  ShowLevelSprite(sprTowerRender, LIST_TOWER_SPRITE, _level);
  ShowLevelBody(LIST_TOWER_LEVEL, _level);
  if (_level == TOWER_LEVEL::level_4) SetActive(objEffMagicCircle, true);
}

void Tower::FindCurrentEnemy() {
  TheEnemyPooling* pools = TheEnemyPooling::Instance.get();
  // Looked up from scratch each time, with no preference for the enemy being shot at.
  CURRENT_ENEMY = pools ? pools->FindNearestEnemy(vCurrentPos.xy(), fCurrentRange, ENEMY_KIND::All) : nullptr;
}

void Tower::Attack() {
  // The reference may have become empty since the last search. This turn then passes without a
  // shot and the next comes one interval later.
  if (Enemy* e = CURRENT_ENEMY.get()) Attack(e);
}

bool Tower::CheckEnemyInsideRange(const Enemy* _enemy) const {
  // The limit itself is outside: with a range of 3, a distance of 2.9 counts and 3 does not.
  return _enemy && eng::Vec2::Distance(_enemy->GetCurrentPos(), GetCurrentPos()) < fCurrentRange;
}

eng::Vec2 Tower::GetCurrentPos() const { return transform().position().xy(); }

void Tower::UpgradeTower() {
  if (eTowerLevel == TOWER_LEVEL::level_4) return;  // the top level: nothing to buy
  TheLevel* level = TheLevel::Instance.get();
  // Read before the level is raised, because the price goes by the present level.
  int price = PriceToUpgradeNow();
  // The exact price is enough: 100 coins pay for an upgrade of 100 and leave 0.
  if (!level || level->iOriginalCoin < price) {
    eng::Log::Message("NOT ENOUGHT COIN");
    ShowNoteNotEnoughtCoin();
    return;
  }
  level->iOriginalCoin -= price;
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  eTowerLevel = static_cast<TOWER_LEVEL>(eng::Value(eTowerLevel) + 1);
  PlaySfx(SFX::tower_upgrade);
  // Has to come after the new level is set, since damage, rate and range are read for eTowerLevel.
  Init();
  ShowCircle();
  SetTowerRender(eTowerLevel);
}

void Tower::SellTower() {
  PlaySfx(SFX::ui_coin);
  // Without a level no coins are paid, but the tower is still removed.
  if (TheLevel* level = TheLevel::Instance.get()) level->iOriginalCoin += PriceToSellNow();
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  eng::Destroy(gameObject());
}

// The sound and the set-up are inside the callback, so a used-up pool gives neither shot nor
// sound, and the result is nullptr. The projectile gets its target and tower before Spawn turns it
// on.
eng::GameObject* Tower::FireBezier(ITEMS_POOLING _pool, const eng::Ref<eng::GameObject>& _from, Enemy* _enemy,
                                   SFX _sound, bool _placeAndTurn) {
  return TheObjPoolingManager::Spawn(_pool, [&](eng::GameObject& obj) {
    PlaySfx(_sound);
    eng::Vec2 start = PosOf(_from, GetCurrentPos());
    if (auto* b = obj.GetComponent<BulletBezier>()) b->Shot(start, _enemy, this);
    // Done after Shot, so this position and turn are the last ones set before the object is
    // activated.
    if (_placeAndTurn) {
      obj.transform().SetPosition({start.x, start.y, 0});
      obj.transform().SetEulerAngles({0, 0, 90});
    }
  });
}

// Shows one body and hides the others by comparing index and level value: value 2 turns on the
// third entry only.
void Tower::ShowLevelBody(const std::vector<eng::Ref<eng::GameObject>>& _list, TOWER_LEVEL _level) {
  for (size_t i = 0; i < _list.size(); ++i)
    if (eng::GameObject* g = _list[i].get()) g->SetActive(static_cast<int>(i) == eng::Value(_level));
}

void Tower::ShowLevelSprite(const eng::Ref<eng::SpriteRenderer>& _render, const std::vector<std::string>& _list,
                            TOWER_LEVEL _level) {
  // A negative value becomes a huge index here and fails the bounds test, which leaves the old
  // sprite in place.
  size_t i = static_cast<size_t>(eng::Value(_level));
  if (eng::SpriteRenderer* r = _render.get(); r && i < _list.size()) r->sprite = _list[i];
}

// Finds the picture for a level without changing the tower: from the sprite list, or from the
// renderer of that level's body. An empty string means that there is none.
std::string Tower::BodySpriteAt(TOWER_LEVEL _level) const {
  size_t i = static_cast<size_t>(eng::Value(_level));
  if (looks_ == LevelLooks::Sprites) return i < LIST_TOWER_SPRITE.size() ? LIST_TOWER_SPRITE[i] : std::string();
  eng::GameObject* body = i < LIST_TOWER_LEVEL.size() ? LIST_TOWER_LEVEL[i].get() : nullptr;
  auto* r = body ? body->GetComponent<eng::SpriteRenderer>() : nullptr;
  return r ? r->sprite : std::string();
}

void Tower::SetActive(const eng::Ref<eng::GameObject>& _obj, bool _on) {
  if (eng::GameObject* g = _obj.get()) g->SetActive(_on);
}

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
  // Levels 1 and 2 shoot once within this call; the higher levels spread their arrows over time in
  // a coroutine.
  if (eTowerLevel == TOWER_LEVEL::level_1 || eTowerLevel == TOWER_LEVEL::level_2) FireOneArrow(_enemy);
  else StartCoroutine(IeVolley(_enemy));
}

// Holds a reference, not a plain pointer, because the enemy may be destroyed during the waits.
// Each arrow tests it again; a lost target skips the shot but not the wait.
eng::Routine TowerArcher::IeVolley(eng::Ref<Enemy> _enemy) {
  // The count is read on each pass, so an upgrade during the volley takes effect at once: if it
  // goes from 3 to 4, the running volley gets a fourth pass.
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
  // Five arcs serve four levels: entries 0 to 2 belong to levels 1 to 3, and level 4 uses entries
  // 3 and 4 together.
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
    // Cleared so that Attack shows a single arc below level 4.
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
  // Comes last, so the arcs and the flash take the body's position before the loss of health can
  // change the enemy.
  _enemy->HEALTH.ReduceHp(DamageNow());
}

eng::Routine TowerElectric::IeThunder(eng::Vec3 _at) {
  eng::GameObject* flash = m_objThunder.get();
  if (!flash) co_return;
  float s = kThunderScale[std::clamp(eng::Value(eTowerLevel), 0, 3)];
  // Just in front of the body it strikes.
  flash->transform().SetPosition({_at.x, _at.y, _at.z - 0.02f});
  flash->transform().localScale = {s, s, s};
  flash->SetActive(true);
  co_await eng::WaitSeconds(_wait);
  // Fetched again, as the flash object may have gone during the wait.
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

// An enemy higher than the tower gets the 0 or 180 flash by side. Otherwise the larger of the
// sideways and downward distances decides: from a tower at (0, 0), an enemy at (3, -1) gives
// objFire_45 and one at (1, -3) gives objFire_90. An equal x counts as the left side.
eng::GameObject* TowerGunner::ChooseFire(eng::Vec2 t, eng::Vec2 e) const {
  if (e.x > t.x) {
    if (t.y < e.y) return objFire_0.get();
    return (e.x - t.x) > (t.y - e.y) ? objFire_45.get() : objFire_90.get();
  }
  if (t.y < e.y) return objFire_180.get();
  return (t.x - e.x) > (t.y - e.y) ? objFire_135.get() : objFire_90.get();
}

void TowerGunner::Attack(Enemy* _enemy) {
  // Refuses only an enemy in the Die state, where the other kinds ask isInGameplay.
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
  // An enemy to the left or at the same x gives 0, one to the right 180. The side is settled now,
  // but the figure turns only when IeWitch ends its wait.
  StartCoroutine(IeWitch(_enemy->GetCurrentPos().x <= GetCurrentPos().x ? 0.0f : 180.0f));
  eng::GameObject* obj = TheObjPoolingManager::Spawn(ITEMS_POOLING::Bullet_TowerMagic, [&](eng::GameObject& bolt) {
    PlaySfx(SFX::attack_magic);
    if (auto* b = bolt.GetComponent<BulletMove>()) b->Shot(PosOf(m_tranStartBullet, GetCurrentPos()), _enemy, this);
  });
  // With the pool used up, _bullet keeps the last bolt that was really fired.
  if (obj) _bullet = obj;
}

eng::Routine TowerMagic::IeWitch(float _angle) {
  if (eng::SpriteRenderer* r = m_WitchSpriterRenderer.get()) r->sprite = m_spriteWitch_attack;
  co_await eng::WaitSeconds(_wait);
  // The renderer is fetched again because it may have gone during the wait.
  if (eng::SpriteRenderer* r = m_WitchSpriterRenderer.get()) {
    r->sprite = m_spriteWitch_normal;
    r->transform().localEulerAngles = {0, _angle, 0};
  }
}

// ---- poison ----------------------------------------------------------------------------------

void TowerPoision::Reflect(eng::Fields& f) {
  Tower::Reflect(f);
  f.Field("m_tranBulletPos", m_tranBulletPos);
}

void TowerPoision::Attack(Enemy* _enemy) {
  if (!IsPlaying() || !_enemy->isInGameplay()) return;
  // No health is taken here; the projectile gets the enemy and this tower to work with.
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

// As in the archer's volley, the reference is tested before each rocket. The count is the constant
// kVolley, though, so an upgrade does not alter a volley under way.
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
  // One stone at every level; an upgrade shows in the interval, range and damage, not in the
  // number of shots.
  _bullet = FireBezier(ITEMS_POOLING::Bullet_TowerStone, m_StartBullet, _enemy, SFX::attack_cannonner, false);
}

// The seven concrete kinds are registered here, and the Tower base is not.
KEL_REGISTER_COMPONENT(TowerArcher);
KEL_REGISTER_COMPONENT(TowerElectric);
KEL_REGISTER_COMPONENT(TowerGunner);
KEL_REGISTER_COMPONENT(TowerMagic);
KEL_REGISTER_COMPONENT(TowerPoision);
KEL_REGISTER_COMPONENT(TowerRocketLaucher);
KEL_REGISTER_COMPONENT(TowerStone);

#include "battle/tower.h"

#include <algorithm>

#include "battle/bullets.h"
#include "battle/enemy.h"
#include "battle/firing_tower.h"
#include "battle/look_checks.h"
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

using tower_looks::CheckCount;
using tower_looks::CheckSprites;

namespace {
// A broken record with no interval would call the attack every frame; keep a floor.
constexpr float kShortestInterval = 0.05f;
}  // namespace

eng::Vec2 Tower::PosOf(const eng::Ref<eng::GameObject>& _obj, eng::Vec2 _fallback) {
  return _obj ? _obj->transform().position().xy() : _fallback;
}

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
  c->transform().SetLocalScale({fCurrentRange, fCurrentRange, fCurrentRange});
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

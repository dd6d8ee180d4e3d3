/*
 * Holds the battle's templates and its fixed-size pools of reusable objects. Start fills the pools
 * with inactive copies, and GetItem later finds one that is free, which SpawnAt places through
 * Spawn. Tower templates are searched by kind, while pools and enemy templates are indexed by enum
 * value, so the order of those two lists matters.
 */
#include "battle/the_obj_pooling_manager.h"

#include "platform/templates.h"

void TheObjPoolingManager::OBJ_POOLING::Init(eng::Transform* holder) {
  Array.clear();
  for (int i = 0; i < iNumberOfArray; ++i) {
    eng::GameObject* copy = eng::Instantiate(objTemplate.Get(), holder);
    if (!copy) break;  // the template's error has been logged
    copy->SetActive(false);
    Array.emplace_back(copy);
  }
}

// Returns null when all copies are in use, since these pools do not grow. The copy comes back
// still inactive.
eng::GameObject* TheObjPoolingManager::OBJ_POOLING::GetItem() const {
  for (auto& r : Array)
    if (eng::GameObject* g = r.get(); g && !g->activeInHierarchy()) return g;
  return nullptr;
}

// Without a turn the copy keeps the rotation from its last use.
eng::GameObject* TheObjPoolingManager::SpawnAt(ITEMS_POOLING item, eng::Vec3 at, std::optional<eng::Vec3> turn) {
  return Spawn(item, [&](eng::GameObject& obj) {
    obj.transform().SetPosition(at);
    if (turn) obj.transform().SetEulerAngles(*turn);
  });
}

void TheObjPoolingManager::Reflect(eng::Fields& f) {
  f.Field("LIST_TOWER_TEMPLATE", LIST_TOWER_TEMPLATE);
  f.Field("LIST_ENEMY_TEMPLATE", LIST_ENEMY_TEMPLATE);
  f.Field("LIST_OBJ_POOLING", LIST_OBJ_POOLING);
  f.Field("objSkill_MineOfRoad", objSkill_MineOfRoad);
  f.Field("objSkill_BoomFromSky", objSkill_BoomFromSky);
  f.Field("objSkill_PondOfPoison", objSkill_PondOfPoison);
  f.Field("objSkill_Reinforcements_2Mans", objSkill_Reinforcements_2Mans);
  f.Field("objSkill_Reinforcements_3Mans", objSkill_Reinforcements_3Mans);
  f.Field("objTowerPos_OfGlassMaps", objTowerPos_OfGlassMaps);
  f.Field("objTowerPos_OfSnowMaps", objTowerPos_OfSnowMaps);
  f.Field("sprCallWave_Skull", sprCallWave_Skull);
  f.Field("sprCallWave_Empty", sprCallWave_Empty);
  f.Field("objCoinGift", objCoinGift);
}

void TheObjPoolingManager::Awake() {
  if (!Instance.ClaimOrDestroy(this)) return;
  // Scenes may leave the enemy list to the member order of the kinds.
  if (LIST_ENEMY_TEMPLATE.empty()) LIST_ENEMY_TEMPLATE = EnemyTemplatesInMemberOrder();
}

void TheObjPoolingManager::OnDestroy() { Instance.Release(this); }

void TheObjPoolingManager::Start() {
  // A duplicate that lost the claim in Awake must not fill pools of its own.
  if (Instance.get() != this) return;
  for (auto& pool : LIST_OBJ_POOLING)
    if (pool.iNumberOfArray != 0) pool.Init(&transform());
}

// A value outside the list, including a negative one that the cast makes huge, yields none_
// instead of an invalid reference.
TheObjPoolingManager::OBJ_POOLING& TheObjPoolingManager::GetObj(ITEMS_POOLING item) {
  size_t i = static_cast<size_t>(eng::Value(item));
  return i < LIST_OBJ_POOLING.size() ? LIST_OBJ_POOLING[i] : none_;
}

const eng::TemplateRef* TheObjPoolingManager::GetTowerTemplate(TOWER t) const {
  for (auto& c : LIST_TOWER_TEMPLATE)
    if (c.eTower == t) return &c.objTower;
  return nullptr;
}

// The list must follow the values of ENEMY: the entry's position decides, not the kind stored in
// it.
const eng::TemplateRef* TheObjPoolingManager::GetEnemyTemplate(ENEMY e) const {
  size_t i = static_cast<size_t>(eng::Value(e));
  return i < LIST_ENEMY_TEMPLATE.size() ? &LIST_ENEMY_TEMPLATE[i].objEnemy : nullptr;
}

// Any map other than SnowLand gets the glass build spot.
const eng::TemplateRef& TheObjPoolingManager::GetTowerPosObj(KIND_OF_MAPS map) const {
  return map == KIND_OF_MAPS::SnowLand ? objTowerPos_OfSnowMaps : objTowerPos_OfGlassMaps;
}

std::vector<TheObjPoolingManager::ClassEnemyTemplate> TheObjPoolingManager::EnemyTemplatesInMemberOrder() {
  std::vector<ClassEnemyTemplate> out;
  for (int i = 0; i < eng::EnumCount<ENEMY>(); ++i) {
    auto e = static_cast<ENEMY>(i);
    // Skipped bosses leave no placeholder, so positions match GetEnemyTemplate's indexing only
    // while bosses come after the ordinary kinds in ENEMY.
    if (TheEnumManager::IsBoss(e)) continue;
    out.push_back({eng::EnumName(e), e, eng::TemplateRef{"Enemies/" + eng::EnumName(e)}});
  }
  return out;
}

KEL_REGISTER_COMPONENT(TheObjPoolingManager);

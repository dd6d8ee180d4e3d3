#pragma once
// The battle's pools of short-lived objects (projectiles and effects, one pool per kind,
// filled at the start and never grown) and its registry of templates.
#include <optional>
#include <string>
#include <vector>

#include "core/the_enum_manager.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/live.h"

class TheObjPoolingManager : public eng::Component {
 public:
  struct ClassTower {
    TOWER eTower = TOWER::tower_archer;
    eng::TemplateRef objTower;
    void Reflect(eng::Fields& f) {
      f.Field("eTower", eTower);
      f.Field("objTower", objTower);
    }
  };
  struct ClassEnemyTemplate {
    std::string strNameEnemy;
    ENEMY eEnemy = ENEMY::enemy_bad;
    eng::TemplateRef objEnemy;
    void Reflect(eng::Fields& f) {
      f.Field("strNameEnemy", strNameEnemy);
      f.Field("eEnemy", eEnemy);
      f.Field("objEnemy", objEnemy);
    }
  };
  // A pool. Copies of this record share the same pooled objects.
  struct OBJ_POOLING {
    ITEMS_POOLING eItem = ITEMS_POOLING::Bullet_TowerStone;
    eng::TemplateRef objTemplate;
    int iNumberOfArray = 0;
    std::vector<eng::Ref<eng::GameObject>> Array;
    void Init(eng::Transform* holder);
    // The first pooled object not active in the scene, or nullptr when all are in use.
    eng::GameObject* GetItem() const;
    void Reflect(eng::Fields& f) {
      f.Field("eItem", eItem);
      f.Field("objTemplate", objTemplate);
      f.Field("iNumberOfArray", iNumberOfArray);
    }
  };

  static inline eng::Live<TheObjPoolingManager> Instance;

  std::vector<ClassTower> LIST_TOWER_TEMPLATE;
  std::vector<ClassEnemyTemplate> LIST_ENEMY_TEMPLATE;
  std::vector<OBJ_POOLING> LIST_OBJ_POOLING;
  eng::TemplateRef objSkill_MineOfRoad, objSkill_BoomFromSky, objSkill_PondOfPoison, objSkill_Reinforcements_2Mans,
      objSkill_Reinforcements_3Mans;
  eng::TemplateRef objTowerPos_OfGlassMaps, objTowerPos_OfSnowMaps;
  std::string sprCallWave_Skull, sprCallWave_Empty;
  eng::TemplateRef objCoinGift;

  // The pool of a kind; an empty pool when the list has no entry at the kind's value.
  OBJ_POOLING& GetObj(ITEMS_POOLING item);
  // Takes a free object of a kind's pool, lets `prepare` set it up and turns it on; nullptr,
  // with nothing prepared, when there is no manager or the pool is used up.
  template <class Prepare>
  static eng::GameObject* Spawn(ITEMS_POOLING item, Prepare&& prepare) {
    TheObjPoolingManager* pm = Instance.get();
    eng::GameObject* obj = pm ? pm->GetObj(item).GetItem() : nullptr;
    if (!obj) return nullptr;
    prepare(*obj);
    obj->SetActive(true);
    return obj;
  }
  // Spawn placed at `at`, and turned to `turn` when one is given.
  static eng::GameObject* SpawnAt(ITEMS_POOLING item, eng::Vec3 at, std::optional<eng::Vec3> turn = std::nullopt);
  const eng::TemplateRef* GetTowerTemplate(TOWER t) const;
  const eng::TemplateRef* GetEnemyTemplate(ENEMY e) const;
  const eng::TemplateRef& GetTowerPosObj(KIND_OF_MAPS map) const;

  // The list of enemy templates in member order, every kind but the bosses.
  static std::vector<ClassEnemyTemplate> EnemyTemplatesInMemberOrder();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Reflect(eng::Fields& f) override;

 private:
  OBJ_POOLING none_;
};

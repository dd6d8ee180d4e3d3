/*
 * Turns presses on the reference book's picture buttons into calls on the book. Each component
 * looks up or holds what it stands for and passes it on with its own button, which the book uses
 * for highlighting. The book also calls these same show methods itself when a page opens, so they
 * must work without a press.
 */
#include "screens/item_info.h"

#include "core/the_data_manager.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "screens/main_code_encyclopedia.h"
#include "services/sfx.h"

namespace {
MainCode_Encyclopedia* Book() { return MainCode_Encyclopedia::Instance.get(); }
}  // namespace

void TowerInfo::Reflect(eng::Fields& f) {
  f.Field("eTower", eTower);
  f.Field("eTowerLevel", eTowerLevel);
}

void TowerInfo::Awake() {
  buThisButton = GetComponent<eng::Button>();
  if (buThisButton) buThisButton->AddListener([this] { ShowTowerInfo(); });
}

void TowerInfo::ShowTowerInfo() {
  PlaySfx(SFX::ui_click_next);
  TheDataManager* dm = TheDataManager::Instance.get();
  if (!dm || !Book()) return;
  if (TowerData* t = dm->TOWER_DATA_MANAGER.Get(eTower)) Book()->ShowTowerInfo(t, eTowerLevel, buThisButton);
}

void EnemyInfo::Awake() {
  buThisButton = GetComponent<eng::Button>();
  if (buThisButton) buThisButton->AddListener([this] { ShowEnemyInfo(); });
}

void EnemyInfo::Init() {
  // Relies on the book having set the index first, as SetIndexForEnemyInfoData does.
  if (iIndex < 0 || iIndex >= eng::EnumCount<ENEMY>()) gameObject()->SetActive(false);
}

void EnemyInfo::ShowEnemyInfo() {
  PlaySfx(SFX::ui_click_next);
  TheDataManager* dm = TheDataManager::Instance.get();
  // The range is tested again because the index is cast to ENEMY, and a value outside the enum
  // must not reach the data lookup.
  if (!dm || !Book() || iIndex < 0 || iIndex >= eng::EnumCount<ENEMY>()) return;
  if (EnemiesData* e = dm->ENEMY_DATA_MANAGER.Get(static_cast<ENEMY>(iIndex))) Book()->ShowEnemyInfo(e, buThisButton);
}

void SkillInfo::Reflect(eng::Fields& f) { f.Field("eSkill", eSkill); }

void SkillInfo::Awake() {
  buThisButton = GetComponent<eng::Button>();
  // ButtonPicture is static, so this works even if the book has not yet claimed its Instance.
  sprIcon = MainCode_Encyclopedia::ButtonPicture(buThisButton);
  if (buThisButton) buThisButton->AddListener([this] { ShowSkillinfo(); });
}

void SkillInfo::ShowSkillinfo() {
  PlaySfx(SFX::ui_click_next);
  if (Book()) Book()->ShowSkillInfo(eSkill, sprIcon, buThisButton);
}

KEL_REGISTER_COMPONENT(TowerInfo);
KEL_REGISTER_COMPONENT(EnemyInfo);
KEL_REGISTER_COMPONENT(SkillInfo);

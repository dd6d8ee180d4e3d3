#pragma once
// The reference book: three pages of picture buttons (towers at each level, enemies,
// power-ups) and one board that shows the pressed item's name, description and numbers, read
// live from the configuration records (so tower numbers include the bought upgrades); and a
// tips screen that pages through the battle tips, wrapping at both ends.
#include <string>
#include <vector>

#include "core/the_enum_manager.h"
#include "platform/live.h"
#include "platform/localization.h"
#include "platform/object.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class TowerData;
class EnemiesData;

class MainCode_Encyclopedia : public eng::Component {
 public:
  static inline eng::Live<MainCode_Encyclopedia> Instance;

  eng::Ref<eng::Button> buBack, buScreenTips;
  std::vector<eng::Ref<eng::Button>> LIST_BUTTON_GROUP;    // page tabs: towers, enemies, power-ups
  std::vector<eng::Ref<eng::GameObject>> LIST_PANEL_GROUP;  // the pages, in the same order
  eng::Ref<eng::GameObject> tranParent_ButtonTower, tranParent_ButtonEnemy, tranParent_ButtonSkill;
  std::vector<eng::Button*> LIST_IMAGE_BUTTON_TOWERS, LIST_IMAGE_BUTTON_ENEMIES, LIST_IMAGE_BUTTON_SKILL;
  eng::Ref<eng::GameObject> GROUP_ENEMY_INFO_DATA;  // its first child holds the enemy buttons
  eng::Ref<eng::Text> txtDamage, txtAttackSpeed, txtHP, txtRange, txtMoveSpeed, txtDefense;
  eng::Ref<eng::Text> txtName, txtContent;
  eng::Ref<eng::Image> imgMainIcon;
  eng::Ref<eng::GameObject> objBoardInfo, objTipsScreen;
  eng::Ref<eng::Text> txtTipsContent;
  eng::Ref<eng::Button> buNextTips, buBackTips, buGotIt;
  int _index = -1;  // the tip shown

  void ShowPanel(int _index);
  void ShowTowerInfo(TowerData* _mytowerdata, TOWER_LEVEL _towerLevel, eng::Button* _button);
  void ShowEnemyInfo(EnemiesData* _enemydata, eng::Button* _button);
  void ShowSkillInfo(POWER_UP _skill, const std::string& _icon, eng::Button* _button);
  void ColorButtonWasChoose(eng::Button* _button, const std::vector<eng::Button*>& _list);
  void ShowTipsScreen(bool _active);
  void ButtonNextTip();
  void ButtonBackTip();
  void ShowTip();  // "TIP: " and the tip at _index
  static void AddButtonToList(std::vector<eng::Button*>& _list, eng::GameObject* _parent);
  void SetIndexForEnemyInfoData();

  // The description of a tower level with its bullets and unlock suffix.
  static std::string TowerContent(const TowerData& t, TOWER_LEVEL level);
  // The language-map key of that text, and its arguments.
  static std::string TowerContentKey(const TowerData& t, TOWER_LEVEL level, std::vector<eng::TextArg>& args);
  // The picture a button shows: its "Icon" child's, or its own.
  static std::string ButtonPicture(const eng::Button* b);

  void Awake() override;
  void Start() override;
  // The back key closes the tips screen, or else goes back to the level map.
  void Update() override;
  void OnDestroy() override;
  void Reflect(eng::Fields& f) override;
};

#pragma once
// The level map, the hub between battles: one button per level on a scrolling landscape, the
// "you are here" board over the next level to play, the total of Normal stars, and the ways
// to the menu, settings, shop, upgrade tree, encyclopedia and rewarded gifts.
#include <string>
#include <vector>

#include "core/the_enum_manager.h"
#include "platform/live.h"
#include "platform/object.h"
#include "services/i_button.h"

namespace eng {
class Button;
class ScrollView;
class Text;
}  // namespace eng

class MainCode_LevelSelection : public eng::Component, public IButton {
 public:
  static inline eng::Live<MainCode_LevelSelection> Instance;

  eng::Ref<eng::GameObject> GroupButtonLevel;  // child i is the button of level index i
  eng::Ref<eng::ScrollView> m_ScrollRectLevel;
  eng::Ref<eng::Button> buBack, buSetting, buShop, buUpgrade, buBook, buRewardedVideo;
  eng::Ref<eng::Button> buAcheivenment, buLeaderboard, buHeroRoom;  // in the layout, not bound
  eng::Ref<eng::Text> txtTotalStar;
  // Level-button pictures of each mode, indexed by star count 0 to 3.
  std::vector<std::string> LIST_SPRITE_OF_BUTTON_LEVEL_NORMAL, LIST_SPRITE_OF_BUTTON_LEVEL_HARD,
      LIST_SPRITE_OF_BUTTON_LEVEL_NIGHTMATE;
  std::vector<std::string> LIST_SPRITE_ICON_MAP;  // by level index
  eng::Ref<eng::GameObject> objBoardYouAreHere;   // its first child holds the level number

  // How far above a level button the board stands: 0.3 world units over the first level,
  // 0.55 over a later one (100 reference pixels to the unit).
  static constexpr float kPixelsPerUnit = 100;
  static constexpr float kBoardRiseFirst = 0.3f, kBoardRiseNext = 0.55f;

  // Lays out every level button.
  void Init();
  void SetButton(eng::Button* _bu) override;
  // The map icon of a level; empty at or beyond the end of the list.
  std::string GetSpriteIconMap(int _level) const;
  // A layout tool: numbers every child of the group and its label 1, 2, 3, ...
  void ShowNumberOfLevelButton();
  const std::vector<std::string>& SpritesOfMode(DIFFICUFT mode) const;
  // The levels of the campaign, counted from the level templates.
  static int TotalLevels();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(eng::Fields& f) override;

 private:
  void MoveBoardTo(eng::GameObject* button, float riseUnits, int levelNumber);
  // Through the scene manager, which refuses (and says so) a scene the game does not have.
  static void LoadScene(SCENE scene, bool isBack);
};

#pragma once
// The ready popup: the chosen level's title, map icon and a battle tip, the three difficulty
// modes (Hard needs 3 Normal stars on the level, Nightmate 3 Hard stars) with the stars won in
// the chosen one, and the button that starts the battle.
#include <string>
#include <vector>

#include "core/the_enum_manager.h"
#include "services/pop_up.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class Ready : public PopUp {
 public:
  eng::Ref<eng::Button> buPlay;
  eng::Ref<eng::Button> buMode_Normal, buMode_Hard, buMore_Nightmate;
  std::string m_sprNormalButton, m_sprChoosedButton;  // mode-button backgrounds
  eng::Ref<eng::Text> txtLevelTitle;
  eng::Ref<eng::Text> txtContentOfTips;
  std::string sprStar_empty;
  std::string sprStar_Normal, sprStar_Hard, sprStar_Difficuft;
  eng::Ref<eng::Image> imaIconMap;
  std::vector<eng::Ref<eng::Image>> LIST_IMAGE_STAR;
  int _currentStar_Normal = -1, _currentStar_Hard = -1, _currentStar_Nightmate = -1;

  void GameMode(DIFFICUFT eDifficuft);
  // Star image i shows `_sprite` when i < `_star`, else the empty star.
  void SetShowStar(int _star, const std::string& _sprite);

  void Start() override;
  void OnEnable() override;
  void Reflect(eng::Fields& f) override;

 private:
  eng::Button* ModeButton(DIFFICUFT mode) const;
  eng::Image* ModeImage(DIFFICUFT mode) const;
  void ShowModeLocked(DIFFICUFT mode, bool locked);
};

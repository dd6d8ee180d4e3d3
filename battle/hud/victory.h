#pragma once
// The victory popup: turns the hearts left into one to three stars, records them and a random
// gem gift in the player record (not in a test build), and plays the star animation in real
// time (the battle behind it may be frozen). Its buttons go on to the map (or the end of the
// game after the last level) or replay the level, each after a full-screen advertisement.
#include <string>
#include <vector>

#include "core/the_enum_manager.h"
#include "platform/reflect.h"
#include "platform/routine.h"
#include "services/pop_up.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class Victory : public PopUp {
 public:
  eng::TemplateRef EFF_STAR_FALL;
  std::string sprStar_Normal, sprStar_Hard, sprStar_Nightmate, sprStar_Empty;
  std::string sprCurrentStar;
  eng::Ref<eng::Button> buContinue, buReplay;
  eng::Ref<eng::Text> txtGemGift;
  std::vector<eng::Ref<eng::Image>> LIST_STAR;
  int iStar = 0;
  int iGemVitory = 0;

  static constexpr float kStarAnimationDelay = 1.5f;
  static constexpr float kRatePopupDelay = 1.0f;

  // The star rule: hearts left over hearts at the start; more than 0.8 gives 3, 0.5 or more 2,
  // anything else 1.
  int GetStar() const;
  static int StarsFor(int heartsLeft, int heartsAtStart);
  // The gem rule: a random gift for the stars, scaled by the current mode.
  int GetGiftGem(int _star) const;
  // The mode's scaling of a gift, in single precision and truncated.
  static int ScaleByMode(int gems, DIFFICUFT mode);
  eng::Routine AnimationStar(float _time);
  void ButtonContinue();
  void ButtonReplay();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(eng::Fields& f) override;

 private:
  eng::Ref<eng::GameObject> starFall_;
};

#pragma once
// The picture tutorial: a popup paging through pictures of the battle, left and right round,
// each with its sentence from the language map written on its banner (the pictures carry no
// words of their own, so every language reads them).
#include <string>
#include <vector>

#include "services/language_manager.h"
#include "services/pop_up.h"

namespace eng {
class Image;
}  // namespace eng

class Tutorial : public PopUp {
 public:
  eng::Ref<eng::Button> buLeft, buRight;
  eng::Ref<eng::Image> imaMain;
  std::vector<std::string> LIST_SPRITE;
  int iIndexOfSprite = 0;
  // Each picture's sentence, a key of the language map per picture, written on the picture's
  // banner (the pictures carry no words of their own, so every language reads them).
  eng::Ref<TranslatedText> txtCaption;
  std::vector<std::string> LIST_CAPTION;

  void ButtonLeft();
  void ButtonRight();
  void ShowImage(int i);
  void Start() override;
  void OnEnable() override;
  void Reflect(eng::Fields& f) override;
};

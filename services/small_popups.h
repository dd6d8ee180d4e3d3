#pragma once
// The small popups that belong to no screen: the rating prompt, the quit confirmation, the
// about box and the picture tutorial.
#include <string>
#include <vector>

#include "platform/enum.h"
#include "platform/routine.h"
#include "services/language_manager.h"
#include "services/pop_up.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

class Rate : public PopUp {
 public:
  KEL_NESTED_ENUM(TYLE, EnjoyingThisGame, WouldYouMindGivingUsSomeFeedback, HowAboutARating);
  TYLE eTyle = TYLE::EnjoyingThisGame;
  eng::Ref<eng::Button> buYes, buNot;
  eng::Ref<eng::Text> txtContent;

  void ButtonYes();
  void ButtonNot();
  void ShowText();
  void Start() override;
  void OnEnable() override;
  void Reflect(eng::Fields& f) override;
};

class Quit : public PopUp {
 public:
  eng::Ref<eng::Button> buOk;
  // Says, when the last save failed, that quitting loses what was played (optional).
  eng::Ref<eng::Text> txtContent;
  void Start() override;
  void OnEnable() override;
  void Reflect(eng::Fields& f) override;

 private:
  eng::Routine QuitGame();
};

class AboutUs : public PopUp {
 public:
  eng::Ref<eng::Button> buResetGame, buMoreGame;
  eng::Ref<eng::Image> imaLogo;
  eng::Ref<eng::Text> txtEmail, txtWebsite;
  void Start() override;
  void SetButton(eng::Button* _button) override;
  void Reflect(eng::Fields& f) override;
};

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

#include "services/tutorial.h"

#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/sfx.h"

void Tutorial::Reflect(eng::Fields& f) {
  PopUp::Reflect(f);
  f.Field("buLeft", buLeft);
  f.Field("buRight", buRight);
  f.Field("imaMain", imaMain);
  f.Field("LIST_SPRITE", LIST_SPRITE);
  f.Check(!LIST_SPRITE.empty(), "LIST_SPRITE", "at least one picture");
  f.Field("txtCaption", txtCaption);
  f.Field("LIST_CAPTION", LIST_CAPTION);
  f.Check(LIST_CAPTION.empty() || LIST_CAPTION.size() == LIST_SPRITE.size(), "LIST_CAPTION", "one caption per picture");
}

void Tutorial::Start() {
  PopUp::Start();
  Bind(buLeft, [this] { ButtonLeft(); });
  Bind(buRight, [this] { ButtonRight(); });
}

void Tutorial::OnEnable() {
  isShowing = true;
  iIndexOfSprite = 0;
  ShowImage(0);
}

void Tutorial::ButtonLeft() {
  PlaySfx(SFX::ui_click_back);
  iIndexOfSprite -= 1;
  if (iIndexOfSprite < 0) iIndexOfSprite = static_cast<int>(LIST_SPRITE.size()) - 1;
  ShowImage(iIndexOfSprite);
}

void Tutorial::ButtonRight() {
  PlaySfx(SFX::ui_click_next);
  iIndexOfSprite += 1;
  if (iIndexOfSprite >= static_cast<int>(LIST_SPRITE.size())) iIndexOfSprite = 0;
  ShowImage(iIndexOfSprite);
}

void Tutorial::ShowImage(int i) {
  if (i < 0 || i >= static_cast<int>(LIST_SPRITE.size())) return;
  if (imaMain) imaMain->sprite = LIST_SPRITE[static_cast<size_t>(i)];
  if (TranslatedText* c = txtCaption.get(); c && static_cast<size_t>(i) < LIST_CAPTION.size()) {
    c->key = LIST_CAPTION[static_cast<size_t>(i)];
    c->Refresh();
  }
}

KEL_REGISTER_COMPONENT(Tutorial);

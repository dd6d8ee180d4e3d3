#include "services/small_popups.h"

#include "core/the_data_manager.h"
#include "services/sfx.h"
#include "platform/localization.h"
#include "platform/application.h"
#include "platform/reflect.h"
#include "platform/settings.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/game_links.h"
#include "services/note.h"
#include "services/the_popup_manager.h"
#include "services/language_manager.h"

namespace {
ThePopupManager* Popups() { return ThePopupManager::Instance.get(); }
void SetLabel(eng::Button* b, const std::string& key) {
  if (!b) return;
  ShowTranslated(b->gameObject()->GetComponentInChildren<eng::Text>(true), key);
}
}  // namespace

// ---- rating prompt -----------------------------------------------------------------------------

void Rate::Reflect(eng::Fields& f) {
  PopUp::Reflect(f);
  f.Field("buYes", buYes);
  f.Field("buNot", buNot);
  f.Field("txtContent", txtContent);
}

void Rate::Start() {
  PopUp::Start();
  Bind(buYes, [this] { ButtonYes(); });
  Bind(buNot, [this] { ButtonNot(); });
}

// Restarts the conversation at the first question, whatever step it had reached when it was last
// hidden.
void Rate::OnEnable() {
  eTyle = TYLE::EnjoyingThisGame;
  isShowing = true;
  ShowText();
}

void Rate::ShowText() {
  // Language-map keys of the question and the two answers of each step.
  struct Line { const char* question; const char* yes; const char* no; };
  static const Line kLines[] = {
      {"rate_enjoying", "rate_yes", "rate_no_really"},
      {"rate_feedback", "rate_ok_sure", "rate_no_thanks"},
      {"rate_store", "rate_ok_sure", "rate_no_thanks"},
  };
  const Line& l = kLines[eng::Value(eTyle)];
  ShowTranslated(txtContent.get(), l.question);
  SetLabel(buYes.get(), l.yes);
  SetLabel(buNot.get(), l.no);
}

// A yes to the first question leads to the rating request, and a yes to either follow-up acts on
// it and closes the prompt.
void Rate::ButtonYes() {
  switch (eTyle) {
    case TYLE::EnjoyingThisGame:
      eTyle = TYLE::HowAboutARating;
      ShowText();
      break;
    case TYLE::WouldYouMindGivingUsSomeFeedback:
      if (Popups()) Popups()->SentBugEmail();
      if (Popups()) Popups()->Hide(POP_UP::Rate);
      break;
    case TYLE::HowAboutARating:
      // Stored and saved before the link opens, so the mark does not depend on the player coming
      // back. It records that the store page was asked for, not that a rating was given.
      eng::Settings::SetString("like", "done");
      eng::Settings::Save();
      if (Popups()) Popups()->OpenLink(StorePageLink());
      if (Popups()) Popups()->Hide(POP_UP::Rate);
      break;
  }
}

// A first no turns to the feedback question instead of closing; a no to either follow-up closes
// the prompt.
void Rate::ButtonNot() {
  if (eTyle == TYLE::EnjoyingThisGame) {
    eTyle = TYLE::WouldYouMindGivingUsSomeFeedback;
    ShowText();
  } else if (Popups()) {
    Popups()->Hide(POP_UP::Rate);
  }
}

// ---- quit confirmation -------------------------------------------------------------------------

void Quit::Reflect(eng::Fields& f) {
  PopUp::Reflect(f);
  f.Field("buOk", buOk);
  f.Field("txtContent", txtContent);
}

void Quit::OnEnable() {
  PopUp::OnEnable();
  eng::Text* t = txtContent.get();
  if (!t) return;
  const TheDataManager* dm = TheDataManager::Instance.get();
  ShowTranslated(t, dm && dm->LastSaveFailed() ? "quit_progress_not_kept" : "quit_farewell");
}

void Quit::Start() {
  PopUp::Start();
  Bind(buOk, [this] { StartCoroutine(QuitGame()); });
}

// Runs as a coroutine so that the advertisement call gets half a second before the application
// quits. The wait is of fixed length and does not follow the advertisement.
eng::Routine Quit::QuitGame() {
  ShowFullAdsIgnoringErrors();
  co_await eng::WaitRealSeconds(0.5f);
  eng::Application::Quit();
}

// ---- about box ---------------------------------------------------------------------------------

void AboutUs::Reflect(eng::Fields& f) {
  PopUp::Reflect(f);
  f.Field("buResetGame", buResetGame);
  f.Field("buMoreGame", buMoreGame);
  f.Field("imaLogo", imaLogo);
  f.Field("txtEmail", txtEmail);
  f.Field("txtWebsite", txtWebsite);
}

void AboutUs::Start() {
  PopUp::Start();
  Bind(buResetGame);
  Bind(buMoreGame);
  if (imaLogo) imaLogo->sprite = LogoSprite();
  ShowTranslated(txtEmail.get(), "about_email", {eng::Plain(ContactAddress())});
  if (txtWebsite) txtWebsite->text = WebsiteText();
}

void AboutUs::SetButton(eng::Button* _button) {
  PopUp::SetButton(_button);
  if (!_button) return;
  if (_button == buResetGame.get()) {
    if (Popups()) Popups()->Show(POP_UP::Note);
    // The reset is not done here: the Note popup is opened and then told to present the ResetGame
    // note.
    if (Note* n = Note::Instance.get()) n->ShowPopupNote(Note::NOTE::ResetGame);
  } else if (_button == buMoreGame.get()) {
    if (Popups()) Popups()->OpenLink(MoreGamesLink());
  }
}

// ---- tutorial ----------------------------------------------------------------------------------

void Tutorial::Reflect(eng::Fields& f) {
  PopUp::Reflect(f);
  f.Field("buLeft", buLeft);
  f.Field("buRight", buRight);
  f.Field("imaMain", imaMain);
  f.Field("LIST_SPRITE", LIST_SPRITE);
  f.Check(!LIST_SPRITE.empty(), "LIST_SPRITE", "at least one picture");
  f.Field("txtCaption", txtCaption);
  f.Field("LIST_CAPTION", LIST_CAPTION);
  // Captions are optional as a whole, but a shorter list would leave the previous picture's
  // caption standing, since ShowImage skips an index that has none.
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
  // Wraps from the first picture to the last: with 4 pictures, 0 becomes -1 and then 3. With no
  // pictures the result is -1, which ShowImage refuses.
  if (iIndexOfSprite < 0) iIndexOfSprite = static_cast<int>(LIST_SPRITE.size()) - 1;
  ShowImage(iIndexOfSprite);
}

void Tutorial::ButtonRight() {
  PlaySfx(SFX::ui_click_next);
  iIndexOfSprite += 1;
  // Wraps from the last picture to the first: with 4 pictures, 3 becomes 4 and then 0.
  if (iIndexOfSprite >= static_cast<int>(LIST_SPRITE.size())) iIndexOfSprite = 0;
  ShowImage(iIndexOfSprite);
}

// Ignores an index outside the list, which also covers an empty one, and leaves the current
// picture up.
void Tutorial::ShowImage(int i) {
  if (i < 0 || i >= static_cast<int>(LIST_SPRITE.size())) return;
  if (imaMain) imaMain->sprite = LIST_SPRITE[static_cast<size_t>(i)];
  if (TranslatedText* c = txtCaption.get(); c && static_cast<size_t>(i) < LIST_CAPTION.size()) {
    c->key = LIST_CAPTION[static_cast<size_t>(i)];
    // Setting the key alone is not enough; Refresh is what brings the caption in line with it.
    c->Refresh();
  }
}

KEL_REGISTER_COMPONENT(Rate);
KEL_REGISTER_COMPONENT(Quit);
KEL_REGISTER_COMPONENT(AboutUs);
KEL_REGISTER_COMPONENT(Tutorial);

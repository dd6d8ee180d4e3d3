#include "services/note.h"

#include "core/the_event_manager.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/game_links.h"
#include "services/the_popup_manager.h"
#include "services/language_manager.h"

void Note::Reflect(eng::Fields& f) {
  PopUp::Reflect(f);
  f.Field("buOk", buOk);
  f.Field("txtContent", txtContent);
}

void Note::Awake() {
  // Both links are claimed here and released in OnDestroy: Instance for callers that know this
  // class, Current for those that know just the interface.
  Instance.Claim(this);
  NoteMessages::Current.Claim(this);
}
void Note::OnDestroy() {
  Instance.Release(this);
  NoteMessages::Current.Release(this);
}

void Note::Start() {
  PopUp::Start();
  Bind(buOk);
}

// A kind's text is the language map's row "note_" + the kind's name; the free-gem ones name
// the gems a clip gives as {0}.
std::vector<eng::TextArg> Note::ArgsOf(NOTE n) {
  if (n == NOTE::WatchAdsToGetFreeGem || n == NOTE::GetFreeGem) return {eng::Plain(std::to_string(GemsForWatchingAds()))};
  return {};
}

std::string Note::TextOf(NOTE n) {
  if (n == NOTE::AddContent) return m_strContent;
  return eng::Localization::Translate("note_" + eng::EnumName(n), ArgsOf(n));
}

void Note::WriteText() {
  if (eNote == NOTE::AddContent) ShowUntranslated(txtContent.get(), m_strContent);
  else ShowTranslated(txtContent.get(), "note_" + eng::EnumName(eNote), ArgsOf(eNote));
}

void Note::ShowPopupNote(NOTE _note) {
  eNote = _note;
  WriteText();
}

void Note::ShowPopupNote(const std::string& _content) {
  eNote = NOTE::AddContent;
  m_strContent = _content;
  WriteText();
}

void Note::OnEnable() {
  isShowing = true;
  WriteText();
}

void Note::OnDisable() {
  isShowing = false;
  // The gems of a free-gem video arrive when its note closes, however it closes.
  if (eNote == NOTE::GetFreeGem) {
    AddGems(GemsForWatchingAds());
    // Posted after the gems are added, so listeners that read the total see the new one.
    TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  }
}

void Note::SetButton(eng::Button* _button) {
  // The base handles the close button; what follows concerns OK alone.
  PopUp::SetButton(_button);
  if (!_button || _button != buOk.get()) return;
  ThePopupManager* pm = ThePopupManager::Instance.get();
  switch (eNote) {
    case NOTE::NotEnoughtCoin:
      // The shop is shown before its tab is chosen, because OpenShopTab does nothing while no shop
      // is live.
      if (pm) pm->Show(POP_UP::Shop);
      OpenShopTab(ShopTab::Coins);
      break;
    case NOTE::NotEnoughtGem:
      if (pm) pm->Show(POP_UP::Shop);
      OpenShopTab(ShopTab::Gems);
      break;
    case NOTE::WatchAdsToGetFreeGem:
      StartFreeGemVideo();
      break;
    case NOTE::RewardedVideo:
      if (pm) {
        pm->Hide(POP_UP::Note);
        pm->Hide(POP_UP::RewardedVideo);
      }
      break;
    case NOTE::ResetGame:
      ResetAllProgress();
      break;
    // The remaining kinds have no action of their own and just close below.
    default:
      break;
  }
  if (pm) pm->Hide(POP_UP::Note);
}

KEL_REGISTER_COMPONENT(Note);

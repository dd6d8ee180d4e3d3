#include "services/setting.h"

#include <string>

#include "core/config/info_game.h"
#include "core/player_notices.h"
#include "core/scene_requests.h"
#include "core/the_data_manager.h"
#include "platform/log.h"
#include "platform/save_transfer.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/game_links.h"
#include "services/the_ads_manager.h"
#include "services/the_music.h"
#include "services/the_popup_manager.h"
#include "services/the_sound.h"
#include "services/language_manager.h"

namespace {
// A toggle's looks: the label under it (by its language-map key) and its own picture.
void Paint(eng::Button* bu, const std::string& labelKey, eng::Color labelColor, eng::Color imageColor) {
  if (!bu) return;
  if (auto* img = bu->GetComponent<eng::Image>()) img->color = imageColor;
  if (auto* txt = bu->gameObject()->GetComponentInChildren<eng::Text>(true)) {
    if (!labelKey.empty()) ShowTranslated(txt, labelKey);
    txt->color = labelColor;
  }
}

// Null when there is no popup manager or it has no scene manager, so callers test the result.
SceneRequests* Scenes() {
  ThePopupManager* pm = ThePopupManager::Instance.get();
  return pm ? pm->SCENE_MANAGER.get() : nullptr;
}

bool InBattle() {
  SceneRequests* s = Scenes();
  return s && s->isLoadingScene(SCENE::Gameplay);
}
}  // namespace

void Setting::Reflect(eng::Fields& f) {
  PopUp::Reflect(f);
  f.Field("buMusic", buMusic);
  f.Field("buSound", buSound);
  f.Field("buInfo", buInfo);
  f.Field("buBugReport", buBugReport);
  f.Field("buFacebook", buFacebook);
  f.Field("buMenu", buMenu);
  f.Field("buReplay", buReplay);
  f.Field("buShop", buShop);
  f.Field("buLevelSelection", buLevelSelection);
  f.Field("buTutorial", buTutorial);
  f.Field("buRateUs", buRateUs);
  f.Field("buExport", buExport);
  f.Field("buImport", buImport);
}

void Setting::Start() {
  PopUp::Start();
  for (auto* b : {&buMusic, &buSound, &buInfo, &buBugReport, &buFacebook, &buMenu, &buReplay, &buShop,
                  &buLevelSelection, &buTutorial, &buRateUs})
    Bind(*b);
  Bind(buExport, [] { ExportSave(); });
  Bind(buImport, [] { ImportSave(); });
}

void Setting::ExportSave() {
  std::string where, error;
  TheDataManager* dm = TheDataManager::Instance.get();
  if (dm && dm->ExportSave(where, error)) {
    // A download needs other words than a file left in the data folder.
    const bool download = eng::SaveTransfer::Current().ExportIsADownload();
    PlayerNotices::Post(std::string(download ? PlayerNotices::kSaveDownloaded : PlayerNotices::kSaveExported), where);
  } else PlayerNotices::Post(std::string(PlayerNotices::kSaveNotExported), dm ? error : "no player record");
}

void Setting::ImportSave() {
  eng::SaveTransfer::Current().Import(
      TheDataManager::kExportFileName, TheDataManager::kMaxSaveBytes,
      [](std::optional<std::string> bytes, std::string error) {
        TheDataManager* dm = TheDataManager::Instance.get();
        if (!dm) error = "no player record";
        if (!bytes || !dm || !dm->ImportSave(*bytes, error)) {
          eng::Log::Error("save not imported: " + error);
          PlayerNotices::Post(std::string(PlayerNotices::kSaveNotImported), error);
          return;
        }
        PlayerNotices::Post(std::string(PlayerNotices::kSaveImported));
        // Every screen shows the record it read when it opened: start again from the title.
        if (ThePopupManager* pm = ThePopupManager::Instance.get()) pm->HideAllPopup();
        if (SceneRequests* s = Scenes()) s->LoadScene(SCENE::Menu, false);
      });
}

void Setting::SetButton(eng::Button* _button) {
  // The close button is dealt with by the base and matches none of the branches below.
  PopUp::SetButton(_button);
  if (!_button) return;
  ThePopupManager* pm = ThePopupManager::Instance.get();
  if (_button == buMusic.get()) {
    // Reads the present state and asks for its opposite; the player's Mute also stores the choice.
    if (TheMusic* m = TheMusic::Instance.get()) m->Mute(!m->Mute());
    // Repainted from the player after the change, so the label shows the result and not the
    // request.
    SetStatusAudioUI();
  } else if (_button == buSound.get()) {
    if (TheSound* s = TheSound::Instance.get()) s->Mute(!s->Mute());
    SetStatusAudioUI();
  } else if (_button == buInfo.get()) {
    if (pm) pm->Show(POP_UP::AboutUs);
  } else if (_button == buBugReport.get()) {
    if (pm) pm->SentBugEmail();
  } else if (_button == buFacebook.get()) {
    if (pm) pm->OpenLink(GameInfo().strFacebook);
  } else if (_button == buMenu.get()) {
    if (SceneRequests* s = Scenes()) s->LoadScene(SCENE::Menu, false);
  } else if (_button == buShop.get()) {
    // Shown first, since a tab can be selected just while a shop is live.
    if (pm) pm->Show(POP_UP::Shop);
    OpenShopTab(ShopTab::PowerUps);
  } else if (_button == buReplay.get()) {
    // InBattle has already found a scene manager, so Scenes() can be used here without another
    // test.
    if (InBattle()) Scenes()->LoadScene(SCENE::Gameplay, false);
  } else if (_button == buLevelSelection.get()) {
    if (SceneRequests* s = Scenes()) s->LoadScene(SCENE::LevelSelection, false);
  } else if (_button == buTutorial.get()) {
    if (pm) pm->Show(POP_UP::Tutorial);
  } else if (_button == buRateUs.get()) {
    if (pm) pm->OpenLink(StorePageLink());
  }
}

void Setting::SetStatusAudioUI() {
  TheMusic* m = TheMusic::Instance.get();
  TheSound* s = TheSound::Instance.get();
  bool musicMuted = m && m->Mute();
  bool soundMuted = s && s->Mute();
  Paint(buMusic.get(), musicMuted ? "setting_music_off" : "setting_music_on", kWhite, musicMuted ? kGrey : kWhite);
  Paint(buSound.get(), soundMuted ? "setting_sound_off" : "setting_sound_on", kWhite, soundMuted ? kGrey : kWhite);
}

void Setting::OnEnable() {
  isShowing = true;
  SetStatusAudioUI();
  // Replay only means something in a battle: elsewhere it looks unavailable.
  bool battle = InBattle();
  // This changes the look alone; a press outside a battle is turned away in SetButton.
  Paint(buReplay.get(), "", battle ? kWhite : kDimLabel, battle ? kWhite : kGrey);
}

void Setting::OnDisable() {
  isShowing = false;
  // Closing this popup also takes down the advertising banner, whichever way it was closed.
  if (TheAdsManager* ads = TheAdsManager::Instance.get()) ads->HideBanner();
}

KEL_REGISTER_COMPONENT(Setting);

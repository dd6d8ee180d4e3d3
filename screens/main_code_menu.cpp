/*
 * Prepares the title screen and turns its button presses into popups, links and the change to the
 * level map. Awake sets up the display; Start gives the camera to the popup layer, binds the
 * buttons, lifts the loading cover and starts IeCheckIn, which runs alongside the screen and may
 * offer the daily gift once the managers it needs exist.
 */
#include "screens/main_code_menu.h"

#include "core/popup_kind.h"
#include "core/scene_requests.h"
#include "core/the_data_manager.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/settings.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/check_in.h"
#include "screens/loading.h"
#include "screens/the_check_in_gift_manager.h"
#include "services/game_links.h"
#include "services/pop_up.h"
#include "services/the_popup_manager.h"

void MainCode_Menu::Reflect(eng::Fields& f) {
  f.Field("buQuit", buQuit);
  f.Field("buSetting", buSetting);
  f.Field("buMoreGame", buMoreGame);
  f.Field("buStart", buStart);
  f.Field("buArchivement", buArchivement);
  f.Field("buLeaderboard", buLeaderboard);
  f.Field("txtPlayerName", txtPlayerName);
}

void MainCode_Menu::Awake() {
  eng::Time::SetTargetFrameRate(kTargetFrameRate);
  eng::Screen::SetNeverSleep(true);
  if (eng::Text* t = txtPlayerName.get()) t->text.clear();
}

void MainCode_Menu::Start() {
  ThePopupManager* pm = ThePopupManager::Instance.get();
  if (eng::GameObject* cam = eng::GameObject::Find("Main Camera"); cam && pm)
    pm->SetCameraForPopupCanvas(cam->GetComponent<eng::Camera>());
  for (auto* b : {buQuit.get(), buSetting.get(), buMoreGame.get(), buStart.get(), buArchivement.get(),
                  buLeaderboard.get()})
    BindButton(b, this);
  // MySceneManager makes this same call after a scene change; making it here too means the cover
  // does not depend on a scene change having led to the menu.
  if (Loading* cover = Loading::Instance.get()) cover->PlayLoading(false);
  StartCoroutine(IeCheckIn());
  // No achievements or leaderboard service exists: their buttons stay out of sight.
  if (eng::Button* b = buArchivement.get()) b->gameObject()->SetActive(false);
  if (eng::Button* b = buLeaderboard.get()) b->gameObject()->SetActive(false);
}

void MainCode_Menu::SetButton(eng::Button* _button) {
  if (!_button) return;
  ThePopupManager* pm = ThePopupManager::Instance.get();
  if (_button == buQuit.get()) {
    if (pm) pm->Show(POP_UP::Quit);
  } else if (_button == buSetting.get()) {
    if (pm) pm->Show(POP_UP::Setting);
  } else if (_button == buMoreGame.get()) {
    if (pm) pm->OpenLink(MoreGamesLink());
  } else if (_button == buStart.get()) {
    if (SceneRequests* scenes = SceneRequests::Current.get()) scenes->LoadScene(SCENE::LevelSelection, false);
  } else if (_button == buArchivement.get()) {
    // Start hides this button and the leaderboard one, so these two branches wait for the buttons
    // to be shown again.
    if (pm) pm->OpenAchievementUI();
  } else if (_button == buLeaderboard.get()) {
    if (pm) pm->OpenLeaderboardUI();
  }
}

// Asks to quit without looking for an open popup, unlike the level map's Update.
void MainCode_Menu::Update() {
  if (!eng::Input::BackReleased()) return;
  if (ThePopupManager* pm = ThePopupManager::Instance.get()) pm->Show(POP_UP::Quit);
}

eng::Routine MainCode_Menu::IeCheckIn() {
  co_await eng::WaitUntil([] { return ThePopupManager::Instance.get() != nullptr; });
  co_await eng::WaitUntil([] { return TheCheckInGiftManager::Instance.get() != nullptr; });
  co_await eng::WaitRealSeconds(kCheckInDelaySeconds);
  // Fetched again after the delay, as either manager may have gone in the meantime.
  ThePopupManager* pm = ThePopupManager::Instance.get();
  TheCheckInGiftManager* gifts = TheCheckInGiftManager::Instance.get();
  if (!pm || !gifts) co_return;
  // A missing popup or one of another class gives null and ends the routine with bCheckInChecked
  // still false.
  auto* checkIn = dynamic_cast<CheckIn*>(pm->Get(POP_UP::CheckIn));
  if (!checkIn) co_return;
  // The gift list bounds the offers: with 7 gifts, a player who has received 6 can still be asked,
  // but one who has received 7 is not.
  if (checkIn->CheckToShowCheckInPopup() &&
      TheDataManager::THE_PLAYER_DATA.iNumberOfGiftsReceived < static_cast<int>(gifts->LIST_GIFT().size()))
    pm->Show(POP_UP::CheckIn);
  bCheckInChecked = true;
}

void MainCode_Menu::DoSomething() {
  eng::Settings::DeleteAll();
  eng::Log::Message("DONE");
}

KEL_REGISTER_COMPONENT(MainCode_Menu);

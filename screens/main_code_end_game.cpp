/*
 * Runs the closing scene: starting it sets the frame rate, plays the music, gives this scene's
 * camera to the popup layer and binds three buttons to this component. SetButton then works out
 * which button it was handed and either asks for the title scene or has the popup manager open a
 * link.
 */
#include "screens/main_code_end_game.h"

#include "core/scene_requests.h"
#include "platform/camera.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "services/game_links.h"
#include "services/the_music.h"
#include "services/the_popup_manager.h"

void MainCode_EndGame::Reflect(eng::Fields& f) {
  f.Field("buRateUs", buRateUs);
  f.Field("buMoreGame", buMoreGame);
  f.Field("buMenu", buMenu);
}

void MainCode_EndGame::Start() {
  eng::Time::SetTargetFrameRate(kTargetFrameRate);
  if (TheMusic* music = TheMusic::Instance.get()) music->Play();
  // The popup layer follows this scene's camera too: settings open here on a return from the
  // background.
  ThePopupManager* pm = ThePopupManager::Instance.get();
  if (eng::GameObject* cam = eng::GameObject::Find("Main Camera"); cam && pm)
    pm->SetCameraForPopupCanvas(cam->GetComponent<eng::Camera>());
  for (auto* b : {buRateUs.get(), buMoreGame.get(), buMenu.get()}) BindButton(b, this);
}

void MainCode_EndGame::SetButton(eng::Button* _button) {
  // This test must come first: an unset reference also gives null, so a null argument would match
  // it below.
  if (!_button) return;
  ThePopupManager* pm = ThePopupManager::Instance.get();
  if (_button == buMenu.get()) {
    if (SceneRequests* scenes = SceneRequests::Current.get()) scenes->LoadScene(SCENE::Menu, false);
  } else if (_button == buRateUs.get()) {
    if (pm) pm->OpenLink(StorePageLink());
  } else if (_button == buMoreGame.get()) {
    if (pm) pm->OpenLink(MoreGamesLink());
  }
}

KEL_REGISTER_COMPONENT(MainCode_EndGame);

#include "screens/screen_links.h"

#include "core/popup_kind.h"
#include "core/scene_requests.h"
#include "platform/input.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "services/the_popup_manager.h"

void OpenScreenScene() {
  eng::Time::SetTargetFrameRate(60);
  eng::Camera* cam = nullptr;
  if (eng::GameObject* go = eng::GameObject::Find("Main Camera")) cam = go->GetComponent<eng::Camera>();
  // Without a "Main Camera" the popup layer is handed a null camera.
  if (ThePopupManager* pm = ThePopupManager::Instance.get()) pm->SetCameraForPopupCanvas(cam);
}

void BackToLevelSelection() {
  if (SceneRequests* s = SceneRequests::Current.get()) s->LoadScene(SCENE::LevelSelection, true);
  else eng::Log::Warning("no scene manager: the level map cannot open");
}

void BindBackToLevelSelection(eng::Button* button) {
  if (button) button->AddListener([] { BackToLevelSelection(); });
}

bool BackKeyForScreen() {
  if (!eng::Input::BackReleased()) return false;
  PopupRequests* p = PopupRequests::Current.get();
  // With no popup layer at all the key goes to the screen.
  return !(p && p->IsShowing());
}


#include "battle/hud/gameover.h"

#include "core/scene_requests.h"
#include "core/the_event_manager.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "services/game_links.h"

namespace {
void Load(SCENE scene) {
  if (SceneRequests* s = SceneRequests::Current.get()) s->LoadScene(scene, false);
}
}  // namespace

void Gameover::Reflect(eng::Fields& f) {
  PopUp::Reflect(f);
  f.Field("buReplay", buReplay);
  f.Field("buNext", buNext);
}

void Gameover::Start() {
  PopUp::Start();
  Bind(buReplay, [this] { ButtonReplay(); });
  Bind(buNext, [this] { ButtonNext(); });
}

void Gameover::OnEnable() {
  isShowing = true;
  TheEventManager::EventGameDefeat(0);
}

void Gameover::ButtonReplay() {
  ShowFullAdsIgnoringErrors();
  Load(SCENE::Gameplay);
}

void Gameover::ButtonNext() {
  ShowFullAdsIgnoringErrors();
  Load(SCENE::LevelSelection);
}

KEL_REGISTER_COMPONENT(Gameover);

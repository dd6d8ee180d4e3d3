#pragma once
// The title screen: start (to the level map), settings, quit, the maker's other games; the
// daily gift offered about a second after it opens; the back key asks to quit.
#include "platform/object.h"
#include "platform/routine.h"
#include "services/i_button.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class MainCode_Menu : public eng::Component, public IButton {
 public:
  eng::Ref<eng::Button> buQuit, buSetting, buMoreGame, buStart, buArchivement, buLeaderboard;
  eng::Ref<eng::Text> txtPlayerName;

  static constexpr int kTargetFrameRate = 60;
  static constexpr float kCheckInDelaySeconds = 1;
  // True once the opening's check for a due gift has been made (whether or not it showed).
  bool bCheckInChecked = false;

  // Forgets every stored setting of the application. A maintenance tool: the game never calls it.
  void DoSomething();

  void SetButton(eng::Button* _button) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void Reflect(eng::Fields& f) override;

 private:
  eng::Routine IeCheckIn();
};

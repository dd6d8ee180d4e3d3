#pragma once
// The base of every popup: its kind, an optional close button, and whether it is showing
// (true exactly while the popup's object is active).
#include <functional>

#include "platform/object.h"
#include "services/i_button.h"
#include "core/popup_kind.h"

namespace eng {
class Button;
}

class PopUp : public eng::Component, public IButton {
 public:
  POP_UP ePopUp = POP_UP::Note;
  eng::Ref<eng::Button> buClose;
  bool isShowing = false;

  POP_UP ePOPUP() const { return ePopUp; }
  bool IS_SHOWING() const { return isShowing; }
  // Shows or hides the popup's object; its enabled or disabled behaviour runs at once.
  void Active(bool on) { gameObject()->SetActive(on); }

  void Start() override;  // binds the close button
  void SetButton(eng::Button* _button) override;
  void OnEnable() override { isShowing = true; }
  void OnDisable() override { isShowing = false; }
  void Reflect(eng::Fields& f) override;

 protected:
  // Runs `handler` at each press of `button` (a button the template may leave out); without a
  // handler the press goes to SetButton with that button.
  void Bind(const eng::Ref<eng::Button>& button, std::function<void()> handler = {});
};

/*
 * Routes button presses to the popup that owns them: Bind attaches either a given handler or the
 * owner's SetButton, and the base SetButton hides the popup on its close button.
 */
#include "services/pop_up.h"

#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "services/the_popup_manager.h"

void BindButton(eng::Button* button, IButton* owner) {
  if (!button || !owner) return;
  eng::Ref<eng::Button> ref(button);
  // The button is checked at each press, but owner is a plain pointer and must outlive the
  // binding.
  button->AddListener([owner, ref] {
    if (ref) owner->SetButton(ref.get());
  });
}

void PopUp::Reflect(eng::Fields& f) {
  f.Field("ePopUp", ePopUp);
  f.Field("buClose", buClose);
}

void PopUp::Start() { Bind(buClose); }

void PopUp::Bind(const eng::Ref<eng::Button>& button, std::function<void()> handler) {
  eng::Button* b = button.get();
  if (!b) return;
  if (handler) b->AddListener(std::move(handler));
  else BindButton(b, this);
}

void PopUp::SetButton(eng::Button* _button) {
  if (_button && _button == buClose.get())
    if (ThePopupManager* pm = ThePopupManager::Instance.get()) pm->Hide(ePopUp);
}

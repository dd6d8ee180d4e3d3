#include "screens/gallery.h"

#include <cmath>
#include <cstdio>

#include "platform/application.h"
#include "platform/input.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

void GalleryScreen::Start() {
  if (buPress)
    buPress->AddListener([this] {
      ++iPresses;
      if (txtCount) txtCount->text = "Pressed " + std::to_string(iPresses) + (iPresses == 1 ? " time" : " times");
      if (imaLamp) imaLamp->sprite = "UI/tick";
    });
  if (ddLanguage && txtLanguage) {
    auto show = [this](int v) {
      // The index is checked against the options, so a value outside them shows an empty name
      // instead of reading past the list.
      const auto& o = ddLanguage->options;
      txtLanguage->text = "Language: " + (v >= 0 && v < static_cast<int>(o.size()) ? o[static_cast<size_t>(v)] : std::string());
    };
    ddLanguage->AddValueChangedListener(show);
    // Called once by hand so the label is filled before the first change.
    show(ddLanguage->value());
  }
  if (svList && txtScroll)
    svList->AddValueChangedListener([this](eng::Vec2 p) {
      char buf[48];
      // The position runs from 1 at the top to 0 at the bottom, so y = 0.25 reads "Scrolled 75%".
      std::snprintf(buf, sizeof buf, "Scrolled %d%%", static_cast<int>(std::lround((1 - p.y) * 100)));
      txtScroll->text = buf;
    });
}

void GalleryScreen::Update() {
  if (eng::Input::BackReleased()) eng::Application::Quit();
  if (imaCooldown && fCooldownSeconds > 0)
    imaCooldown->fillAmount = 1 - std::fmod(eng::Time::time(), fCooldownSeconds) / fCooldownSeconds;
  if (objSpin) {
    eng::Vec3 e = objSpin->transform().localEulerAngles;
    e.z -= 45 * eng::Time::deltaTime();
    objSpin->transform().SetLocalEulerAngles(e);
  }
}

void GalleryScreen::Reflect(eng::Fields& f) {
  f.Field("buPress", buPress);
  f.Field("txtCount", txtCount);
  f.Field("imaLamp", imaLamp);
  f.Field("imaCooldown", imaCooldown);
  f.Field("ddLanguage", ddLanguage);
  f.Field("txtLanguage", txtLanguage);
  f.Field("svList", svList);
  f.Field("txtScroll", txtScroll);
  f.Field("objSpin", objSpin);
  f.Field("fCooldownSeconds", fCooldownSeconds);
}

KEL_REGISTER_COMPONENT(GalleryScreen);

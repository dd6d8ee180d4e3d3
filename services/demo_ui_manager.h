#pragma once
// Language dropdowns. DemoUIManager lists the localisation package's languages, each by its
// own-words name ("Español"), and sets the current one; LangSelector lists the locale package's locales and selects one. Neither keeps
// state of its own: the current language and the selected locale live in the packages.
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui/dropdown.h"

class DemoUIManager : public eng::Component {
 public:
  eng::Ref<eng::Dropdown> languageDropdown;

  // Selects the language named by option newVal of the dropdown.
  void SetLanguageFromDropdown(int newVal);
  void UpdateRegisteredTexts();
  void UpdateAllTexts();

  void Reflect(eng::Fields& f) override;
  void Awake() override;
  void OnEnable() override;

 private:
  eng::Routine IeSelectCurrentWhenLoaded();
  bool bound_ = false;
};

class LangSelector : public eng::Component {
 public:
  eng::Ref<eng::Dropdown> dropdown;

  // The locale package's selected locale <- the available locale at position index.
  static void LocaleSelected(int index);

  void Reflect(eng::Fields& f) override;
  void Start() override;

 private:
  eng::Routine IeStart();
};

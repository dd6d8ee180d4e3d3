#include "services/demo_ui_manager.h"

#include <algorithm>
#include <string>

#include "platform/enum.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/templates.h"

void DemoUIManager::Reflect(eng::Fields& f) { f.Field("languageDropdown", languageDropdown); }

void DemoUIManager::Awake() {
  if (!languageDropdown) languageDropdown = GetComponent<eng::Dropdown>();
  if (!languageDropdown) {
    eng::Log::Warning("DemoUIManager on '" + gameObject()->name + "' has no language dropdown");
    return;
  }
  // The options show at once; the selection waits for the map (below).
  languageDropdown->ClearOptions();
  std::vector<std::string> names;
  for (auto l : eng::Localization::Languages()) names.push_back(eng::Localization::NameOf(l));
  languageDropdown->AddOptions(names);
}

void DemoUIManager::OnEnable() {
  // Enabling can happen many times, so bound_ stops further coroutines once the handler is in
  // place.
  if (languageDropdown && !bound_) StartCoroutine(IeSelectCurrentWhenLoaded());
}

eng::Routine DemoUIManager::IeSelectCurrentWhenLoaded() {
  co_await eng::WaitUntil([] { return eng::Localization::IsReady(); });
  // Checked again after the wait: the dropdown may be gone, or a coroutine from another enabling
  // may have bound the handler first. Without this the handler could be added twice.
  if (!languageDropdown || bound_) co_return;
  const auto& langs = eng::Localization::Languages();
  // Stays 0, the first option, when the current language is not in the list.
  int index = 0;
  for (size_t i = 0; i < langs.size(); ++i)
    if (langs[i] == eng::Localization::CurrentLanguage()) index = static_cast<int>(i);
  // Selected before the handler is bound, so setting it does not change the language.
  languageDropdown->SetValue(index);
  // The handler holds a reference it can test, not a bare this, because the dropdown may outlive
  // this component.
  eng::Ref<DemoUIManager> self(this);
  languageDropdown->AddValueChangedListener([self](int v) {
    if (self) self->SetLanguageFromDropdown(v);
  });
  bound_ = true;
}

void DemoUIManager::SetLanguageFromDropdown(int newVal) {
  if (!languageDropdown) return;
  const auto& opts = languageDropdown->options;
  std::string text = newVal >= 0 && newVal < static_cast<int>(opts.size()) ? opts[static_cast<size_t>(newVal)] : std::string();
  eng::Language lang;
  const auto& langs = eng::Localization::Languages();
  if (!eng::Localization::LanguageNamed(text, lang) || std::find(langs.begin(), langs.end(), lang) == langs.end()) {
    eng::Log::Error("Unable to parse selected Language: " + text);
    return;
  }
  eng::Localization::SetCurrentLanguage(lang);
}

void DemoUIManager::UpdateRegisteredTexts() { eng::Localization::UpdateRegisteredTexts(); }
void DemoUIManager::UpdateAllTexts() { eng::Localization::UpdateAllTexts(); }

// ---- LangSelector ---------------------------------------------------------------------------

void LangSelector::Reflect(eng::Fields& f) { f.Field("dropdown", dropdown); }

void LangSelector::Start() {
  if (!dropdown) dropdown = GetComponent<eng::Dropdown>();
  if (!dropdown) {
    eng::Log::Warning("LangSelector on '" + gameObject()->name + "' has no dropdown");
    return;
  }
  StartCoroutine(IeStart());
}

eng::Routine LangSelector::IeStart() {
  co_await eng::WaitUntil([] { return eng::Locales::IsInitialized(); });
  if (!dropdown) co_return;
  std::vector<std::string> options;
  int selected = 0;
  const auto& locales = eng::Locales::AvailableLocales();
  const eng::Locale* cur = eng::Locales::SelectedLocale();
  for (size_t i = 0; i < locales.size(); ++i) {
    // Matched by code, with cur possibly null; without a match the first option is selected.
    if (cur && locales[i].code == cur->code) selected = static_cast<int>(i);
    options.push_back(locales[i].name);
  }
  dropdown->ClearOptions();
  dropdown->AddOptions(options);
  // Set before the listener is added, so filling the dropdown does not itself select a locale.
  dropdown->SetValue(selected);
  // LocaleSelected is static, so the listener does not depend on this component staying alive.
  dropdown->AddValueChangedListener(&LangSelector::LocaleSelected);
}

void LangSelector::LocaleSelected(int index) {
  const auto& locales = eng::Locales::AvailableLocales();
  if (index < 0 || index >= static_cast<int>(locales.size())) {
    eng::Log::Warning("LangSelector: no locale at position " + std::to_string(index));
    return;
  }
  eng::Locales::SetSelectedLocale(locales[static_cast<size_t>(index)]);
}

KEL_REGISTER_COMPONENT(DemoUIManager);
KEL_REGISTER_COMPONENT(LangSelector);

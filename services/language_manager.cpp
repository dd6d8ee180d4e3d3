#include "services/language_manager.h"

#include "platform/templates.h"
#include "platform/ui/text.h"

namespace {
eng::TranslatedTextBase* TranslatedOn(eng::Text* label) {
  auto* t = label->GetComponent<eng::TranslatedTextBase>();
  return t ? t : label->gameObject()->AddComponent<TranslatedText>();
}
}  // namespace

void ShowTranslated(eng::Text* label, std::string key, std::vector<eng::TextArg> args, bool upperCase) {
  if (!label) return;
  eng::TranslatedTextBase* t = TranslatedOn(label);
  t->upperCase = upperCase;
  t->source.clear();
  t->SetKey(std::move(key), std::move(args));  // before the map loads, the load writes it
}

void ShowRecordText(eng::Text* label, std::string key, std::string english, bool upperCase) {
  if (!label) return;
  eng::TranslatedTextBase* t = TranslatedOn(label);
  t->upperCase = upperCase;
  t->source = english;
  // A record's own text stands until the map has loaded.
  if (!eng::Localization::IsReady()) label->text = upperCase ? eng::UpperCaseText(english) : english;
  t->SetKey(std::move(key));
}

void ShowUntranslated(eng::Text* label, std::string text) {
  if (!label) return;
  if (auto* t = label->GetComponent<eng::TranslatedTextBase>()) {
    t->upperCase = false;
    t->source.clear();
    t->SetKey("");
  }
  label->text = std::move(text);
}

KEL_REGISTER_COMPONENT(LanguageManager);
KEL_REGISTER_COMPONENT(TranslatedText);

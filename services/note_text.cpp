#include "services/note_text.h"

#include "core/popup_kind.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "services/note.h"

std::string TranslatedWithNumber(std::string_view key, int number) {
  std::string text = eng::Localization::Translate(key);
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
  return text;
}

void ShowTranslatedNote(std::string_view key, int number) {
  const std::string text = TranslatedWithNumber(key, number);
  PopupRequests* popups = PopupRequests::Current.get();
  if (popups) popups->Show(POP_UP::Note);  // the note wakes when first shown
  if (Note* note = popups ? Note::Instance.get() : nullptr) note->ShowPopupNote(text);
  else eng::Log::Message(text);
}

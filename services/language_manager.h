#pragma once
// The game's language manager and translated label: the localisation package's own, on the
// game's objects (the manager on the first scene, a label on every caption the map translates).
//
// Texts the game's code writes go through the map too: ShowTranslated puts (or reuses) a
// translated label on the text's object, so the text follows every later change of language
// like an authored caption; ShowUntranslated writes a text no language changes (a number, a
// blank) and stops the label following a key it showed before.
#include <string>
#include <vector>

#include "platform/localization.h"

namespace eng {
class Text;
}

class LanguageManager : public eng::LanguageManagerBase {};

class TranslatedText : public eng::TranslatedTextBase {};

void ShowTranslated(eng::Text* label, std::string key, std::vector<eng::TextArg> args = {}, bool upperCase = false);
// A record's text (Localization::TranslateRecord) under its key.
void ShowRecordText(eng::Text* label, std::string key, std::string english, bool upperCase = false);
void ShowUntranslated(eng::Text* label, std::string text);

#pragma once
// The game's language manager and translated label: the localisation package's own, on the
// game's objects (the manager on the first scene, a label on every caption the map translates).
#include "platform/localization.h"

class LanguageManager : public eng::LanguageManagerBase {};

class TranslatedText : public eng::TranslatedTextBase {};

#pragma once
// Short translated messages with one number in them ("Win level {0} to unlock it"), and the
// message popup showing one of them.
#include <string>
#include <string_view>

// The key's translation in the current language with "{0}" replaced by `number`.
std::string TranslatedWithNumber(std::string_view key, int number);
// Shows the Note popup with that text (only logged while no popup layer is live).
void ShowTranslatedNote(std::string_view key, int number);

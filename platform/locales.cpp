// The locales a player may choose, selected once the package has had its frame to start, and
// the listeners told of every change.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/localization.h"
#include "platform/log.h"
#include "platform/resets.h"
#include "platform/time.h"

namespace eng {

namespace {
struct LocaleState {
  bool started = false;
  long long startFrame = 0;
  std::vector<Locale> available = {{"English", "en"}, {"Spanish", "es"}, {"Vietnamese", "vi"}};
  int selected = -1;
  std::map<int, std::function<void(const Locale&)>> listeners;
  int nextListener = 1;
};
LocaleState& L() {
  static LocaleState s;
  return s;
}
}  // namespace

bool Locales::IsInitialized() {
  auto& s = L();
  long long now = Time::frameCount();
  if (!s.started || now < s.startFrame) {  // a new engine counts frames from 0 again
    s.started = true;
    s.startFrame = now;
    s.selected = -1;
  }
  if (now <= s.startFrame) return false;
  if (s.selected < 0) {
    // The locale of the current language, else the first.
    s.selected = 0;
    for (size_t i = 0; i < s.available.size(); ++i)
      if (s.available[i].name == EnumName(Localization::CurrentLanguage())) s.selected = static_cast<int>(i);
  }
  return true;
}

const std::vector<Locale>& Locales::AvailableLocales() { return L().available; }

const Locale* Locales::SelectedLocale() {
  auto& s = L();
  return s.selected >= 0 && s.selected < static_cast<int>(s.available.size()) ? &s.available[static_cast<size_t>(s.selected)]
                                                                              : nullptr;
}

void Locales::SetSelectedLocale(const Locale& l) {
  auto& s = L();
  for (size_t i = 0; i < s.available.size(); ++i)
    if (s.available[i].code == l.code) {
      s.selected = static_cast<int>(i);
      auto ls = s.listeners;
      for (auto& [id, fn] : ls) fn(s.available[i]);
      return;
    }
  Log::Warning("locale '" + l.name + "' (" + l.code + ") is not available");
}

int Locales::AddSelectedLocaleListener(std::function<void(const Locale&)> fn) {
  int id = L().nextListener++;
  L().listeners[id] = std::move(fn);
  return id;
}
void Locales::RemoveSelectedLocaleListener(int id) { L().listeners.erase(id); }

void Locales::Reset() {
  auto& s = L();
  s.started = false;
  s.selected = -1;
  s.listeners.clear();
}

}  // namespace eng

// No locale chosen and nobody listening: the next game chooses its own.
KEL_RESET_AT_TEARDOWN(locale, [] { eng::Locales::Reset(); });

#include "platform/localization.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/settings.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/ui/text.h"
#include "platform/live.h"

namespace eng {
namespace {

// The carriage return is stripped at the tail only, which lets "\r\n" files parse although lines
// are cut at the line feed alone. The result is a view into the caller's text and lives no longer
// than that text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A line with n delimiters gives n + 1 cells, empty ones included: "a||b" becomes "a", "", "b". An
// empty line still gives one empty cell, so callers may read the first cell without a check.
std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t bar = line.find(LanguageMap::kColumnDelimiter, start);
    out.emplace_back(Trim(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return out;
}

// Only a backslash followed by 'n' is replaced, so the four characters A\nB become three. Other
// backslashes are copied as they are, also one that ends the cell.
std::string Unescape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// Written by SetCurrentLanguage and read back in the manager's Awake; if the two used different
// names, the player's choice would be forgotten at the next start.
constexpr const char* kLanguageKey = "language";

struct State {
  std::vector<Language> languages = {Language::English};
  bool ready = false;
  LanguageMap map;
  Language current = Language::English;
  // Borrowed pointers: a label takes itself out when it is disabled and again in its destructor,
  // so none outlives its label here.
  std::vector<TranslatedTextBase*> registered;
  // Keys already warned about. A label may ask for the same key many times, and this keeps the log
  // to one line per key until another map is loaded.
  std::set<std::string, std::less<>> missingReported;
};
State& S() {
  static State s;
  return s;
}

// The language of the system's locale ("es_ES.UTF-8" -> Spanish), if it is one of `langs`.
bool SystemLanguage(const std::vector<Language>& langs, Language& out) {
  static const std::pair<const char*, Language> codes[] = {
      {"en", Language::English}, {"es", Language::Spanish},    {"vi", Language::Vietnamese}, {"fr", Language::French},
      {"de", Language::German},  {"it", Language::Italian},    {"pt", Language::Portuguese}, {"ru", Language::Russian},
      {"ja", Language::Japanese}, {"ko", Language::Korean},    {"zh", Language::Chinese},    {"th", Language::Thai},
      {"id", Language::Indonesian}, {"tr", Language::Turkish}, {"ar", Language::Arabic}};
  // The first variable with at least two characters decides alone, even when its language is not
  // wanted. With LC_ALL="C.UTF-8" and LANG="es_ES" the code is "C.", which matches nothing, and
  // the answer is false without a look at LANG.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || std::string_view(v).size() < 2) continue;
    std::string_view code(v, 2);
    for (auto& [c, l] : codes)
      if (code == c && std::find(langs.begin(), langs.end(), l) != langs.end()) {
        out = l;
        return true;
      }
    return false;
  }
  return false;
}

}  // namespace

// ---- the map -------------------------------------------------------------------------------

bool LanguageMap::Parse(std::string_view text, const std::string& file) {
  // The old contents go first, so a parse that fails leaves an empty map and not a mixture of two
  // files.
  languages_.clear();
  rows_.clear();
  // One slot per language, -1 meaning no column. Slots are indexed by the enum's value, so the
  // values must run from 0 without gaps.
  columnOf_.assign(static_cast<size_t>(EnumCount<Language>()), -1);
  skipped_ = 0;
  std::vector<std::string_view> lines;
  size_t start = 0;
  // The test is <= so that a text ending in a line feed still yields its last, empty line, and an
  // empty text yields one empty line.
  while (start <= text.size()) {
    size_t nl = text.find(kLineSeparator, start);
    lines.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  // A byte-order mark at the very start is not part of the first heading.
  if (!lines.empty() && lines[0].substr(0, 3) == "\xEF\xBB\xBF") lines[0].remove_prefix(3);
  if (lines.empty() || Trim(lines[0]).empty()) {
    Log::Error("language map " + file + ": the first line must name the languages of the columns");
    return false;
  }
  const auto head = Split(lines[0]);
  for (size_t c = 1; c < head.size(); ++c) {
    Language l;
    if (!ParseEnum(head[c], l)) {
      Log::Error("language map " + file + ": line 1, column " + std::to_string(c + 1) + ": '" + head[c] +
                 "' is not a known language; the column is not used");
      // The column is unused but still counts in head.size(), so the rows below must have a cell
      // for it.
      continue;
    }
    if (columnOf_[static_cast<size_t>(Value(l))] >= 0) {
      Log::Error("language map " + file + ": line 1, column " + std::to_string(c + 1) + ": " + head[c] +
                 " is named twice; the second column is not used");
      continue;
    }
    // Stored with the key column counted as 0, while rows are stored without the key; Find
    // subtracts 1 for that reason.
    columnOf_[static_cast<size_t>(Value(l))] = static_cast<int>(c);
    languages_.push_back(l);
  }
  // Beyond this point languages_ has a first entry, which Find relies on for its fallback whenever
  // there are rows.
  if (languages_.empty()) {
    Log::Error("language map " + file + ": the first line names no known language");
    return false;
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty()) continue;
    // Blank lines were skipped but stay in the numbering, so i + 1 is the line number an editor
    // shows.
    auto cells = Split(lines[i]);
    const std::string where = "language map " + file + ": line " + std::to_string(i + 1) + " skipped: ";
    if (cells[0].empty()) {
      Log::Warning(where + "the key is empty");
      skipped_++;
    } else if (cells.size() != head.size()) {
      Log::Warning(where + "it has " + std::to_string(cells.size()) + " columns, the first line " +
                   std::to_string(head.size()));
      skipped_++;
    } else if (rows_.contains(cells[0])) {
      Log::Warning(where + "the key '" + cells[0] + "' was seen before");
      skipped_++;
    } else {
      // Cells of unused columns are kept too, so the positions stay aligned. With the heading
      // "KEY|English|Klingon|Spanish", Spanish is column 3 and its text is at index 2 of the row.
      std::vector<std::string> row;
      for (size_t c = 1; c < cells.size(); ++c) row.push_back(Unescape(cells[c]));
      rows_.emplace(cells[0], std::move(row));
    }
  }
  return true;
}

// The pointer leads into the map's own storage, so it must not be kept across a later Parse or a
// replaced map. It can point to an empty string when the first language's cell is empty as well.
const std::string* LanguageMap::Find(std::string_view key, Language lang) const {
  auto it = rows_.find(key);
  if (it == rows_.end()) return nullptr;
  int v = Value(lang);
  if (v < 0 || v >= static_cast<int>(columnOf_.size()) || columnOf_[static_cast<size_t>(v)] < 0) return nullptr;
  const std::string& cell = it->second[static_cast<size_t>(columnOf_[static_cast<size_t>(v)] - 1)];
  if (!cell.empty()) return &cell;
  // An empty cell: the first language's text.
  return &it->second[static_cast<size_t>(columnOf_[static_cast<size_t>(Value(languages_.front()))] - 1)];
}

// ---- the package -------------------------------------------------------------------------------

const std::vector<Language>& Localization::Languages() { return S().languages; }
// The list is never left empty, since the manager takes its first entry as the starting choice.
// Neither the current language nor the loaded map is changed here.
void Localization::SetLanguages(std::vector<Language> langs) {
  if (langs.empty()) langs = {Language::English};
  S().languages = std::move(langs);
}
bool Localization::IsReady() { return S().ready; }
void Localization::BeginLoading() { S().ready = false; }

bool Localization::LoadMap(std::string_view resourcePath) {
  std::string text, why;
  const std::string file = Resources::FileOf(resourcePath, ".txt");
  if (!Resources::IsResourceName(resourcePath, &why) || !Resources::ReadText(resourcePath, ".txt", text)) {
    Log::Error("language map " + (why.empty() ? file + " cannot be read" : why) + "; labels keep their own texts");
    // Ready is set although nothing was loaded, so code that polls IsReady does not wait for ever.
    // The old map is dropped and no refresh is started.
    S().map = LanguageMap();
    S().ready = true;
    return false;
  }
  // A map is a few kilobytes; a file far larger is damage, not texts.
  if (text.size() > kMaxMapBytes) {
    Log::Error("language map " + file + " is " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(kMaxMapBytes) + " read; labels keep their own texts");
    S().map = LanguageMap();
    S().ready = true;
    return false;
  }
  // The result true means that the file was read. A table that Parse rejects is reported only in
  // the log.
  LoadMapText(text, file);
  return true;
}

// The ready flag must be set before the refresh, because each label's Refresh returns at once
// while it is off. The list of reported keys is emptied since a new map may lack other keys.
void Localization::LoadMapText(std::string_view text, const std::string& file) {
  auto& s = S();
  s.map.Parse(text, file);
  s.missingReported.clear();
  s.ready = true;
  UpdateAllTexts();
}

const LanguageMap& Localization::Map() { return S().map; }
Language Localization::CurrentLanguage() { return S().current; }

// The new value is stored before the refresh because Translate reads it. Disabled labels are not
// registered; they catch up through the Refresh in their OnEnable.
void Localization::SetCurrentLanguage(Language lang) {
  S().current = lang;
  Settings::SetString(kLanguageKey, EnumName(lang));
  UpdateRegisteredTexts();
}

namespace {
// Each language in its own words, in the order of the enum.
constexpr const char* kOwnNames[] = {"English", "Español", "Tiếng Việt", "Français", "Deutsch",
                                     "Italiano", "Português", "Русский", "日本語", "한국어",
                                     "中文", "ไทย", "Bahasa Indonesia", "Türkçe", "العربية"};
}  // namespace

std::string Localization::NameOf(Language lang) {
  const int v = Value(lang);
  return v >= 0 && static_cast<size_t>(v) < std::size(kOwnNames) ? kOwnNames[v] : EnumName(lang);
}

bool Localization::LanguageNamed(std::string_view name, Language& out) {
  for (int v = 0; v < EnumCount<Language>() && static_cast<size_t>(v) < std::size(kOwnNames); ++v)
    if (name == kOwnNames[v]) {
      out = static_cast<Language>(v);
      return true;
    }
  return ParseEnum(std::string(name), out);
}

std::string Localization::TranslateRecord(std::string_view key, const std::string& english) {
  const auto& s = S();
  if (s.map.languages().empty()) return english;
  const std::string* first = s.map.Find(key, s.map.languages().front());
  if (!first || *first != english) return english;
  const std::string* t = s.map.Find(key, s.current);
  return t ? *t : english;
}

bool Localization::Has(std::string_view key) {
  const auto& m = S().map;
  return !m.languages().empty() && m.Find(key, m.languages().front()) != nullptr;
}

std::string Localization::Translate(std::string_view key, const std::vector<TextArg>& args) {
  std::string text = Translate(key);
  if (args.empty()) return text;
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // "{N}" with a single digit N: the game's captions never need ten arguments.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
      const size_t n = static_cast<size_t>(text[i + 1] - '0');
      if (n < args.size()) {
        const TextArg& a = args[n];
        out += !a.isKey ? a.text : a.source.empty() ? Translate(a.text, a.args) : TranslateRecord(a.text, a.source);
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string Localization::Translate(std::string_view key) {
  auto& s = S();
  if (const std::string* t = s.map.Find(key, s.current)) return *t;
  // An empty map gives no warnings, as it would lack each key asked for. insert(...).second is
  // true only the first time a key is added, which makes the warning appear once.
  if (s.map.size() > 0 && s.missingReported.insert(std::string(key)).second)
    Log::Warning("language map: no " + EnumName(s.current) + " text for the key '" + std::string(key) + "'");
  // A key missing altogether shows itself; one missing only in this language, the first's.
  if (!s.map.languages().empty())
    if (const std::string* t = s.map.Find(key, s.map.languages().front())) return *t;
  return std::string(key);
}

// A label that is already listed is not added again, so one language change refreshes it once.
void Localization::Register(TranslatedTextBase* t) {
  auto& r = S().registered;
  if (std::find(r.begin(), r.end(), t) == r.end()) r.push_back(t);
}
void Localization::Unregister(TranslatedTextBase* t) { std::erase(S().registered, t); }

void Localization::UpdateRegisteredTexts() {
  auto list = S().registered;  // a refresh may (de)register
  for (auto* t : list) t->Refresh();
}

// The labels are gathered before the first one is refreshed, so the walk over the tree is finished
// by the time label code runs. Without a current engine there is no scene to walk.
void Localization::UpdateAllTexts() {
  Engine* e = Engine::Current();
  if (!e) return;
  std::vector<TranslatedTextBase*> all;
  for (auto& r : e->roots())
    for (auto* t : r->GetComponentsInChildren<TranslatedTextBase>(true)) all.push_back(t);
  for (auto* t : all) t->Refresh();
}

// Labels are dropped without being told; one that is still enabled registers again at its next
// OnEnable. The stored language setting is not touched.
void Localization::Reset() {
  auto& s = S();
  s.languages = {Language::English};
  s.ready = false;
  s.map = LanguageMap();
  s.current = Language::English;
  s.registered.clear();
  s.missingReported.clear();
}

// ---- the manager ---------------------------------------------------------------------------------

namespace {
Live<LanguageManagerBase>& Manager() {
  static Live<LanguageManagerBase> m;
  return m;
}
}  // namespace

// A pure virtual destructor still needs a body, because the destructors of derived classes call
// it.
LanguageManagerBase::~LanguageManagerBase() = default;

void LanguageManagerBase::Reflect(Fields& f) {
  f.Field("languageMap", languageMap);
  f.Field("languages", languages);
  // An empty list fails the check from the start, and one unknown name is enough to fail it. The
  // parsed value itself is thrown away here; Awake parses the names again.
  bool ok = !languages.empty();
  for (auto& n : languages) {
    Language l;
    ok = ok && ParseEnum(n, l);
  }
  f.Check(ok, "languages", "one or more known language names (English, Spanish, Vietnamese, ...)");
  f.Field("defaultLanguage", defaultLanguage);
  Language d;
  f.Check(ParseEnum(defaultLanguage, d), "defaultLanguage", "a known language name");
}

void LanguageManagerBase::Awake() {
  if (!Manager().Claim(this)) {
    Destroy(gameObject());
    return;
  }
  // A manager that lost the claim keeps false here, so its Start returns without loading a second
  // map.
  claimed_ = true;
  gameObject()->dontDestroyOnLoad = true;
  std::vector<Language> langs;
  for (auto& n : languages) {
    Language l;
    if (ParseEnum(n, l)) langs.push_back(l);
    else Log::Error("language manager: '" + n + "' is not a known language");
  }
  Localization::SetLanguages(langs);
  // Read back and not taken from langs: if no name was known, SetLanguages has put English in, and
  // front() below needs an entry.
  const auto& known = Localization::Languages();
  auto listed = [&](Language l) { return std::find(known.begin(), known.end(), l) != known.end(); };
  // The player's last choice, else the system's language, else the default.
  Language cur = known.front();
  Language l;
  if (ParseEnum(Settings::GetString(kLanguageKey), l) && listed(l)) cur = l;
  else if (SystemLanguage(known, l)) cur = l;
  else if (ParseEnum(defaultLanguage, l) && listed(l)) cur = l;
  // Set directly and not through SetCurrentLanguage, which would store a language guessed from the
  // system or the default as if the player had chosen it.
  S().current = cur;
  Localization::BeginLoading();
  // The locale is matched by its name against the listed languages. The comparison with the
  // current language avoids storing and refreshing for nothing. The lambda captures nothing, so it
  // holds no pointer to this manager.
  localeListener_ = Locales::AddSelectedLocaleListener([](const Locale& loc) {
    Language chosen;
    const auto& langs = Localization::Languages();
    if (ParseEnum(loc.name, chosen) && std::find(langs.begin(), langs.end(), chosen) != langs.end() &&
        chosen != Localization::CurrentLanguage())
      Localization::SetCurrentLanguage(chosen);
  });
}

void LanguageManagerBase::Start() {
  if (!claimed_) return;
  // The map loads when the manager first runs, a frame after the scene opened: screens made
  // meanwhile see the package still loading.
  Localization::LoadMap(languageMap);
}

// Listener ids start at 1, so 0 means that none was added, as in a manager that lost the claim.
// Release ignores such a manager too, and the winner keeps its hold.
void LanguageManagerBase::OnDestroy() {
  if (localeListener_) Locales::RemoveSelectedLocaleListener(localeListener_);
  Manager().Release(this);
}

// ---- translated labels -------------------------------------------------------------------------------

TranslatedTextBase::~TranslatedTextBase() { Localization::Unregister(this); }

void TranslatedTextBase::Reflect(Fields& f) { f.Field("key", key); }

void TranslatedTextBase::SetKey(std::string k, std::vector<TextArg> a) {
  key = std::move(k);
  args = std::move(a);
  Refresh();
}

// If the map is still loading, Refresh does nothing and the refresh at the end of the load writes
// the text.
void TranslatedTextBase::OnEnable() {
  Localization::Register(this);
  Refresh();
}

void TranslatedTextBase::OnDisable() { Localization::Unregister(this); }

void TranslatedTextBase::Refresh() {
  if (!Localization::IsReady() || key.empty()) return;
  Text* label = GetComponent<Text>();
  if (!label) {
    if (!reported_) {
      reported_ = true;
      Log::Warning("translated text '" + key + "' on '" + (gameObject() ? gameObject()->name : "?") +
                   "' has no text label to write into");
    }
    return;
  }
  std::string text = source.empty() ? Localization::Translate(key, args) : Localization::TranslateRecord(key, source);
  label->text = upperCase ? UpperCaseText(text) : std::move(text);
}

namespace {
char32_t Upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // à..þ, not ÷
  if (c == 0x111 || c == 0x103 || c == 0x129 || c == 0x169) return c - 1;  // đ ă ĩ ũ
  if (c == 0x1A1 || c == 0x1B0) return c - 1;              // ơ ư
  if (c >= 0x1EA0 && c <= 0x1EF9 && (c & 1)) return c - 1;  // ạ..ỹ
  return c;
}
void PutUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}
}  // namespace

std::string UpperCaseText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Two- and three-byte letters are decoded; anything else (four-byte or broken) is copied.
    if (b >= 0xC2 && b < 0xE0 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
      PutUtf8(out, Upper((char32_t(b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F)));
      i += 2;
    } else if (b >= 0xE0 && b < 0xF0 && i + 2 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80 &&
               (static_cast<unsigned char>(s[i + 2]) & 0xC0) == 0x80) {
      PutUtf8(out, Upper((char32_t(b & 0x0F) << 12) | (char32_t(static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                         (static_cast<unsigned char>(s[i + 2]) & 0x3F)));
      i += 3;
    } else {
      out.push_back(b < 0x80 ? static_cast<char>(Upper(b)) : s[i]);
      ++i;
    }
  }
  return out;
}

// ---- locales ---------------------------------------------------------------------------------

namespace {
struct LocaleState {
  bool started = false;
  long long startFrame = 0;
  std::vector<Locale> available = {{"English", "en"}, {"Spanish", "es"}, {"Vietnamese", "vi"}};
  // Index into available, or -1 while nothing is selected.
  int selected = -1;
  std::map<int, std::function<void(const Locale&)>> listeners;
  int nextListener = 1;
};
LocaleState& L() {
  static LocaleState s;
  return s;
}
}  // namespace

// Must be polled: the first call only notes the frame. If that is frame 10, further calls in frame
// 10 return false and a call in frame 11 returns true. A choice made through SetSelectedLocale in
// the meantime is kept.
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

// Only the code is compared, and listeners get the stored entry, not the caller's. They are told
// even when the same locale is chosen again.
void Locales::SetSelectedLocale(const Locale& l) {
  auto& s = L();
  for (size_t i = 0; i < s.available.size(); ++i)
    if (s.available[i].code == l.code) {
      s.selected = static_cast<int>(i);
      // A copy, so a listener may add or remove listeners while the loop runs; one removed during
      // this round is still called if its turn comes.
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

// nextListener is not set back, so an id from before the reset cannot remove a listener added
// after it.
void Locales::Reset() {
  auto& s = L();
  s.started = false;
  s.selected = -1;
  s.listeners.clear();
}

}  // namespace eng

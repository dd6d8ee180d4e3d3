#pragma once
// The text-localisation package: a language map (text key -> one translation per language),
// the current language, and the translated labels that show it.
//
// The language map is a text resource (assets/<path>.txt) in table form:
//   - lines are separated by a line feed ("\r\n" is read as one too);
//   - columns are separated by '|' (a character no caption of the game uses);
//   - the first line names the columns: a heading for the key column (any text, "KEY" by
//     custom), then one known language name per translation column ("English", "Spanish",
//     "Vietnamese", ...);
//   - every further line is a text key and its translations, in the columns' order; spaces
//     around a cell are dropped, and "\n" written in a cell is a line break.
// A line whose key is empty, whose number of columns differs from the first line's, or whose
// key was seen before is skipped and logged with the file and line number (wholly blank lines
// are skipped quietly). A column heading that is no known language is logged and that column
// is left unused. An empty cell falls back to the first language's text.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/enum.h"
#include "platform/object.h"

namespace eng {

// The languages the package knows by name.
KEL_ENUM(Language, English, Spanish, Vietnamese, French, German, Italian, Portuguese, Russian, Japanese, Korean,
         Chinese, Thai, Indonesian, Turkish, Arabic);

class LanguageMap {
 public:
  static constexpr char kColumnDelimiter = '|';
  static constexpr char kLineSeparator = '\n';

  // Reads the table; `file` names it in the log. False (and an error logged) when the first
  // line names no known language.
  bool Parse(std::string_view text, const std::string& file);
  // The languages of the usable columns, in column order.
  const std::vector<Language>& languages() const { return languages_; }
  // The translation of a key, or nullptr when the key is absent or the language has no column.
  const std::string* Find(std::string_view key, Language lang) const;
  size_t size() const { return rows_.size(); }
  int skippedLines() const { return skipped_; }

 private:
  std::vector<Language> languages_;
  std::vector<int> columnOf_;  // by language value: the column index, or -1
  std::map<std::string, std::vector<std::string>, std::less<>> rows_;
  int skipped_ = 0;
};

class TranslatedTextBase;

// A value filled into a translation's "{0}", "{1}", ...: a text shown as it stands (a number,
// a name), another key translated in the current language too, or a record's text (below).
struct TextArg {
  std::string text;
  bool isKey = false;
  std::string source;          // a record's own English text (RecordArg)
  std::vector<TextArg> args;   // a key's own arguments (KeyArg)
  bool operator==(const TextArg&) const = default;
};
inline TextArg Plain(std::string s) { return {std::move(s), false, {}, {}}; }
inline TextArg KeyArg(std::string key, std::vector<TextArg> args = {}) { return {std::move(key), true, {}, std::move(args)}; }
inline TextArg RecordArg(std::string key, std::string english) { return {std::move(key), true, std::move(english), {}}; }

// Capitals of a UTF-8 text in the map's languages: ASCII, Latin-1 (Spanish accents and ñ) and
// the Vietnamese letters (đ, ơ, ư and the marked vowels); other letters stay as written.
std::string UpperCaseText(std::string_view utf8);

// The package's state and operations (one per process, like the stored settings).
class Localization {
 public:
  // The package's languages, in its order (the dropdowns list these).
  static const std::vector<Language>& Languages();
  static void SetLanguages(std::vector<Language> langs);
  // Whether the language map has finished loading.
  static bool IsReady();
  static void BeginLoading();  // from now until a map is loaded, not ready
  static constexpr size_t kMaxMapBytes = 4u << 20;
  // Loads the map from a resource now; false (and logged) when it cannot be read or is larger
  // than kMaxMapBytes.
  static bool LoadMap(std::string_view resourcePath);
  static void LoadMapText(std::string_view text, const std::string& file);
  static const LanguageMap& Map();

  // A language's name in its own words ("English", "Español", "Tiếng Việt"): what a player
  // looks for in a language menu.
  static std::string NameOf(Language lang);
  // The language a name stands for: its own-words name or its English one ("Spanish").
  static bool LanguageNamed(std::string_view name, Language& out);

  static Language CurrentLanguage();
  // Sets the current language, stores it (setting "language") and refreshes the registered
  // labels.
  static void SetCurrentLanguage(Language lang);
  // The key's text in the current language; the key itself (logged once) when the map lacks it.
  static std::string Translate(std::string_view key);
  // The translation with "{0}", "{1}", ... replaced by the arguments (a placeholder without an
  // argument stays as written).
  static std::string Translate(std::string_view key, const std::vector<TextArg>& args);
  // A text an authored record holds in English (a tower's name, a tip), under its key: the
  // key's translation while the map's English for the key is that very text, else the
  // record's own text (a record the map does not know, or one changed since it was
  // translated, is never shown in another record's words).
  static std::string TranslateRecord(std::string_view key, const std::string& english);
  // Whether the map has the key (in any language).
  static bool Has(std::string_view key);

  static void Register(TranslatedTextBase* t);
  static void Unregister(TranslatedTextBase* t);
  static void UpdateRegisteredTexts();  // every enabled translated label
  static void UpdateAllTexts();         // every translated label in the scene, inactive ones too
  // Back to nothing loaded, English, no labels (tests, a fresh launch).
  static void Reset();
};

// The package's abstract language manager: a scene component that sets the package up and
// loads the language map when it first runs. Games derive their own.
class LanguageManagerBase : public Component {
 public:
  std::string languageMap = "Localization/LanguageMap";  // resource path of the map (.txt)
  std::vector<std::string> languages = {"English", "Spanish", "Vietnamese"};
  std::string defaultLanguage = "English";

  void Reflect(Fields& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  ~LanguageManagerBase() override = 0;

 private:
  bool claimed_ = false;
  int localeListener_ = 0;  // the manager follows the locale package's selection
};

// The package's abstract translated label: writes the translation of `key` into the text
// label (eng::Text) of its object whenever it is enabled and whenever the package refreshes.
// Code that writes a translated text sets the key and the arguments (SetKey), so the label
// follows every later change of language too.
class TranslatedTextBase : public Component {
 public:
  std::string key;
  std::vector<TextArg> args;  // set by code only, never authored
  bool upperCase = false;     // shown in capitals (a record's name as a title)
  std::string source;         // set: the key is a record's, whose English text this is (TranslateRecord)

  void SetKey(std::string k, std::vector<TextArg> a = {});

  void Refresh();
  void Reflect(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;
  ~TranslatedTextBase() override = 0;

 private:
  bool reported_ = false;
};

// The locale-selection package: the available locales and the selected one. It initialises
// on first use and is ready from the next frame (as an asynchronous package would be).
struct Locale {
  std::string name;  // "English"
  std::string code;  // "en"
};

class Locales {
 public:
  static bool IsInitialized();  // starts initialising on the first call
  static const std::vector<Locale>& AvailableLocales();
  static const Locale* SelectedLocale();  // nullptr before initialisation
  static void SetSelectedLocale(const Locale& l);
  // Told of every change of the selected locale (the language manager follows it).
  static int AddSelectedLocaleListener(std::function<void(const Locale&)> fn);
  static void RemoveSelectedLocaleListener(int id);
  static void Reset();
};

}  // namespace eng

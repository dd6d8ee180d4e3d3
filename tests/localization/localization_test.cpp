// The localisation layer: the language map's table form and skipping rules, translated labels,
// and the two language dropdowns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/templates.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "core/config/game_tables.h"
#include "core/config/text_keys.h"
#include "services/demo_ui_manager.h"
#include "services/language_manager.h"

namespace {
using eng::Language;

// The parser tests feed text straight to a LanguageMap, while the screen tests run a headless
// Harness, load a scene and step frames until the map has loaded. Localization, Locales and the
// log are static state shared by the whole process, so the fixture resets them around the tests.
// Most screen tests then change the language through a dropdown, the language API or the stored
// settings, and read the result from a label. The order of steps matters: what is checked before
// the first step is the state while the map is still loading.
class Localisation : public ::testing::Test {
 protected:
  // LC_ALL and LC_MESSAGES take precedence over LANG, so both are removed first; a test can then
  // choose the system language through LANG alone.
  void SetUp() override {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "C.UTF-8", 1);
    // A language chosen by an earlier test would otherwise still hold here, since it outlives that
    // test's Harness.
    eng::Localization::Reset();
    eng::Locales::Reset();
    eng::Log::Clear();
  }
  void TearDown() override {
    // Each Harness is a local of its test body and is gone by now, so the reset does not pull
    // state from under a running engine.
    eng::Localization::Reset();
    eng::Locales::Reset();
  }
  static eng::HarnessOptions Opts() {
    eng::HarnessOptions o;
    o.assetsRoot = KEL_TEST_ASSETS;
    return o;
  }
};

TEST_F(Localisation, MapSkipsBadLinesAndKeepsTheRest) {
  const std::string text =
      "KEY | English | Spanish | Vietnamese\r\n"
      "menu_play | PLAY | JUGAR | CHƠI\r\n"
      " | EMPTY | VACÍO | TRỐNG\n"               // line 3: empty key
      "too_few | ONE | UNO\n"                     // line 4: 3 columns of 4
      "too_many | A | B | C | D\n"                // line 5: 5 columns
      "menu_play | AGAIN | OTRA | LẠI\n"          // line 6: a key seen before
      "\n"                                        // blank: quietly skipped
      "two_lines | FIRST\\nSECOND | UNO\\nDOS | MỘT\\nHAI\n"
      "no_spanish | ONLY ENGLISH |  | CHỈ\n";
  eng::LanguageMap map;
  ASSERT_TRUE(map.Parse(text, "map.txt"));
  EXPECT_EQ(map.languages(), (std::vector<Language>{Language::English, Language::Spanish, Language::Vietnamese}));
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map.skippedLines(), 4);
  for (const char* line : {"map.txt: line 3 skipped", "map.txt: line 4 skipped", "map.txt: line 5 skipped",
                           "map.txt: line 6 skipped"})
    EXPECT_TRUE(eng::Log::Contains(line)) << line;
  EXPECT_FALSE(eng::Log::Contains("line 7"));
  ASSERT_TRUE(map.Find("menu_play", Language::Spanish));
  EXPECT_EQ(*map.Find("menu_play", Language::Spanish), "JUGAR") << "the first of two lines with one key wins";
  EXPECT_EQ(*map.Find("menu_play", Language::Vietnamese), "CHƠI");
  // The file holds a backslash and an n, two characters, which the parser turns into one real line
  // break.
  EXPECT_EQ(*map.Find("two_lines", Language::English), "FIRST\nSECOND");
  EXPECT_EQ(*map.Find("no_spanish", Language::Spanish), "ONLY ENGLISH") << "an empty cell falls back to the first language";
  // A missing key and a language without a column both give null, unlike an empty cell, which
  // falls back.
  EXPECT_EQ(map.Find("too_few", Language::English), nullptr);
  EXPECT_EQ(map.Find("menu_play", Language::French), nullptr);
}

TEST_F(Localisation, HeadingsMustBeKnownLanguages) {
  eng::LanguageMap map;
  // The unknown column is dropped but its cells still hold their place: Spanish stays the fourth
  // column and reads HOLA. Counting only the known headings would give it nuqneH instead.
  ASSERT_TRUE(map.Parse("KEY|English|Klingon|Spanish\nhello|HELLO|nuqneH|HOLA\n", "m.txt"));
  EXPECT_EQ(map.languages(), (std::vector<Language>{Language::English, Language::Spanish}));
  EXPECT_TRUE(eng::Log::Contains("'Klingon' is not a known language"));
  EXPECT_EQ(*map.Find("hello", Language::Spanish), "HOLA");
  eng::LanguageMap none;
  // Parsing fails as a whole only when no usable heading is left, here with one unknown language
  // and then with no text.
  EXPECT_FALSE(none.Parse("KEY|Elvish\nx|y\n", "n.txt"));
  EXPECT_FALSE(none.Parse("", "e.txt"));
}

TEST_F(Localisation, TheGameMapHoldsEveryLabelInAllThreeLanguages) {
  eng::Harness h(Opts());
  std::string text;
  ASSERT_TRUE(eng::Resources::ReadText("Localization/LanguageMap", ".txt", text));
  eng::LanguageMap map;
  ASSERT_TRUE(map.Parse(text, "LanguageMap.txt"));
  EXPECT_EQ(map.skippedLines(), 0);
  EXPECT_EQ(map.languages(), (std::vector<Language>{Language::English, Language::Spanish, Language::Vietnamese}));
  // A lower bound, so that labels can be added without touching the test, while a map cut short
  // still fails.
  EXPECT_GT(map.size(), 60u);
  // No cell is empty: an empty one would silently show English.
  EXPECT_EQ(text.find("||"), std::string::npos);
  EXPECT_EQ(text.find("|  |"), std::string::npos);
  EXPECT_EQ(text.find("| |"), std::string::npos);
}

// Every text of the shipped tables has its row, under the record's key, whose English is the
// record's own text word for word and whose other languages are translations of it.
TEST_F(Localisation, EveryRecordTextHasItsRowInEachLanguage) {
  eng::Harness h(Opts());
  ASSERT_TRUE(eng::Localization::LoadMap("Localization/LanguageMap"));
  GameTables t;
  std::vector<eng::LoadError> errors;
  ASSERT_TRUE(t.LoadTables(errors));
  std::vector<std::pair<std::string, std::string>> rows;  // key, English
  for (const auto& u : t.UPGRADE_DATA_MANAGER.MY_LIST) {
    rows.emplace_back(text_keys::UpgradeName(u.eUpgrade), u.strName);
    rows.emplace_back(text_keys::UpgradeText(u.eUpgrade), u.strContent);
  }
  for (const auto& r : t.TOWER_DATA_MANAGER.MY_LIST) {
    rows.emplace_back(text_keys::TowerName(r.eTower), r.strTowerName);
    rows.emplace_back(text_keys::TowerText(r.eTower), r.strContent);
  }
  for (const auto& e : t.ENEMY_DATA_MANAGER.MY_LIST) {
    rows.emplace_back(text_keys::EnemyName(e.eEnemy), e.strName);
    rows.emplace_back(text_keys::EnemyText(e.eEnemy), e.strContent);
  }
  for (const auto& p : t.SELLING_SKILL_MANAGER.MY_LIST) {
    rows.emplace_back(text_keys::PowerUpName(p.eSkill), p.strName());
    rows.emplace_back(text_keys::PowerUpText(p.eSkill), p.strContent());
  }
  for (const auto& g : t.SELLING_GEMPACK_MANAGER.MY_LIST) rows.emplace_back(text_keys::GemPackName(g.ePack), g.strName());
  for (const auto& c : t.SELLING_COINPACK_MANAGER.MY_LIST) rows.emplace_back(text_keys::CoinPackName(c.eCoin), c.strName());
  for (const auto& s : t.SELLING_TOWER_MANAGER.MY_LIST) rows.emplace_back(text_keys::TowerName(s.eTower), s.strName());
  for (int i = 0; i < t.TIP_MANAGER.iTotal(); ++i) rows.emplace_back(text_keys::Tip(i), t.TIP_MANAGER.GetTips(i));
  ASSERT_GT(rows.size(), 200u);
  const eng::LanguageMap& map = eng::Localization::Map();
  for (const auto& [key, english] : rows) {
    const std::string* en = map.Find(key, Language::English);
    ASSERT_NE(en, nullptr) << "no row " << key << " for '" << english << "'";
    EXPECT_EQ(*en, english) << key;
    for (Language l : {Language::Spanish, Language::Vietnamese}) {
      eng::Localization::SetCurrentLanguage(l);
      EXPECT_NE(eng::Localization::TranslateRecord(key, english), english) << key << " is not translated into " << eng::EnumName(l);
    }
    eng::Localization::SetCurrentLanguage(Language::English);
  }
  // A record the map does not know, or one changed since it was translated, shows its own text.
  eng::Localization::SetCurrentLanguage(Language::Spanish);
  EXPECT_EQ(eng::Localization::TranslateRecord(text_keys::TowerName(TOWER::tower_archer), "Longbow Keep"), "Longbow Keep");
  EXPECT_EQ(eng::Localization::TranslateRecord("tower_name_none", "Nothing"), "Nothing");
}

TEST_F(Localisation, ArgumentsFillTheirPlacesAndCapitalsKeepTheMarks) {
  eng::Localization::LoadMapText("KEY|English|Spanish\nlevel|LEVEL {0}|NIVEL {0}\ntip|TIP: {0} ({1})|CONSEJO: {0} ({1})\n"
                                 "hint|Run!|¡Corre!\n", "m.txt");
  eng::Localization::SetCurrentLanguage(Language::Spanish);
  EXPECT_EQ(eng::Localization::Translate("level", {eng::Plain("3")}), "NIVEL 3");
  EXPECT_EQ(eng::Localization::Translate("tip", {eng::KeyArg("hint"), eng::Plain("2")}), "CONSEJO: ¡Corre! (2)");
  EXPECT_EQ(eng::Localization::Translate("tip", {eng::Plain("x")}), "CONSEJO: x ({1})") << "a missing argument stays a place";
  EXPECT_EQ(eng::UpperCaseText("Árbol de mejoras ñ"), "ÁRBOL DE MEJORAS Ñ");
  EXPECT_EQ(eng::UpperCaseText("Bão lửa rộng, đường ươn"), "BÃO LỬA RỘNG, ĐƯỜNG ƯƠN");
  EXPECT_EQ(eng::UpperCaseText("x\xC3"), "X\xC3") << "a broken sequence is copied";
}

// A label the code writes follows every later change of language, as an authored one does.
TEST_F(Localisation, ACodeWrittenLabelFollowsTheLanguage) {
  eng::Harness h(Opts());
  h.engine().LoadSceneNow("Boot");
  h.Step(2);
  auto* go = h.engine().CreateObject("Day");
  auto* label = go->AddComponent<eng::Text>();
  ShowTranslated(label, "check_in_day", {eng::Plain("4")});
  EXPECT_EQ(label->text, "DAY 4");
  eng::Localization::SetCurrentLanguage(Language::Vietnamese);
  EXPECT_EQ(label->text, "NGÀY 4");
  ShowUntranslated(label, "17");
  eng::Localization::SetCurrentLanguage(Language::Spanish);
  EXPECT_EQ(label->text, "17") << "a plain text no longer follows the key it showed";
  ShowRecordText(label, text_keys::EnemyName(ENEMY::enemy_bone), "Skeleton", true);
  EXPECT_EQ(label->text, "ESQUELETO");
}

// A screen opened in the same frame as the first scene: the map is still loading.
struct Screen {
  eng::Dropdown* dropdown;
  DemoUIManager* demo;
  eng::Text* label;
  TranslatedText* translated;
};
// Builds a dropdown with its manager on the root and a translated label on a child. The returned
// pointers lead into the harness's engine, so they must not be used after h ends.
Screen OpenScreen(eng::Harness& h) {
  auto* root = h.engine().CreateObject("LanguageScreen");
  auto* dd = root->AddComponent<eng::Dropdown>();
  auto* demo = root->AddComponent<DemoUIManager>();
  auto* lab = h.engine().CreateObject("Caption", &root->transform());
  auto* text = lab->AddComponent<eng::Text>();
  text->text = "authored";
  auto* tt = lab->AddComponent<TranslatedText>();
  // The key is set after the component is added, so the label shows the translation only after a
  // later refresh.
  tt->key = "menu_play";
  return {dd, demo, text, tt};
}

TEST_F(Localisation, DropdownShowsOptionsAtOnceAndSelectsOnlyWhenLoadedWithoutChangingTheLanguage) {
  ::setenv("LANG", "vi_VN.UTF-8", 1);  // the system's language, not a stored choice
  eng::Harness h(Opts());
  h.engine().LoadSceneNow("Boot");
  Screen s = OpenScreen(h);
  ASSERT_FALSE(eng::Localization::IsReady());
  EXPECT_EQ(s.dropdown->options, (std::vector<std::string>{"English", "Español", "Tiếng Việt"}))
      << "each language in its own words";
  EXPECT_EQ(s.dropdown->value(), 0) << "nothing selected while the map loads";
  EXPECT_EQ(s.label->text, "authored");
  h.Step(1);
  ASSERT_TRUE(eng::Localization::IsReady());
  EXPECT_EQ(s.dropdown->value(), 2) << "the current language, Vietnamese";
  EXPECT_EQ(s.label->text, "CHƠI");
  EXPECT_EQ(eng::Localization::CurrentLanguage(), Language::Vietnamese);
  EXPECT_FALSE(eng::Settings::HasKey("language")) << "setting the initial selection must not set the language";
  // From now on the dropdown sets the language, and the labels follow.
  s.dropdown->SetValue(1);
  EXPECT_EQ(eng::Localization::CurrentLanguage(), Language::Spanish);
  EXPECT_EQ(eng::Settings::GetString("language"), "Spanish");
  EXPECT_EQ(s.label->text, "JUGAR");
}

TEST_F(Localisation, AnOptionThatIsNoLanguageChangesNothing) {
  eng::Harness h(Opts());
  h.engine().LoadSceneNow("Boot");
  Screen s = OpenScreen(h);
  h.Step(2);
  // The new option gets index 3, behind the three languages, so SetValue(3) selects a text that
  // names no language.
  s.dropdown->options.push_back("Klingon");
  s.dropdown->SetValue(3);
  EXPECT_TRUE(eng::Log::Contains("Unable to parse selected Language: Klingon"));
  EXPECT_EQ(eng::Localization::CurrentLanguage(), Language::English);
  EXPECT_EQ(s.label->text, "PLAY");
}

TEST_F(Localisation, RegisteredRefreshSkipsInactiveLabelsAllTextsReachesThem) {
  eng::Harness h(Opts());
  h.engine().LoadSceneNow("Boot");
  Screen s = OpenScreen(h);
  h.Step(2);
  EXPECT_EQ(s.label->text, "PLAY");
  s.translated->gameObject()->SetActive(false);
  // The label is inactive, so it keeps the English text although the current language is now
  // Spanish.
  eng::Localization::SetCurrentLanguage(Language::Spanish);  // refreshes the registered ones
  EXPECT_EQ(s.label->text, "PLAY") << "an inactive label is not registered";
  s.demo->UpdateRegisteredTexts();
  EXPECT_EQ(s.label->text, "PLAY");
  // Unlike the registered refresh, this one also finds labels on inactive objects.
  s.demo->UpdateAllTexts();
  EXPECT_EQ(s.label->text, "JUGAR");
  // Changed while the label is still off, so it is left with JUGAR until enabling it brings it up
  // to date.
  eng::Localization::SetCurrentLanguage(Language::Vietnamese);
  s.translated->gameObject()->SetActive(true);  // enabling refreshes it
  EXPECT_EQ(s.label->text, "CHƠI");
  // A key the map lacks shows itself and is logged once.
  s.translated->key = "no_such_key";
  s.translated->Refresh();
  s.translated->Refresh();
  EXPECT_EQ(s.label->text, "no_such_key");
  EXPECT_EQ(eng::Log::Count("'no_such_key'"), 1);
}

TEST_F(Localisation, TheChosenLanguageHoldsAfterARestart) {
  const std::string dir = (std::filesystem::temp_directory_path() / "kel-lang-restart").string();
  // Removes what an aborted earlier run may have left, since a stored language there would decide
  // the result.
  std::filesystem::remove_all(dir);
  eng::HarnessOptions o = Opts();
  o.dataDir = dir;
  {
    // The inner scope ends the first harness before the reset and the second one, as closing the
    // game would.
    eng::Harness h(o);
    h.engine().LoadSceneNow("Boot");
    h.Step(2);
    eng::Localization::SetCurrentLanguage(Language::Spanish);
  }
  eng::Localization::Reset();  // a fresh launch knows nothing but the stored settings
  {
    eng::Harness h(o);
    h.engine().LoadSceneNow("Boot");
    h.Step(1);
    // LANG still names the C locale, so Spanish can only come from the settings stored in dir.
    EXPECT_EQ(eng::Localization::CurrentLanguage(), Language::Spanish);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(Localisation, LocaleSelectorWaitsForItsPackageThenSelects) {
  eng::Harness h(Opts());
  h.engine().LoadSceneNow("Boot");
  auto* go = h.engine().CreateObject("LocaleScreen");
  auto* dd = go->AddComponent<eng::Dropdown>();
  go->AddComponent<LangSelector>();
  h.Step(1);  // Start runs; the locale package begins initialising this frame
  EXPECT_TRUE(dd->options.empty()) << "options wait for the locale package";
  h.Step(2);
  ASSERT_EQ(dd->options, (std::vector<std::string>{"English", "Spanish", "Vietnamese"}));
  EXPECT_EQ(dd->value(), 0);
  // Must hold before the next checks, which dereference the selected locale.
  ASSERT_TRUE(eng::Locales::SelectedLocale());
  // Index 2 is Vietnamese, so the locale code becomes vi and the game's language has to change
  // with it.
  dd->SetValue(2);
  EXPECT_EQ(eng::Locales::SelectedLocale()->code, "vi");
  EXPECT_EQ(eng::Localization::CurrentLanguage(), Language::Vietnamese) << "the language follows the locale";
  LangSelector::LocaleSelected(9);  // out of range: logged, nothing changes
  EXPECT_EQ(eng::Locales::SelectedLocale()->code, "vi");
}

}  // namespace

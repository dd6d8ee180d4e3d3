// Every screen and popup of the game in each language of the map, measured on the real fonts:
// no label still shows the English text of a row the map translates, none is wider (or, over
// several lines, taller) than its rectangle, and every line of a screen is drawn in the
// language's one face (no line falling back to another font beside the rest). And the
// language menu of the settings popup switches the whole game from any screen it opens on.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/popup_kind.h"
#include "core/scene_requests.h"
#include "core/the_data_manager.h"
#include "platform/anim/animator.h"
#include "platform/draw/fonts.h"
#include "platform/draw/picture.h"
#include "platform/headless/harness.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sdl/painter.h"
#include "platform/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "screens/loading.h"
#include "services/game_links.h"
#include "services/the_popup_manager.h"

#include "game_on_real_fonts.h"

namespace {
using eng::Language;

// The English texts of the rows whose translation in `lang` differs, as they stand and, for
// rows with "{0}" placeholders, as patterns ("LEVEL 3" is the English of "LEVEL {0}").
class EnglishTexts {
 public:
  explicit EnglishTexts(Language lang) {
    const eng::LanguageMap& map = eng::Localization::Map();
    const Language first = map.languages().front();
    for (const std::string& key : Keys()) {
      const std::string* en = map.Find(key, first);
      const std::string* tr = map.Find(key, lang);
      if (!en || !tr) continue;
      translations_.insert(*tr);
      if (*en == *tr) continue;
      if (en->find('{') == std::string::npos) exact_.insert(*en);
      else if (auto p = Pattern(*en)) patterns_.push_back({*p, *en});
    }
  }
  // The English row the text is, or "" when it is none (or is also this language's own text).
  std::string Row(const std::string& text) const {
    if (translations_.contains(text)) return "";
    if (exact_.contains(text)) return text;
    for (const auto& [re, en] : patterns_)
      if (std::regex_match(text, re)) return en;
    return "";
  }

 private:
  static std::vector<std::string> Keys() {
    std::string file;
    EXPECT_TRUE(eng::Resources::ReadText("Localization/LanguageMap", ".txt", file));
    std::vector<std::string> keys;
    size_t at = file.find('\n');  // the heading line is no row
    while (at != std::string::npos && at + 1 < file.size()) {
      size_t end = file.find('\n', at + 1);
      std::string line = file.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
      if (size_t bar = line.find('|'); bar != std::string::npos) {
        std::string key = line.substr(0, bar);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        keys.push_back(key);
      }
      at = end;
    }
    return keys;
  }
  // "{0} - Unlocked" -> "(.+) - Unlocked"; none when too little of the text is its own words.
  static std::optional<std::regex> Pattern(const std::string& en) {
    static const std::regex placeholder(R"(\{[0-9]\})");
    static const std::regex special(R"([.^$|()\[\]*+?\\{}])");
    std::string re, words;
    std::sregex_token_iterator it(en.begin(), en.end(), placeholder, {-1, 0}), end;
    for (; it != end; ++it) {
      const std::string part = *it;
      if (std::regex_match(part, placeholder)) {
        re += "(.+)";
      } else {
        re += std::regex_replace(part, special, R"(\$&)");
        for (char ch : part) words += ch != ' ' ? std::string(1, ch) : "";
      }
    }
    if (words.size() < 3) return std::nullopt;
    return std::regex(re);
  }
  std::set<std::string> exact_, translations_;
  std::vector<std::pair<std::regex, std::string>> patterns_;
};

class LanguageWalk : public GameOnRealFonts {
 protected:
  void SetUp() override {
    GameOnRealFonts::SetUp();
    if (HasFatalFailure()) return;
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Error);
    ASSERT_TRUE(h->OpenScene("Boot"));
    h->Step(2);
    ASSERT_TRUE(eng::Localization::IsReady());
  }
  ThePopupManager* pm() { return ThePopupManager::Instance.get(); }
  // Opens a scene as the game changes scenes, and waits until the curtain has risen again.
  void Open(const std::string& scene) {
    SCENE kind;
    ASSERT_TRUE(eng::ParseEnum(scene, kind)) << scene;
    ASSERT_TRUE(pm()->SCENE_MANAGER.get());
    pm()->SCENE_MANAGER->LoadScene(kind, false);
    for (int i = 0; i < 900; ++i) {
      h->Step();
      eng::Animator* a = Loading::Instance.get() ? Loading::Instance->m_animator.get() : nullptr;
      if (eng::SceneManager::ActiveSceneName() == scene && a && a->currentState() == "LoadingOut" && !a->isPlaying()) return;
    }
    FAIL() << "the scene " << scene << " did not open";
  }
  // Closes every popup, those a screen opens by itself a moment after it appears (the daily
  // gift) included.
  void HideAll() {
    h->StepSeconds(3.0);
    pm()->HideAllPopup();
    h->StepSeconds(0.5);
  }

  // Every text the picture draws, measured as the painter lays it out.
  void Check(const std::string& where, Language lang, const EnglishTexts& english) {
    eng::Picture pic;
    eng::BuildPicture(h->engine(), pic);
    int texts = 0;
    for (const eng::DrawCommand& c : pic.commands) {
      if (c.kind != eng::DrawCommand::Kind::Text) continue;
      ++texts;
      const std::string at = where + ": '" + c.text + "'";
      if (std::string row = english.Row(c.text); lang != Language::English && !row.empty())
        ADD_FAILURE() << at << " is still the English of '" << row << "'";
      const eng::Painter::TextBlock b = painter->LayOut(c);
      const bool worldText = c.box.w >= 4000;  // world text has no rectangle to keep to
      if (!worldText) {
        for (const std::string& line : b.lines) {
          const int w = painter->LineWidth(c.font, b.px, line) + 2 * b.outline;
          if (w > c.box.w + 1) ADD_FAILURE() << at << ": the line '" << line << "' is " << w << " px wide in a " << c.box.w << " px rectangle";
        }
        const float block = static_cast<float>(b.px) * (c.lineSpacing * static_cast<float>(b.lines.size() - 1) + 1);
        if (b.lines.size() > 1 && block > c.box.h + 2)
          ADD_FAILURE() << at << ": " << b.lines.size() << " lines of " << b.px << " px are " << block << " px tall in a " << c.box.h << " px rectangle";
      }
      for (const std::string& line : b.lines) {
        const std::string drawnIn = painter->FontFor(c.font, b.px, line);
        if (drawnIn != c.font) {
          // Only a language's own name in the language menu may stand in its own face.
          bool ownName = false;
          for (Language l : eng::Localization::Languages()) ownName = ownName || line == eng::Localization::NameOf(l);
          if (!ownName) ADD_FAILURE() << at << ": the line '" << line << "' falls back to the font '" << drawnIn << "' beside '" << c.font << "'";
        }
        if (lang == Language::Vietnamese && c.font.rfind("vietnamese", 0) != 0)
          ADD_FAILURE() << at << " is drawn in '" << c.font << "', not the Vietnamese face";
      }
    }
    EXPECT_GT(texts, 0) << where << " draws no text";
  }

};

TEST_F(LanguageWalk, EveryScreenAndPopupReadsWholeInEachLanguage) {
  const std::vector<Language> langs = eng::Localization::Map().languages();
  ASSERT_EQ(langs.size(), 3u);
  for (Language lang : langs) {
    SCOPED_TRACE(eng::EnumName(lang));
    eng::Localization::SetCurrentLanguage(lang);
    const EnglishTexts english(lang);
    auto where = [&](const std::string& s) { return eng::EnumName(lang) + " " + s; };

    Open("Menu");
    HideAll();  // the daily gift of a fresh save is walked with the popups
    Check(where("title screen"), lang, english);
    Open("LevelSelection");
    HideAll();
    Check(where("level map"), lang, english);
    Open("Upgrade");
    Check(where("upgrade tree"), lang, english);
    Open("Encyclopedia");
    for (const char* tab : {"TowersTab", "EnemiesTab", "PowerUpsTab"}) {
      ASSERT_TRUE(h->PressButton("EncyclopediaCanvas/" + std::string(tab))) << tab;
      h->Step(2);
      Check(where(std::string("encyclopedia ") + tab), lang, english);
    }
    ASSERT_TRUE(h->PressButton("EncyclopediaCanvas/Tips"));
    h->Step(2);
    Check(where("encyclopedia tips"), lang, english);
    Open("EndGame");
    Check(where("closing scene"), lang, english);

    TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT = DIFFICUFT::Normal;
    Open("Gameplay");
    HideAll();
    Check(where("battle"), lang, english);
    for (int k = 0; k < eng::EnumCount<POP_UP>(); ++k) {
      const auto kind = static_cast<POP_UP>(k);
      pm()->Show(kind);
      h->StepSeconds(1.0);
      if (kind == POP_UP::Shop) {
        for (int t = 0; t < eng::EnumCount<ShopTab>(); ++t) {
          OpenShopTab(static_cast<ShopTab>(t));
          h->Step(2);
          Check(where("shop " + eng::EnumName(static_cast<ShopTab>(t))), lang, english);
        }
      } else {
        Check(where("popup " + eng::EnumName(kind)), lang, english);
      }
      HideAll();
    }
  }
}

// From each screen that has the settings popup: the language menu lists the languages in their
// own words, a choice takes at once on the popup and on the screen behind it, and is kept.
TEST_F(LanguageWalk, TheSettingsLanguageMenuSwitchesTheGameFromEveryScreen) {
  const std::string menu = "ThePopupManager/PopupCanvas/Setting/Panel/Language";
  struct Case {
    std::string scene, label;  // a translated caption of the screen behind the popup
    Language choose;
    std::string expected;
  };
  const Case cases[] = {
      {"Menu", "MainCode_Menu/Canvas/Start/Label", Language::Vietnamese, "CHƠI"},
      {"LevelSelection", "", Language::Spanish, ""},
      {"Gameplay", "", Language::English, ""},
  };
  // No full-screen advertisement card between the screens: the presses are the menu's.
  for (const char* network : {"ads_primary_ready", "ads_fallback_ready"}) eng::Settings::SetString(network, "no");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Open(c.scene);
    HideAll();
    pm()->Show(POP_UP::Setting);
    h->StepSeconds(1.0);
    eng::GameObject* go = h->Find(menu);
    ASSERT_NE(go, nullptr);
    auto* dd = go->GetComponent<eng::Dropdown>();
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(dd->options, (std::vector<std::string>{"English", "Español", "Tiếng Việt"}));
    EXPECT_EQ(dd->options[static_cast<size_t>(dd->value())], eng::Localization::NameOf(eng::Localization::CurrentLanguage()))
        << "the menu shows the current language";
    // The player's two presses (screen pixels, origin at the bottom left): the menu, then the
    // option, in the list that opens under it.
    const int option = c.choose == Language::English ? 0 : c.choose == Language::Spanish ? 1 : 2;
    h->TouchScreen({1390, 1080 - 278});
    ASSERT_TRUE(dd->isOpen()) << "a press on the menu opens it";
    h->TouchScreen({1390, 1080 - (334 + 8 + 64 * (static_cast<float>(option) + 0.5f))});
    EXPECT_FALSE(dd->isOpen());
    EXPECT_EQ(eng::Localization::CurrentLanguage(), c.choose);
    EXPECT_EQ(eng::Settings::GetString("language"), eng::EnumName(c.choose)) << "the choice is kept";
    auto textAt = [&](const std::string& path) {
      eng::GameObject* t = h->Find(path);
      return t && t->GetComponent<eng::Text>() ? t->GetComponent<eng::Text>()->text : "<none>";
    };
    EXPECT_EQ(textAt("ThePopupManager/PopupCanvas/Setting/Panel/Title"), eng::Localization::Translate("title_settings"));
    EXPECT_EQ(textAt("ThePopupManager/PopupCanvas/Setting/Panel/Music/Label"), eng::Localization::Translate("setting_music_on"));
    EXPECT_EQ(textAt(menu + "/Caption"), eng::Localization::NameOf(c.choose));
    if (!c.label.empty()) {
      EXPECT_EQ(textAt(c.label), c.expected) << "the screen behind follows at once";
    }
    HideAll();
  }
}

}  // namespace

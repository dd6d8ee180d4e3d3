// The popup layer of Boot and the battle screen's HUD, on the real scenes: every popup shows
// and hides through the popup manager with its sounds, the message and rating popups do what
// their buttons say, the tutorial pages wrap, and the battle opens with its HUD filled in.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/the_level.h"
#include "battle/hud/ui_gameplay.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/headless/harness.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/game_links.h"
#include "services/note.h"
#include "services/small_popups.h"
#include "services/the_popup_manager.h"

namespace {

const std::string kCanvas = "ThePopupManager/PopupCanvas/";

struct Screens : ::testing::Test {
  std::unique_ptr<eng::Harness> h;

  void SetUp() override {
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
    eng::Time::SetTimeScale(1);
    h = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 3, .assetsRoot = KEL_TEST_ASSETS});
    ASSERT_TRUE(h->OpenScene("Boot"));
    h->Step(2);
    ASSERT_NE(pm(), nullptr);
    h->audio().Clear();
  }
  void TearDown() override {
    h.reset();
    eng::Resources::SetOverlay("");
    eng::Time::SetTimeScale(1);
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Message);
  }

  ThePopupManager* pm() { return ThePopupManager::Instance.get(); }
  std::vector<std::string> Sounds() {
    std::vector<std::string> out = h->audio().OneShots();
    h->audio().Clear();
    return out;
  }
  std::string TextAt(const std::string& path) {
    eng::GameObject* go = h->Find(path);
    auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  static bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }
  static std::vector<std::string> Tails(const std::vector<std::string>& clips) {
    std::vector<std::string> out;
    for (auto& c : clips) out.push_back(c.substr(c.find_last_of('/') + 1));
    return out;
  }
};

TEST_F(Screens, EveryPopupKindShowsOnTopAndHidesByItsCloseButton) {
  const POP_UP kinds[] = {POP_UP::Note,    POP_UP::Rate,     POP_UP::Quit,         POP_UP::AboutUs,
                          POP_UP::Tutorial, POP_UP::Setting, POP_UP::RewardedVideo, POP_UP::Ready};
  // The end-of-battle popups are left only by their own buttons: they have no close button.
  for (POP_UP kind : {POP_UP::Victory, POP_UP::Gameover}) {
    ASSERT_NE(pm()->Get(kind), nullptr) << eng::EnumName(kind);
    EXPECT_EQ(pm()->Get(kind)->buClose.get(), nullptr) << eng::EnumName(kind);
  }
  EXPECT_FALSE(pm()->IsShowing()) << "every popup starts hidden";
  // A release build never shows the test-mode label, also after its one-second check.
  h->StepSeconds(1.2);
  ASSERT_NE(h->Find(kCanvas + "TextTestMode"), nullptr);
  EXPECT_FALSE(h->Find(kCanvas + "TextTestMode")->activeSelf());
  h->audio().Clear();
  struct Counter {
    int opened = 0, closed = 0;
    void Open() { ++opened; }
    void Close() { ++closed; }
  } events;
  TheEventManager::OnOpenUIPopup.Subscribe(&events, &Counter::Open);
  TheEventManager::OnCloseUIPopup.Subscribe(&events, &Counter::Close);
  for (POP_UP kind : kinds) {
    SCOPED_TRACE(eng::EnumName(kind));
    PopUp* p = pm()->Get(kind);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    // The dimming layer lies behind the panel and takes the presses that miss it.
    eng::GameObject* dim = h->Find(kCanvas + eng::EnumName(kind) + "/Dim");
    ASSERT_NE(dim, nullptr);
    auto* dimImage = dim->GetComponent<eng::Image>();
    ASSERT_NE(dimImage, nullptr);
    EXPECT_TRUE(dimImage->raycastTarget);
    EXPECT_LT(dimImage->color.a, 1.0f);
    EXPECT_GT(dimImage->color.a, 0.3f);

    pm()->Show(kind);
    EXPECT_TRUE(p->IS_SHOWING());
    EXPECT_TRUE(pm()->IsShowing());
    // The ready popup also chooses Normal as it opens, with that choice's click.
    std::vector<std::string> opening{"ui_click_next"};
    if (kind == POP_UP::Ready) opening.push_back("ui_click_next");
    EXPECT_EQ(Tails(Sounds()), opening);
    eng::Transform* parent = p->transform().parent();
    EXPECT_EQ(parent->GetChild(parent->childCount() - 1), &p->transform()) << "drawn above the others";

    pm()->Show(kind);  // already open: the sound, nothing else
    EXPECT_EQ(Tails(Sounds()), std::vector<std::string>{"ui_click_next"});

    h->Step(1);  // its set-up binds the close button on its first frame
    ASSERT_TRUE(h->PressButton(kCanvas + eng::EnumName(kind) + "/Panel/Close"));
    EXPECT_FALSE(p->IS_SHOWING());
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(Tails(Sounds()), std::vector<std::string>{"ui_click_back"});
  }
  EXPECT_EQ(events.opened, static_cast<int>(std::size(kinds)));
  EXPECT_EQ(events.closed, static_cast<int>(std::size(kinds)));
  TheEventManager::OnOpenUIPopup.Unsubscribe(&events, &Counter::Open);
  TheEventManager::OnCloseUIPopup.Unsubscribe(&events, &Counter::Close);

  // The manager adds no sound to the victory (what plays is the popup's own); the defeat has two.
  pm()->Show(POP_UP::Victory);
  EXPECT_EQ(Tails(Sounds()), std::vector<std::string>{"attack_magic"});
  pm()->HideAllPopup();
  pm()->Show(POP_UP::Gameover);
  EXPECT_EQ(Tails(Sounds()), (std::vector<std::string>{"ui_defeat", "ui_click_next"}));
  pm()->HideAllPopup();
  EXPECT_FALSE(pm()->IsShowing());
}

TEST_F(Screens, NoteWritesEachMessageAndTheAboutBoxFillsItsLines) {
  const std::string content = kCanvas + "Note/Panel/Content";
  pm()->Show(POP_UP::Note);
  Note* note = Note::Instance.get();
  ASSERT_NE(note, nullptr);
  struct Case { Note::NOTE kind; std::string text; };
  const Case cases[] = {
      {Note::NOTE::NotEnoughtCoin, "Woop! Not enghout coin! \n Do you wan't more?"},
      {Note::NOTE::NotEnoughtGem, "Woop! Not enghout gem! \n Do you wan't more?"},
      {Note::NOTE::WatchAdsToGetFreeGem, "Watch Ads to get +50 GEMS now!"},
      {Note::NOTE::Need3StarToUnlock, "Need 3 stars to unlock !"},
      {Note::NOTE::ResetGame, "You will lose all data. \n Are you sure?"},
      {Note::NOTE::TowerIsReady, "This Tower is ready to use!"},
  };
  for (const Case& c : cases) {
    note->ShowPopupNote(c.kind);
    EXPECT_EQ(TextAt(content), c.text);
  }
  note->ShowPopupNote("A free line of text");
  EXPECT_EQ(TextAt(content), "A free line of text");
  EXPECT_EQ(Note::eNote, Note::NOTE::AddContent);

  // OK on a plain message closes the note.
  note->ShowPopupNote(Note::NOTE::TowerIsReady);
  h->Step(1);
  ASSERT_TRUE(h->PressButton(kCanvas + "Note/Panel/OK"));
  EXPECT_FALSE(note->IS_SHOWING());

  pm()->Show(POP_UP::AboutUs);
  h->Step(1);
  EXPECT_TRUE(EndsWith(TextAt(kCanvas + "AboutUs/Panel/Email"), "@keltrovia.example.org"));
  EXPECT_EQ(TextAt(kCanvas + "AboutUs/Panel/Email").rfind("Email: ", 0), 0u);
  EXPECT_FALSE(TextAt(kCanvas + "AboutUs/Panel/Website").empty());
  auto* logo = h->Find(kCanvas + "AboutUs/Panel/Logo")->GetComponent<eng::Image>();
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(eng::Resources::Exists("Art/" + logo->sprite, ".png")) << "the logo '" << logo->sprite << "' is drawn";
  // Reset game asks first: the note with the reset question, over the about box.
  ASSERT_TRUE(h->PressButton(kCanvas + "AboutUs/Panel/ResetGame"));
  EXPECT_TRUE(note->IS_SHOWING());
  EXPECT_EQ(TextAt(content), "You will lose all data. \n Are you sure?");
  ASSERT_TRUE(h->PressButton(kCanvas + "AboutUs/Panel/MoreGame"));
  ASSERT_FALSE(h->backend().links.empty());
  EXPECT_EQ(h->backend().links.back().rfind("https://", 0), 0u);
}

TEST_F(Screens, RatePromptYesYesStoresLikeAndOpensTheStoreNoNoStoresNothing) {
  const std::string base = kCanvas + "Rate/Panel/";
  auto yesLabel = [&] { return TextAt(base + "Yes/Label"); };
  auto noLabel = [&] { return TextAt(base + "No/Label"); };

  eng::Settings::DeleteKey("like");
  pm()->Show(POP_UP::Rate);
  h->Step(1);
  EXPECT_EQ(TextAt(base + "Content"), "Enjoying this game?");
  EXPECT_EQ(yesLabel(), "YES");
  EXPECT_EQ(noLabel(), "NO REALLY");
  ASSERT_TRUE(h->PressButton(base + "No"));
  EXPECT_EQ(TextAt(base + "Content"), "Would you mind giving us some feedback?");
  EXPECT_EQ(yesLabel(), "OK, SURE");
  EXPECT_EQ(noLabel(), "NO, THANKS");
  ASSERT_TRUE(h->PressButton(base + "No"));
  EXPECT_FALSE(pm()->Get(POP_UP::Rate)->IS_SHOWING());
  EXPECT_FALSE(eng::Settings::HasKey("like"));
  EXPECT_TRUE(h->backend().links.empty());

  pm()->Show(POP_UP::Rate);  // opens again on the first question
  EXPECT_EQ(TextAt(base + "Content"), "Enjoying this game?");
  ASSERT_TRUE(h->PressButton(base + "Yes"));
  EXPECT_EQ(TextAt(base + "Content"), "How about a rating on store, then?");
  EXPECT_EQ(yesLabel(), "OK, SURE");
  ASSERT_TRUE(h->PressButton(base + "Yes"));
  EXPECT_FALSE(pm()->Get(POP_UP::Rate)->IS_SHOWING());
  EXPECT_EQ(eng::Settings::GetString("like"), "done");
  eng::Settings::Reload();  // it was saved, not only set
  EXPECT_EQ(eng::Settings::GetString("like"), "done");
  ASSERT_EQ(h->backend().links.size(), 1u);
  EXPECT_EQ(h->backend().links[0], StorePageLink()) << "the running platform's page";
}

TEST_F(Screens, TutorialPagesWrapBothWaysWithTheirSounds) {
  pm()->Show(POP_UP::Tutorial);
  h->Step(1);
  auto* tut = static_cast<Tutorial*>(pm()->Get(POP_UP::Tutorial));
  auto* picture = h->Find(kCanvas + "Tutorial/Panel/Picture")->GetComponent<eng::Image>();
  ASSERT_NE(picture, nullptr);
  const int n = static_cast<int>(tut->LIST_SPRITE.size());
  ASSERT_GE(n, 4);
  for (auto& s : tut->LIST_SPRITE) EXPECT_TRUE(eng::Resources::Exists("Art/" + s, ".png")) << s;
  EXPECT_EQ(picture->sprite, tut->LIST_SPRITE[0]);
  Sounds();

  ASSERT_TRUE(h->PressButton(kCanvas + "Tutorial/Panel/Left"));
  EXPECT_EQ(tut->iIndexOfSprite, n - 1) << "left on the first picture shows the last";
  EXPECT_EQ(picture->sprite, tut->LIST_SPRITE[n - 1]);
  EXPECT_EQ(Tails(Sounds()), std::vector<std::string>{"ui_click_back"});
  ASSERT_TRUE(h->PressButton(kCanvas + "Tutorial/Panel/Right"));
  EXPECT_EQ(tut->iIndexOfSprite, 0) << "right on the last picture shows the first";
  EXPECT_EQ(picture->sprite, tut->LIST_SPRITE[0]);
  EXPECT_EQ(Tails(Sounds()), std::vector<std::string>{"ui_click_next"});
  ASSERT_TRUE(h->PressButton(kCanvas + "Tutorial/Panel/Right"));
  EXPECT_EQ(picture->sprite, tut->LIST_SPRITE[1]);

  // Opened again, it starts over on the first picture.
  pm()->Hide(POP_UP::Tutorial);
  pm()->Show(POP_UP::Tutorial);
  EXPECT_EQ(picture->sprite, tut->LIST_SPRITE[0]);
}

// The pictures carry no words: each one's sentence is written under it from the language map,
// in the player's language, and follows the pages both ways.
TEST_F(Screens, TutorialSentencesFollowThePicturesInEveryLanguage) {
  pm()->Show(POP_UP::Tutorial);
  h->Step(1);
  auto* tut = static_cast<Tutorial*>(pm()->Get(POP_UP::Tutorial));
  auto* caption = h->Find(kCanvas + "Tutorial/Panel/Caption")->GetComponent<eng::Text>();
  ASSERT_NE(caption, nullptr);
  const size_t n = tut->LIST_SPRITE.size();
  ASSERT_EQ(tut->LIST_CAPTION.size(), n) << "a sentence per picture";
  ASSERT_FALSE(eng::Localization::Map().languages().empty());
  for (eng::Language lang : eng::Localization::Map().languages()) {
    SCOPED_TRACE(eng::EnumName(lang));
    eng::Localization::SetCurrentLanguage(lang);
    std::vector<std::string> seen;
    for (size_t i = 0; i < n; ++i) {
      const std::string* want = eng::Localization::Map().Find(tut->LIST_CAPTION[i], lang);
      ASSERT_NE(want, nullptr) << tut->LIST_CAPTION[i] << " is not in the language map";
      EXPECT_EQ(caption->text, *want) << "picture " << i + 1;
      EXPECT_EQ(std::count(seen.begin(), seen.end(), caption->text), 0) << "picture " << i + 1 << " repeats a sentence";
      seen.push_back(caption->text);
      ASSERT_TRUE(h->PressButton(kCanvas + "Tutorial/Panel/Right"));
    }
    ASSERT_TRUE(h->PressButton(kCanvas + "Tutorial/Panel/Left"));
    EXPECT_EQ(caption->text, seen.back()) << "back from the first picture to the last";
    ASSERT_TRUE(h->PressButton(kCanvas + "Tutorial/Panel/Right"));
  }
  eng::Localization::SetCurrentLanguage(eng::Language::English);
}

TEST_F(Screens, BattleOpensWithItsHudAndTheFirstLevelsTutorialFreezesIt) {
  // The test level: three waves, five hearts (the real levels change with the content).
  eng::Resources::SetOverlay(KEL_TEST_FIXTURES "/battle");
  TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 0;
  TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT = DIFFICUFT::Normal;
  ASSERT_TRUE(h->OpenScene("Gameplay"));
  h->Step(2);
  ASSERT_NE(UIGameplay::Instance.get(), nullptr);
  ASSERT_NE(TheLevel::Instance.get(), nullptr);
  // The battle plays one of the battle tracks, never the title theme.
  EXPECT_NE(h->audio().LastTrack(), "");
  EXPECT_NE(h->audio().LastTrack(), "Audio/Music/title");
  const std::string hud = "HUD/";
  EXPECT_EQ(TextAt(hud + "Wave/Value"), "WAVE:    0/3");
  EXPECT_EQ(TextAt(hud + "Hearts/Value"), std::to_string(TheLevel::Instance->iCurrentHeart));
  EXPECT_EQ(TextAt(hud + "Coins/Value"), std::to_string(TheLevel::Instance->iOriginalCoin));
  EXPECT_EQ(TheGameStatusManager::CURRENT_STATUS, TheGameStatusManager::GAME_STATUS::Playing);
  eng::GameObject* lastWave = h->Find(hud + "LastWave");
  ASSERT_NE(lastWave, nullptr);
  EXPECT_FALSE(lastWave->activeSelf());
  EXPECT_NE(h->Find(hud + "PowerUpBoard")->transform().localPosition, UIGameplay::Instance->vBoardSkillPos)
      << "the power-up board starts out of sight";
  ASSERT_NE(h->Find("MainCode_Gameplay/BoardMark"), nullptr);
  EXPECT_EQ(h->Find("MainCode_Gameplay/BoardMark")->transform().position().x, 1000.0f);

  // A touch on the settings button opens the settings popup over the frozen battle...
  auto* hudCanvas = h->Find("HUD")->GetComponent<eng::Canvas>();
  eng::Rect r = h->Find(hud + "Setting")->GetComponent<eng::RectTransform>()->CanvasRect();
  const eng::Vec2 settingOnScreen = hudCanvas->CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
  Sounds();
  h->TouchScreen(settingOnScreen);
  EXPECT_EQ(Tails(Sounds()), std::vector<std::string>{"ui_click_next"});
  ASSERT_TRUE(pm()->Get(POP_UP::Setting)->IS_SHOWING());
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  h->Step(1);
  ASSERT_TRUE(h->PressButton(kCanvas + "Setting/Panel/Close"));
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);

  ASSERT_TRUE(h->PressButton(hud + "Faster"));
  EXPECT_EQ(eng::Time::timeScale(), 2.0f);

  // The first level in Normal mode opens the tutorial after 1.2 s; the battle waits under it
  // and goes on at the chosen speed when it closes.
  h->StepSeconds(1.5);
  Tutorial* tut = static_cast<Tutorial*>(pm()->Get(POP_UP::Tutorial));
  ASSERT_TRUE(tut->IS_SHOWING());
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  // ...but not through the tutorial's dimming layer.
  Sounds();
  h->TouchScreen(settingOnScreen);
  EXPECT_TRUE(Sounds().empty());
  h->Step(1);
  ASSERT_TRUE(h->PressButton(kCanvas + "Tutorial/Panel/Close"));
  EXPECT_EQ(eng::Time::timeScale(), 2.0f);

  // Nested popups: a note over the rating prompt; closing the first keeps the battle frozen
  // until the last one closes; the speed button does nothing meanwhile.
  pm()->Show(POP_UP::Rate);
  pm()->Show(POP_UP::Note);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  ASSERT_TRUE(h->PressButton(hud + "Faster"));
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  pm()->Hide(POP_UP::Rate);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  pm()->Hide(POP_UP::Note);
  EXPECT_EQ(eng::Time::timeScale(), 2.0f);
}

}  // namespace

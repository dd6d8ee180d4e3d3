// The level map and the ready popup on the real scene and popup layer: how each record lays
// the level buttons out, the "you are here" board, locked buttons, the ready popup's mode rule
// and its note, the star row, the icon, the tip, and the requests the map's buttons make.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/popup_kind.h"
#include "core/scene_requests.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "platform/headless/harness.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "screens/button_level.h"
#include "screens/main_code_level_selection.h"
#include "screens/ready.h"
#include "services/the_platform_manager.h"
#include "services/the_popup_manager.h"
#include "support/scene_recorder.h"

namespace {

// The level buttons are children of the scrolled content, while the bar's buttons used further
// down are addressed under "UI/".
const std::string kContent = "Map/View/Content/";
const std::string kLevels = kContent + "Levels/";
const std::string kReady = "ThePopupManager/PopupCanvas/Ready/Panel/";

// Stands in for the popup layer's requests, to see which kinds the map asks for.
struct PopupLog : eng::Object, PopupRequests {
  std::vector<POP_UP> shown;
  void Show(POP_UP kind) override { shown.push_back(kind); }
  // Both forms write to the same list and the delay is dropped, so a test sees the kinds in the
  // order they were asked for, however they were asked.
  void Show(POP_UP kind, float) override { shown.push_back(kind); }
  bool IsShowing() const override { return false; }
};

// The record is static and shared by the tests of this program, which is why TearDown puts a fresh
// one in its place.
ThePlayerData& Record() { return TheDataManager::THE_PLAYER_DATA; }

struct LevelMap : ::testing::Test {
  std::unique_ptr<eng::Harness> h;

  void SetUp() override {
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
    eng::Time::SetTimeScale(1);
    h = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 5, .assetsRoot = KEL_TEST_ASSETS});
    ASSERT_TRUE(h->OpenScene("Boot"));
    h->Step(2);
    ASSERT_NE(ThePlatformManager::Instance.get(), nullptr);
    ASSERT_GE(Total(), 2) << "the campaign's levels are counted from the templates";
    // Gives each test a fresh record in a release build to start from. Tests that run through a
    // table call UseBuild again for each row.
    UseBuild(ThePlatformManager::MODE::Release);
  }
  void TearDown() override {
    // The scene objects go first, so that none of them is still alive when the record they read is
    // replaced.
    h.reset();
    eng::Resources::SetOverlay("");
    Record() = ThePlayerData();
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Message);
  }

  static int Total() { return ThePlatformManager::Instance->TOTAL_LEVEL_IN_GAME; }
  static ThePopupManager* pm() { return ThePopupManager::Instance.get(); }
  // A fresh record in a build of that mode (applied now, as the platform manager applies it).
  static void UseBuild(ThePlatformManager::MODE mode) {
    // The record must be replaced before Init runs, because Init writes the build's mode into it.
    // The other way round, a test build would lose its TESTING_MODE flag.
    Record() = ThePlayerData();
    ThePlatformManager::Instance->CHOOSING_MODE = mode;
    ThePlatformManager::Instance->Init();
  }
  void OpenMap() {
    ASSERT_TRUE(h->OpenScene("LevelSelection"));
    ASSERT_NE(MainCode_LevelSelection::Instance.get(), nullptr);
  }
  MainCode_LevelSelection* map() { return MainCode_LevelSelection::Instance.get(); }
  // Takes the level index, which starts at 0, while the buttons are named from 1: index 2 looks
  // for "3". A missing button gives null, which ExpectLook reports.
  ButtonLevel* Button(int index) {
    eng::GameObject* go = h->Find(kLevels + std::to_string(index + 1));
    return go ? go->GetComponent<ButtonLevel>() : nullptr;
  }
  eng::GameObject* Board() { return map()->objBoardYouAreHere.get(); }
  // A missing object or text comes back as a message with its path, so the comparison fails with a
  // readable reason instead of crashing.
  std::string TextAt(const std::string& path) {
    eng::GameObject* go = h->Find(path);
    auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  std::string BoardNumber() { return TextAt(kContent + "BoardYouAreHere/Number"); }
  Ready* ready() { return static_cast<Ready*>(pm()->Get(POP_UP::Ready)); }
  std::vector<std::string> StarRow() {
    std::vector<std::string> out;
    for (auto& im : ready()->LIST_IMAGE_STAR) out.push_back(im ? im->sprite : "<none>");
    return out;
  }
  static std::vector<std::string> Sprites(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }
};

// What one level button shows.
struct Look {
  const char* image;  // "Normal", "Hard", "Nightmate", or "" when hidden
  int star;           // the picture's star count (0 for the next level's blank picture)
  std::string text;   // the number on the button ("" on the next level: the board carries it)
  bool locked;
};

// Reads a button back from its parts. The three mode pictures are tested in rising order and a
// later one replaces an earlier one, so if several were active the highest mode would be reported.
Look LookOf(ButtonLevel* b) {
  const char* shown = "";
  eng::Image* image = nullptr;
  if (b->imaRenderNomarl->gameObject()->activeSelf()) shown = "Normal", image = b->imaRenderNomarl.get();
  if (b->imaRenderHard->gameObject()->activeSelf()) shown = "Hard", image = b->imaRenderHard.get();
  if (b->imaRenderNightmate->gameObject()->activeSelf()) shown = "Nightmate", image = b->imaRenderNightmate.get();
  // Stays at -1 when no mode picture is active, which matches the star count in kHidden.
  int star = -1;
  if (image) {
    const std::string& s = image->sprite;
    // The count is the last character of the picture's name, so a name ending in '2' gives 2. This
    // needs a name that is not empty and ends in a digit.
    star = s.back() - '0';
  }
  // A number made transparent counts as not shown, whatever its text still holds.
  std::string text = b->txtText->color.a > 0 ? b->txtText->text : "<invisible>";
  return {shown, star, text, b->bLocked};
}

void ExpectLook(ButtonLevel* b, const Look& want) {
  // A failed assertion here leaves just this helper, and the calling test goes on with its next
  // button.
  ASSERT_NE(b, nullptr);
  Look got = LookOf(b);
  SCOPED_TRACE("level index " + std::to_string(b->iLevel));
  EXPECT_STREQ(got.image, want.image);
  // A hidden button has no mode picture, so there is no star count to compare.
  if (*want.image) {
    EXPECT_EQ(got.star, want.star);
    // The picture is the one the map's list holds for that mode and count.
    DIFFICUFT mode = DIFFICUFT::Normal;
    // The name of the picture is also the name of the mode, so it can be parsed back to find the
    // image and the list to check.
    eng::ParseEnum(want.image, mode);
    eng::Image* im = mode == DIFFICUFT::Hard ? b->imaRenderHard.get()
                     : mode == DIFFICUFT::Nightmate ? b->imaRenderNightmate.get() : b->imaRenderNomarl.get();
    // The mode's list is indexed by star count, so its first entry is the picture for no stars.
    EXPECT_EQ(im->sprite, MainCode_LevelSelection::Instance->SpritesOfMode(mode)[static_cast<size_t>(want.star)]);
  }
  EXPECT_EQ(got.text, want.text);
  EXPECT_EQ(got.locked, want.locked);
  // A hidden button shows the locked stone instead; an open one does not.
  EXPECT_EQ(b->imaLocked->gameObject()->activeSelf(), !*want.image);
}

const Look kHidden{"", -1, "<invisible>", true};

TEST_F(LevelMap, EachRecordLaysOutTheButtonsAndTheBoardAsTheRulesSay) {
  struct Case {
    std::string name;
    std::function<void(ThePlayerData&)> record;
    std::vector<Look> first;  // levels 1, 2, 3, ...; every later one is hidden
    int boardOver;            // level index the board stands over, -1 for none
    float rise;               // world units above that button's centre
  };
  // In these rows the board stands over the first level without a result. It is raised by 0.3 over
  // level 1 and by 0.55 over levels 2 and 3.
  const std::vector<Case> cases = {
      {"fresh record", [](ThePlayerData&) {}, {{"Normal", 0, "", false}}, 0, 0.3f},
      {"level 1 won with 2 Normal stars", [](ThePlayerData& r) { r.SetStar(0, 2, DIFFICUFT::Normal); },
       {{"Normal", 2, "1", false}, {"Normal", 0, "", false}}, 1, 0.55f},
      {"3 Normal stars and 1 Hard star show the Hard style",
       [](ThePlayerData& r) {
         // The count shown belongs to the higher mode: one Hard star replaces three Normal ones on
         // the button.
         r.SetStar(0, 3, DIFFICUFT::Normal);
         r.SetStar(0, 1, DIFFICUFT::Hard);
       },
       {{"Hard", 1, "1", false}, {"Normal", 0, "", false}}, 1, 0.55f},
      {"a Nightmate result outranks Hard",
       [](ThePlayerData& r) {
         // Level 1 has results in all three modes and shows Nightmate with its 2 stars, although
         // the other two hold 3. Level 2 has a Normal result only, which makes level 3 the next
         // one.
         r.SetStar(0, 3, DIFFICUFT::Normal);
         r.SetStar(1, 1, DIFFICUFT::Normal);
         r.SetStar(0, 3, DIFFICUFT::Hard);
         r.SetStar(0, 2, DIFFICUFT::Nightmate);
       },
       {{"Nightmate", 2, "1", false}, {"Normal", 1, "2", false}, {"Normal", 0, "", false}}, 2, 0.55f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: a fresh record, then the row's stars, and the map last, because the
    // buttons are laid out when it opens.
    UseBuild(ThePlatformManager::MODE::Release);
    c.record(Record());
    OpenMap();
    // The loop runs over all the slots of the scene and not just the row's list, so a button
    // wrongly shown further on is caught too.
    const int slots = map()->GroupButtonLevel->transform().childCount();
    for (int i = 0; i < slots; ++i)
      ExpectLook(Button(i), i < static_cast<int>(c.first.size()) ? c.first[static_cast<size_t>(i)] : kHidden);
    // The total counts Normal stars alone: the row with 3 Normal and 1 Hard star shows 3.
    EXPECT_EQ(TextAt("UI/Stars/Value"), std::to_string(Record().GetTotalStar(DIFFICUFT::Normal)));
    ASSERT_TRUE(Board()->activeSelf());
    EXPECT_EQ(BoardNumber(), std::to_string(c.boardOver + 1));
    // The board's foot stands over the next level's button, raised by the rule's distance.
    eng::Rect b = Board()->GetComponent<eng::RectTransform>()->CanvasRect();
    eng::Rect t = Button(c.boardOver)->GetComponent<eng::RectTransform>()->CanvasRect();
    // The centres are compared across, so the board and the button may differ in width.
    EXPECT_NEAR(b.x + b.w / 2, t.x + t.w / 2, 0.01);
    // The lower edge of the board is measured from the middle of the button, with the rise turned
    // from world units into pixels.
    EXPECT_NEAR(b.y, t.y + t.h / 2 + c.rise * MainCode_LevelSelection::kPixelsPerUnit, 0.01);
  }
}

TEST_F(LevelMap, AFinishedCampaignHasNoNextLevelAndTheSlotsBeyondItStayHidden) {
  // The stars run 1, 2, 3, 1 and so on, so a finished campaign shows each of the three star
  // pictures as long as it has three levels or more.
  for (int i = 0; i < Total(); ++i) Record().SetStar(i, 1 + i % 3, DIFFICUFT::Normal);
  OpenMap();
  for (int i = 0; i < Total(); ++i) ExpectLook(Button(i), {"Normal", 1 + i % 3, std::to_string(i + 1), false});
  const int slots = map()->GroupButtonLevel->transform().childCount();
  for (int i = Total(); i < slots; ++i) ExpectLook(Button(i), kHidden);
  EXPECT_FALSE(Board()->activeSelf()) << "no level is left to mark";
}

TEST_F(LevelMap, TheMapHasRoomForThirtyLevelsAndOneIconPerLevel) {
  OpenMap();
  eng::Transform& group = map()->GroupButtonLevel->transform();
  // Thirty slots are the least, and a longer campaign needs one for each of its levels.
  ASSERT_GE(group.childCount(), std::max(30, Total()));
  eng::Rect content = map()->m_ScrollRectLevel->content->CanvasRect();
  eng::Rect view = map()->m_ScrollRectLevel->GetComponent<eng::RectTransform>()->CanvasRect();
  EXPECT_GT(content.w, view.w) << "the map scrolls";
  for (int i = 0; i < group.childCount(); ++i) {
    eng::GameObject* go = group.GetChild(i)->gameObject();
    EXPECT_EQ(go->name, std::to_string(i + 1)) << "child i is the button of level index i";
    ASSERT_NE(go->GetComponent<ButtonLevel>(), nullptr);
    // Three numberings must agree: child i is named i + 1 and holds level index i. Button() finds
    // its slot by the name, so the other tests rest on this.
    EXPECT_EQ(go->GetComponent<ButtonLevel>()->iLevel, i);
    eng::Rect r = go->GetComponent<eng::RectTransform>()->CanvasRect();
    // Two opposite corners are enough to show that an upright rectangle lies inside the content.
    EXPECT_TRUE(content.Contains({r.x, r.y}) && content.Contains({r.x + r.w, r.y + r.h})) << "slot " << i + 1;
  }
  // The map opens at its start.
  EXPECT_EQ(map()->m_ScrollRectLevel->normalizedPosition().x, 0.0f);
  // The list must match the number of levels exactly, and the loop below then checks that a file
  // exists for each name in it.
  ASSERT_EQ(static_cast<int>(map()->LIST_SPRITE_ICON_MAP.size()), Total());
  for (int i = 0; i < Total(); ++i)
    EXPECT_TRUE(eng::Resources::Exists("Art/" + map()->GetSpriteIconMap(i), ".png")) << map()->GetSpriteIconMap(i);
}

TEST_F(LevelMap, ALockedButtonSaysWhatUnlocksItAndAnOpenOneOpensTheReadyPopup) {
  OpenMap();
  h->audio().Clear();
  ASSERT_TRUE(h->PressButton(kLevels + "3"));
  EXPECT_FALSE(ready()->IS_SHOWING());
  EXPECT_TRUE(pm()->Get(POP_UP::Note)->IS_SHOWING()) << "a locked level says why, in one note";
  EXPECT_EQ(TextAt("ThePopupManager/PopupCanvas/Note/Panel/Content"), "Win level 2 to unlock this level");
  pm()->HideAllPopup();
  h->audio().Clear();

  ASSERT_TRUE(h->PressButton(kLevels + "1"));
  EXPECT_TRUE(ready()->IS_SHOWING());
  EXPECT_EQ(Record().iCurrentLevel, 0);
  EXPECT_EQ(TextAt(kReady + "Title"), "LEVEL 1");
  std::vector<std::string> sounds = h->audio().OneShots();
  EXPECT_NE(std::find_if(sounds.begin(), sounds.end(),
                         [](const std::string& s) { return s.ends_with("/battle_start"); }),
            sounds.end());
}

TEST_F(LevelMap, ReadyModesFollowTheThreeStarRuleWithTheNote) {
  struct Case {
    int normal, hard;  // stored stars of level 1 (-1: never won)
    DIFFICUFT pressed;
    bool allowed;
    std::vector<std::string> stars;  // the star row after the press
  };
  const std::string E = "LevelSelection/star_empty", Y = "UI/star_yellow", B = "UI/star_blue";
  const Case cases[] = {
      {2, 0, DIFFICUFT::Hard, false, {Y, Y, E}},
      {2, 0, DIFFICUFT::Nightmate, false, {Y, Y, E}},
      {3, 0, DIFFICUFT::Hard, true, {E, E, E}},
      {3, 1, DIFFICUFT::Hard, true, {B, E, E}},
      {3, 2, DIFFICUFT::Nightmate, false, {Y, Y, Y}},
      {3, 3, DIFFICUFT::Nightmate, true, {E, E, E}},
      {-1, -1, DIFFICUFT::Hard, false, {E, E, E}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Normal " + std::to_string(c.normal) + ", Hard " + std::to_string(c.hard) + ", pressing " +
                 eng::EnumName(c.pressed));
    UseBuild(ThePlatformManager::MODE::Release);
    if (c.normal > 0) Record().SetStar(0, c.normal, DIFFICUFT::Normal);
    if (c.hard > 0) Record().SetStar(0, c.hard, DIFFICUFT::Hard);
    OpenMap();
    ASSERT_TRUE(h->PressButton(kLevels + "1"));
    h->Step(1);  // the popup binds its buttons on its first frame
    EXPECT_EQ(Record().GAME_DIFFICUFT, DIFFICUFT::Normal) << "the popup opens on Normal";
    // Locked modes are greyed.
    auto tint = [&](const char* b) { return h->Find(kReady + b)->GetComponent<eng::Image>()->color; };
    EXPECT_EQ(tint("Normal"), (eng::Color{1, 1, 1, 1}));
    EXPECT_EQ(tint("Hard").r, c.normal == 3 ? 1.0f : 0.5f);
    EXPECT_EQ(tint("Nightmate").r, c.hard == 3 ? 1.0f : 0.5f);
    // ... whole: the button's own look greys its star and caption as a disabled button's does.
    auto look = [&](const char* b) { return h->Find(kReady + b)->GetComponent<eng::Button>()->StateColor(); };
    const eng::Color disabled = h->Find(kReady + "Hard")->GetComponent<eng::Button>()->disabledColor;
    EXPECT_EQ(look("Normal"), (eng::Color{1, 1, 1, 1}));
    const eng::Color open{1, 1, 1, 1};
    EXPECT_EQ(look("Hard"), c.normal == 3 ? open : disabled);
    EXPECT_EQ(look("Nightmate"), c.hard == 3 ? open : disabled);

    const std::string button = c.pressed == DIFFICUFT::Hard ? "Hard" : "Nightmate";
    ASSERT_TRUE(h->PressButton(kReady + button));
    PopUp* note = pm()->Get(POP_UP::Note);
    EXPECT_EQ(note->IS_SHOWING(), !c.allowed);
    if (!c.allowed) {
      EXPECT_EQ(TextAt("ThePopupManager/PopupCanvas/Note/Panel/Content"), "Need 3 stars to unlock !");
    }
    const DIFFICUFT chosen = c.allowed ? c.pressed : DIFFICUFT::Normal;
    EXPECT_EQ(Record().GAME_DIFFICUFT, chosen);
    for (const char* b : {"Normal", "Hard", "Nightmate"})
      EXPECT_EQ(h->Find(kReady + b)->GetComponent<eng::Image>()->sprite,
                std::string(b) == eng::EnumName(chosen) ? ready()->m_sprChoosedButton : ready()->m_sprNormalButton)
          << b;
    EXPECT_EQ(StarRow(), c.stars);
    pm()->HideAllPopup();
  }
}

TEST_F(LevelMap, ReadyShowsTheLevelTitleItsMapIconAndATipAndPlayAsksForTheBattle) {
  SceneRecorder scenes;
  scenes.TakeOver();
  // Winning levels 1 to 4 with three stars does two things: it opens level 4 on the map and
  // unlocks Hard in its popup.
  for (int i = 0; i < 4; ++i) Record().SetStar(i, 3, DIFFICUFT::Normal);
  OpenMap();
  ASSERT_TRUE(h->PressButton(kLevels + "4"));
  h->Step(1);
  EXPECT_EQ(TextAt(kReady + "Title"), "LEVEL 4");
  EXPECT_EQ(h->Find(kReady + "MapFrame/IconMap")->GetComponent<eng::Image>()->sprite, map()->GetSpriteIconMap(3));
  // The line above compares the popup with the map's own answer. A literal name is added so that
  // the two cannot agree on a wrong one.
  EXPECT_EQ(map()->GetSpriteIconMap(3), "Maps/level_4");
  // The tip is one of the table's, broken into lines that fit its box.
  std::string tip = TextAt(kReady + "Tip/Content");
  // The popup breaks the tip at spaces, so turning the line breaks back into spaces restores the
  // text of the table.
  std::replace(tip.begin(), tip.end(), '\n', ' ');
  const auto& tips = TheDataManager::Instance->TIP_MANAGER.LIST_TIPS;
  EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;

  ASSERT_TRUE(h->PressButton(kReady + "Hard"));
  ASSERT_TRUE(h->PressButton(kReady + "Play"));
  ASSERT_EQ(scenes.loads.size(), 1u);
  // The false beside the scene means that this is a move forward and not back.
  EXPECT_EQ(scenes.loads[0], std::make_pair(SCENE::Gameplay, false));
  EXPECT_EQ(Record().GAME_DIFFICUFT, DIFFICUFT::Hard);
  EXPECT_EQ(Record().iCurrentLevel, 3);
}

TEST_F(LevelMap, ALevelBeyondTheIconListLeavesTheIconEmpty) {
  OpenMap();
  // The size of the list is the first index past its end. Such an index must give an empty name
  // and not read beyond the list.
  EXPECT_EQ(map()->GetSpriteIconMap(static_cast<int>(map()->LIST_SPRITE_ICON_MAP.size())), "");
  // The slots past the last level are hidden, so the index is written to the record and the popup
  // is shown without a button.
  Record().iCurrentLevel = static_cast<int>(map()->LIST_SPRITE_ICON_MAP.size());
  pm()->Show(POP_UP::Ready);
  EXPECT_EQ(h->Find(kReady + "MapFrame/IconMap")->GetComponent<eng::Image>()->sprite, "");
  // The title does not depend on the icon list, so it still shows the right number.
  EXPECT_EQ(TextAt(kReady + "Title"), "LEVEL " + std::to_string(Record().iCurrentLevel + 1));
}

TEST_F(LevelMap, ATestBuildOpensEveryLevelAndEveryMode) {
  UseBuild(ThePlatformManager::MODE::Testting);
  ASSERT_TRUE(Record().TESTING_MODE);
  OpenMap();
  EXPECT_EQ(BoardNumber(), "1");
  // Level 1 is still the next level of a fresh record, so the board carries its number and the
  // button's own text is blank.
  ExpectLook(Button(0), {"Normal", 0, "", false});
  // The other levels are open without a result. They show the picture for no stars together with
  // their own number.
  for (int i = 1; i < Total(); ++i) ExpectLook(Button(i), {"Normal", 0, std::to_string(i + 1), false});
  // Slots the campaign has no level for stay hidden even here.
  const int slots = map()->GroupButtonLevel->transform().childCount();
  for (int i = Total(); i < slots; ++i) ExpectLook(Button(i), kHidden);

  const int last = Total() - 1;
  ASSERT_TRUE(h->PressButton(kLevels + std::to_string(last + 1)));
  ASSERT_TRUE(ready()->IS_SHOWING());
  EXPECT_EQ(Record().iCurrentLevel, last);
  h->Step(1);
  // Nightmate is pressed first, while neither Normal nor Hard has a star, and again at the end
  // after a return to Normal, so the order of the choices does not matter either.
  for (const char* mode : {"Nightmate", "Hard", "Normal", "Nightmate"}) {
    ASSERT_TRUE(h->PressButton(kReady + mode));
    EXPECT_EQ(eng::EnumName(Record().GAME_DIFFICUFT), mode);
    EXPECT_FALSE(pm()->Get(POP_UP::Note)->IS_SHOWING());
  }
}

TEST_F(LevelMap, TheBarsButtonsAndTheBackKeyAskForTheirPopupsAndScenes) {
  SceneRecorder scenes;
  scenes.TakeOver();
  OpenMap();
  PopupLog popups;
  // The real popup layer lets go of its place before the log claims it, so the presses below end
  // in the log and open nothing.
  PopupRequests::Current.Release(pm());
  ASSERT_TRUE(PopupRequests::Current.Claim(&popups));
  for (const char* b : {"UI/Setting", "UI/Shop", "UI/RewardedVideo"}) ASSERT_TRUE(h->PressButton(b)) << b;
  // The comparison is of the whole list, so the order counts and a second request for the same
  // popup would fail it.
  EXPECT_EQ(popups.shown, (std::vector<POP_UP>{POP_UP::Setting, POP_UP::Shop, POP_UP::RewardedVideo}));
  // Back, the upgrade tree and the encyclopedia: asked of the scene manager, which alone
  // refuses a scene the game does not have (SceneManagerRefusal).
  scenes.loads.clear();
  for (const char* b : {"UI/Back", "UI/Upgrade", "UI/Book"}) ASSERT_TRUE(h->PressButton(b)) << b;
  EXPECT_EQ(scenes.loads, (std::vector<std::pair<SCENE, bool>>{
                              {SCENE::Menu, true}, {SCENE::Upgrade, false}, {SCENE::Encyclopedia, false}}));
  // The log is a local object, so it must be taken out before the test ends. The real layer is
  // needed again at once, as the next part shows an actual popup.
  PopupRequests::Current.Release(&popups);
  PopupRequests::Current.Claim(pm());

  // The back key is the back button, unless a popup is open.
  scenes.loads.clear();
  pm()->Show(POP_UP::Note);
  eng::Input::FeedBack();
  h->Step(1);
  // While the note is open, the back key must not reach the map.
  EXPECT_TRUE(scenes.loads.empty());
  // With the note gone the same key works again, which shows that the open popup was what held it
  // back.
  pm()->Hide(POP_UP::Note);
  eng::Input::FeedBack();
  h->Step(1);
  EXPECT_EQ(scenes.loads, (std::vector<std::pair<SCENE, bool>>{{SCENE::Menu, true}}));
}

TEST_F(LevelMap, TheGemAndStarBoardsRefreshOnTheBoardEvent) {
  Record().SetStar(0, 3, DIFFICUFT::Normal);
  OpenMap();
  EXPECT_EQ(TextAt("UI/Gems/Value"), std::to_string(Record().GEM()));
  EXPECT_EQ(TextAt("UI/Stars/Value"), "3");
  // The record is changed while the map is open. The event is posted after both changes, and the
  // boards are read just after it, without a frame in between.
  Record().GEM(Record().GEM() + 25);
  Record().SetStar(1, 2, DIFFICUFT::Normal);
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  EXPECT_EQ(TextAt("UI/Gems/Value"), std::to_string(Record().GEM()));
  // Three stars from level 1 and two from level 2 make five.
  EXPECT_EQ(TextAt("UI/Stars/Value"), "5");
}

}  // namespace

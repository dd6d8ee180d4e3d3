// The scene flow on the real scenes: every change goes through the scene manager (curtain,
// load, popups closed, uncover, all in real time), the title screen's buttons and back key,
// the settings popup in and out of battle, and the closing scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/hud/main_code_gameplay.h"
#include "core/the_data_manager.h"
#include "platform/anim/animator.h"
#include "platform/application.h"
#include "platform/headless/harness.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/loading.h"
#include "screens/main_code_end_game.h"
#include "screens/main_code_menu.h"
#include "screens/my_scene_manager.h"
#include "core/config/info_game.h"
#include "services/game_links.h"
#include "services/note.h"
#include "services/setting.h"
#include "services/the_music.h"
#include "services/the_popup_manager.h"
#include "services/the_sound.h"

namespace {

// Both prefixes end in a slash, so a popup or button name is appended as it stands. The lookups go
// by object name, so renaming an object on the popup canvas breaks them.
const std::string kCanvas = "ThePopupManager/PopupCanvas/";
const std::string kSetting = kCanvas + "Setting/Panel/";

// A new harness is booted for each test here, and the tests then open the scene they need
// directly. The popup manager found after Boot stays reachable through those openings, and the
// scene manager is reached through it. A test presses a button, then lets FinishChangeTo step
// frames until the resulting change has ended.
struct SceneFlow : ::testing::Test {
  std::unique_ptr<eng::Harness> h;

  void SetUp() override {
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
    // The time scale is a process-wide value and an open popup in a battle sets it to 0, so it is
    // put to 1 both here and in TearDown.
    eng::Time::SetTimeScale(1);
    h = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 9, .assetsRoot = KEL_TEST_ASSETS});
    // A failed assertion in SetUp makes gtest skip the test body, so the tests may use pm() and
    // scenes() without checking them again.
    ASSERT_TRUE(h->OpenScene("Boot"));
    h->Step(2);
    ASSERT_NE(pm(), nullptr);
    ASSERT_NE(scenes(), nullptr) << "the popup manager makes the scene manager";
    // The player data is static and would otherwise carry the level and difficulty of an earlier
    // test in the same process into this one.
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 0;
    TheDataManager::THE_PLAYER_DATA.GAME_DIFFICUFT = DIFFICUFT::Normal;
  }
  void TearDown() override {
    // The harness goes first, so whatever its destruction does to the time scale is overwritten by
    // the next line.
    h.reset();
    eng::Time::SetTimeScale(1);
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Message);
  }

  ThePopupManager* pm() { return ThePopupManager::Instance.get(); }
  // Looked up afresh on each call and null while there is no popup manager, which is what lets
  // SetUp assert on it.
  SceneRequests* scenes() { return pm() ? pm()->SCENE_MANAGER.get() : nullptr; }
  // The cast is unchecked: it relies on the popup registered as POP_UP::Setting being a Setting,
  // and on pm() not being null.
  Setting* setting() { return static_cast<Setting*>(pm()->Get(POP_UP::Setting)); }
  eng::Animator* curtain() {
    // Null until a Loading instance exists, so FinishChangeTo tests the pointer before reading the
    // state.
    Loading* l = Loading::Instance.get();
    return l ? l->m_animator.get() : nullptr;
  }
  // Steps until the change to `target` has run to its end: the scene is open, the manager has
  // recorded it and the curtain has risen again.
  ::testing::AssertionResult FinishChangeTo(SCENE target, int maxFrames = 600) {
    // The state is tested before each step, so a change that has already ended costs no frame.
    // With the default limit a change gets up to 600 frames before the wait is given up.
    for (int i = 0; i < maxFrames; ++i) {
      // The two scene tests are not enough by themselves: when a battle is replayed, both already
      // say Gameplay at the moment of the press. The curtain, which the press puts into LoadingIn,
      // is then what holds the wait until LoadingOut has played to its end.
      if (scenes()->CurrentScene() == target && eng::SceneManager::ActiveSceneName() == eng::EnumName(target) &&
          curtain() && curtain()->currentState() == "LoadingOut" && !curtain()->isPlaying())
        return ::testing::AssertionSuccess();
      h->Step();
    }
    return ::testing::AssertionFailure() << "the change to " << eng::EnumName(target) << " did not finish; scene "
                                         << eng::SceneManager::ActiveSceneName();
  }
  std::string LabelOf(const std::string& button) {
    eng::GameObject* go = h->Find(kSetting + button + "/Label");
    auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
    // A missing object or text component yields a marker string, so the comparison in the test
    // fails with a readable value instead of a null access.
    return t ? t->text : "<no label>";
  }
  eng::Color ImageColour(const std::string& button) {
    // Neither the object nor its image is checked for null, so the name must be that of a button
    // on the settings panel that carries an image.
    return h->Find(kSetting + button)->GetComponent<eng::Image>()->color;
  }
  eng::Color LabelColour(const std::string& button) {
    return h->Find(kSetting + button + "/Label")->GetComponent<eng::Text>()->color;
  }
};

TEST_F(SceneFlow, TheBattleSceneIsKnownByNameAndTheLastChangeStartsAtGameplay) {
  // Before any change the manager reads Gameplay, whatever is open.
  EXPECT_EQ(scenes()->CurrentScene(), SCENE::Gameplay);
  // Despite its name, isLoadingScene answers for the scene that is open. In Boot it denies
  // Gameplay while CurrentScene still reports Gameplay as its starting value.
  EXPECT_FALSE(scenes()->isLoadingScene(SCENE::Gameplay)) << "in Boot";
  struct Case {
    std::string scene;
    bool battle;
  };
  // Menu comes again after Gameplay to show the answer falling back to false once the battle is
  // left. The check after the loop relies on Menu being the last scene opened.
  for (const Case& c : {Case{"Menu", false}, Case{"EndGame", false}, Case{"Gameplay", true}, Case{"Menu", false}}) {
    SCOPED_TRACE(c.scene);
    // OpenScene bypasses the scene manager, which is why CurrentScene keeps its starting value
    // through the whole loop.
    ASSERT_TRUE(h->OpenScene(c.scene));
    EXPECT_EQ(scenes()->isLoadingScene(SCENE::Gameplay), c.battle);
    EXPECT_EQ(scenes()->CurrentScene(), SCENE::Gameplay) << "scenes opened directly are no change of the manager";
  }
  EXPECT_TRUE(scenes()->isLoadingScene(SCENE::Menu));
}

TEST_F(SceneFlow, AChangeFromAPausedBattleCompletesAndClosesThePopupsAfterTheLoad) {
  ASSERT_TRUE(h->OpenScene("Gameplay"));
  h->Step(2);
  // Two popups are opened, so the later check covers one whose button was not pressed as well as
  // the one that started the change.
  pm()->Show(POP_UP::Setting);
  pm()->Show(POP_UP::Note);
  ASSERT_EQ(eng::Time::timeScale(), 0.0f) << "the open popups freeze the battle";
  h->Step(1);
  ASSERT_TRUE(h->PressButton(kSetting + "Menu"));
  // Read straight after the press with no step of the test between, so the time scale must be
  // restored by the button's handling and not by the later load.
  EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "unpaused before it is left";
  ASSERT_NE(curtain(), nullptr);
  EXPECT_EQ(curtain()->currentState(), "LoadingIn");
  // While the curtain drops, the old scene and its popups are still there.
  h->StepSeconds(0.3);
  ASSERT_NE(h->Find("Loading/Curtain"), nullptr);
  EXPECT_TRUE(h->Find("Loading/Curtain")->activeSelf());
  // The order is curtain first, load second: 0.3 seconds into the change the battle is still the
  // active scene and both popups are still up.
  EXPECT_TRUE(scenes()->isLoadingScene(SCENE::Gameplay));
  EXPECT_TRUE(setting()->IS_SHOWING());
  EXPECT_TRUE(pm()->Get(POP_UP::Note)->IS_SHOWING());
  ASSERT_TRUE(FinishChangeTo(SCENE::Menu));
  EXPECT_FALSE(pm()->IsShowing()) << "every popup closed once the new scene loaded";
  EXPECT_FALSE(h->Find("Loading/Curtain")->activeSelf()) << "the curtain is out of the way again";
  // Finding the title screen's object and component shows that the scene's content was loaded,
  // beyond the active name having changed.
  ASSERT_NE(h->Find("MainCode_Menu"), nullptr);
  EXPECT_NE(h->Find("MainCode_Menu")->GetComponent<MainCode_Menu>(), nullptr);
}

TEST_F(SceneFlow, TheTitleScreenLeadsOnAndItsBackKeyAsksToQuit) {
  ASSERT_TRUE(h->OpenScene("Menu"));
  h->Step(1);
  // The first screen of a launch is not covered: nothing to lift, it answers touches at once.
  EXPECT_FALSE(h->Find("Loading/Curtain")->activeSelf());
  // Achievements and leaderboard have no service behind them: hidden.
  EXPECT_FALSE(h->Find("MainCode_Menu/Canvas/Archivement")->activeSelf());
  EXPECT_FALSE(h->Find("MainCode_Menu/Canvas/Leaderboard")->activeSelf());
  EXPECT_EQ(eng::Time::targetFrameRate(), 60);

  // The fed key is handled in the following step, so the popup can be expected only after it.
  eng::Input::FeedBack();
  h->Step(1);
  EXPECT_TRUE(pm()->Get(POP_UP::Quit)->IS_SHOWING());
  // Closed again so that the settings popup is tried with no quit question still open.
  pm()->Hide(POP_UP::Quit);

  ASSERT_TRUE(h->PressButton("MainCode_Menu/Canvas/Setting"));
  EXPECT_TRUE(setting()->IS_SHOWING());
  h->Step(1);
  ASSERT_TRUE(h->PressButton(kSetting + "Close"));
  EXPECT_FALSE(setting()->IS_SHOWING());

  ASSERT_TRUE(h->PressButton("MainCode_Menu/Canvas/MoreGame"));
  // Asserted first because back() on an empty list is undefined. The harness backend records the
  // requested links, so the test can read them.
  ASSERT_FALSE(h->backend().links.empty());
  EXPECT_EQ(h->backend().links.back(), MoreGamesLink());

  // A second after opening, a fresh record is offered its first daily gift.
  h->StepSeconds(1.2);
  // Only three single frames were stepped before the wait, so the 1.2 seconds cover the one-second
  // delay almost alone, with 0.2 to spare.
  EXPECT_TRUE(pm()->Get(POP_UP::CheckIn)->IS_SHOWING());
}

TEST_F(SceneFlow, TheConfirmedResetStartsOverOnTheTitleScreen) {
  ASSERT_TRUE(h->OpenScene("EndGame"));
  // GEM with an argument sets the amount and without one reads it. 999 differs from the 80 of a
  // fresh record, so a reset that did nothing would be noticed.
  TheDataManager::THE_PLAYER_DATA.GEM(999);
  pm()->Show(POP_UP::Note);
  // Show opens the note popup and this call then selects which question it asks; the OK press
  // below confirms that question, so the order matters.
  Note::Instance->ShowPopupNote(Note::NOTE::ResetGame);
  h->Step(1);
  ASSERT_TRUE(h->PressButton(kCanvas + "Note/Panel/OK"));
  ASSERT_TRUE(FinishChangeTo(SCENE::Menu));
  EXPECT_EQ(TheDataManager::THE_PLAYER_DATA.GEM(), 80) << "a fresh record";
  EXPECT_FALSE(pm()->IsShowing());
}

TEST_F(SceneFlow, TheMusicButtonTwiceRestoresItsLabelColourMuteAndStoredChoice) {
  ASSERT_TRUE(h->OpenScene("Menu"));
  TheMusic* music = TheMusic::Instance.get();
  TheSound* sound = TheSound::Instance.get();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(sound, nullptr);
  // Both switches must start unmuted, since the expected sequence below begins with a press that
  // turns the music off.
  ASSERT_FALSE(music->Mute());
  ASSERT_FALSE(sound->Mute());
  pm()->Show(POP_UP::Setting);
  h->Step(1);
  // The four traces one press must leave together: the label, the button's colour, the mute flag
  // and the stored text.
  struct Look {
    std::string label;
    eng::Color image;
    bool muted;
    std::string stored;
  };
  const Look on{"MUSIC ON", Setting::kWhite, false, "no"}, off{"MUSIC OFF", Setting::kGrey, true, "mute"};
  EXPECT_EQ(LabelOf("Music"), on.label);
  EXPECT_EQ(ImageColour("Music"), on.image);
  // Off comes first because the music starts on: the first press must give the off row and the
  // second must bring back the on row.
  for (const Look& want : {off, on}) {
    SCOPED_TRACE(want.label);
    ASSERT_TRUE(h->PressButton(kSetting + "Music"));
    EXPECT_EQ(LabelOf("Music"), want.label);
    EXPECT_EQ(ImageColour("Music"), want.image);
    EXPECT_EQ(music->Mute(), want.muted);
    eng::Settings::Reload();  // saved, not only set
    EXPECT_EQ(eng::Settings::GetString("music"), want.stored);
    EXPECT_EQ(LabelOf("Sound"), "SOUND ON") << "the other switch is left alone";
  }
  ASSERT_TRUE(h->PressButton(kSetting + "Sound"));
  EXPECT_EQ(LabelOf("Sound"), "SOUND OFF");
  EXPECT_EQ(ImageColour("Sound"), Setting::kGrey);
  EXPECT_TRUE(sound->Mute());
  ASSERT_TRUE(h->PressButton(kSetting + "Sound"));
  EXPECT_EQ(LabelOf("Sound"), "SOUND ON");
  EXPECT_FALSE(sound->Mute());
}

TEST_F(SceneFlow, ReplayIsGreyAndInertOutsideBattleAndReloadsTheBattleInIt) {
  ASSERT_TRUE(h->OpenScene("Menu"));
  pm()->Show(POP_UP::Setting);
  h->Step(1);
  EXPECT_EQ(ImageColour("Replay"), Setting::kGrey);
  EXPECT_EQ(LabelColour("Replay"), Setting::kDimLabel);
  // The grey button still accepts the press, so PressButton returns true; it is the handler that
  // does nothing outside a battle.
  ASSERT_TRUE(h->PressButton(kSetting + "Replay"));
  EXPECT_NE(curtain()->currentState(), "LoadingIn") << "no curtain dropped: no change started";
  // One more frame gives a change that was merely queued by the press the chance to show itself.
  h->Step(1);
  EXPECT_TRUE(setting()->IS_SHOWING());
  EXPECT_TRUE(scenes()->isLoadingScene(SCENE::Menu));
  pm()->Hide(POP_UP::Setting);

  ASSERT_TRUE(h->OpenScene("Gameplay"));
  h->Step(2);
  ASSERT_NE(h->Find("MainCode_Gameplay"), nullptr);
  // A Ref turns false when its object is destroyed, whereas a plain pointer would dangle. The
  // scene name is the same before and after a replay, so this reference is what proves the old
  // battle went away.
  eng::Ref<MainCode_Gameplay> before(h->Find("MainCode_Gameplay")->GetComponent<MainCode_Gameplay>());
  ASSERT_TRUE(before);
  pm()->Show(POP_UP::Setting);
  h->Step(1);
  EXPECT_EQ(ImageColour("Replay"), Setting::kWhite);
  EXPECT_EQ(LabelColour("Replay"), Setting::kWhite);
  ASSERT_TRUE(h->PressButton(kSetting + "Replay"));
  ASSERT_TRUE(FinishChangeTo(SCENE::Gameplay));
  EXPECT_FALSE(before) << "the battle was loaded anew";
  EXPECT_NE(h->Find("MainCode_Gameplay"), nullptr);
  EXPECT_FALSE(pm()->IsShowing());
}

TEST_F(SceneFlow, MinimisingDuringABattleShowsTheSettingsOnReturn) {
  ASSERT_TRUE(h->OpenScene("Gameplay"));
  h->Step(2);
  // Makes sure the popup seen at the end was opened by the pause and the return, not left from the
  // start of the battle.
  ASSERT_FALSE(setting()->IS_SHOWING());
  // A frame is stepped after each notification, so the game runs once in the paused state and once
  // after coming back.
  eng::Application::NotifyPause(true);
  h->Step(1);
  eng::Application::NotifyPause(false);
  h->Step(1);
  EXPECT_TRUE(setting()->IS_SHOWING());
  EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the battle waits under it";
}

TEST_F(SceneFlow, TheClosingSceneLeadsBackToTheTitleAndToItsLinks) {
  ASSERT_TRUE(h->OpenScene("EndGame"));
  h->Step(1);
  ASSERT_TRUE(h->PressButton("MainCode_EndGame/Canvas/RateUs"));
  ASSERT_FALSE(h->backend().links.empty());
  EXPECT_EQ(h->backend().links.back(), StorePageLink());
  ASSERT_TRUE(h->PressButton("MainCode_EndGame/Canvas/MoreGame"));
  // Links are appended in the order they are opened, so back() is the one from the latest press.
  // The list is known to be non-empty since the first link.
  EXPECT_EQ(h->backend().links.back(), MoreGamesLink());
  ASSERT_TRUE(h->PressButton("MainCode_EndGame/Canvas/Menu"));
  ASSERT_TRUE(FinishChangeTo(SCENE::Menu));
}

// The scene manager alone decides whether a scene can open: in a build without the
// encyclopedia's scene, the level map's book button is refused with an error naming the scene,
// and no curtain drops, no click sounds, the map stays.
TEST(SceneManagerRefusal, ASceneTheGameDoesNotHaveIsRefusedWithoutACurtain) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps test processes that run at the same time from sharing
  // a folder.
  const fs::path root = fs::path(::testing::TempDir()) / ("kel-no-book-" + std::to_string(::getpid()));
  // Leftovers under the same name are removed first, because creating a symlink where an entry
  // already exists throws.
  fs::remove_all(root);
  fs::create_directories(root / "Scenes");
  // The assets are linked instead of copied. Scenes is left out here since it must be a real
  // folder, or a single file in it could not be omitted.
  for (const auto& e : fs::directory_iterator(KEL_TEST_ASSETS))
    if (e.path().filename() != "Scenes") fs::create_directory_symlink(e.path(), root / e.path().filename());
  // Every scene file but the encyclopedia's is linked, so that scene is absent while the level map
  // and its book button are intact.
  for (const auto& e : fs::directory_iterator(fs::path(KEL_TEST_ASSETS) / "Scenes"))
    if (e.path().filename() != "Encyclopedia.json") fs::create_symlink(e.path(), root / "Scenes" / e.path().filename());
  eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
  {
    // The harness lives in its own block so that it is destroyed before the asset folder it was
    // pointed at is removed.
    eng::Harness h(eng::HarnessOptions{.seed = 9, .assetsRoot = root.string()});
    ASSERT_TRUE(h.OpenScene("Boot"));
    h.Step(2);
    ASSERT_TRUE(h.OpenScene("LevelSelection"));
    h.Step(2);
    ASSERT_NE(Loading::Instance.get(), nullptr);
    eng::Animator* curtain = Loading::Instance->m_animator.get();
    ASSERT_NE(curtain, nullptr);
    // No change has run yet, so the curtain's resting state is remembered and compared instead of
    // being named.
    const std::string before = curtain->currentState();
    // Sounds and log are emptied just before the press, so what is found later comes from the
    // press and the frames after it.
    h.audio().Clear();
    eng::Log::Clear();
    ASSERT_TRUE(h.PressButton("UI/Book"));
    h.StepSeconds(1.5);
    EXPECT_TRUE(h.LogContains("scene manager: the game has no scene Encyclopedia"));
    EXPECT_EQ(curtain->currentState(), before) << "no curtain over nothing";
    // Other sounds are allowed, and so is silence; what must be absent is a clip whose name
    // contains ui_click_next.
    for (const std::string& clip : h.audio().OneShots()) EXPECT_EQ(clip.find("ui_click_next"), std::string::npos) << clip;
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "LevelSelection");
  }
  eng::Log::SetMinimumEchoLevel(eng::LogLevel::Message);
  // remove_all deletes the symlinks themselves and does not follow them, so the real assets stay.
  fs::remove_all(root);
}

}  // namespace

namespace {
// One screen, a popup opened on it, and what the back key leaves showing.
struct BackCase {
  const char* scene;
  std::vector<POP_UP> open;  // in this order, the last on top
  std::vector<POP_UP> left;  // still showing after one back key
};
}  // namespace

TEST_F(SceneFlow, TheBackKeyClosesTheTopPopupAsItsCloseButtonAndTheScreenBelowNeverSeesIt) {
  const BackCase cases[] = {
      {"Menu", {POP_UP::AboutUs}, {}},  // not a Quit popup stacked over it
      {"Menu", {POP_UP::Quit}, {}},
      {"Menu", {POP_UP::Setting, POP_UP::AboutUs}, {POP_UP::Setting}},
      {"LevelSelection", {POP_UP::Ready}, {}},  // not back to the title screen
      {"LevelSelection", {POP_UP::Shop}, {}},
      {"Gameplay", {POP_UP::Setting}, {}},  // not opened again
      {"Gameplay", {POP_UP::Victory}, {POP_UP::Victory}},  // no close button: it stays, and nothing else opens
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " over " + std::string(eng::EnumName(c.open.back())));
    ASSERT_TRUE(h->OpenScene(c.scene));
    h->Step(2);
    pm()->HideAllPopup();
    for (POP_UP k : c.open) pm()->Show(k);
    h->Step(1);
    const std::string before = eng::SceneManager::ActiveSceneName();
    eng::Input::FeedBack();
    h->Step(1);
    std::vector<POP_UP> left;
    for (auto& ref : pm()->LIST_POPUP)
      if (ref && ref->IS_SHOWING()) left.push_back(ref->ePOPUP());
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), before);
    pm()->HideAllPopup();
  }
  // With no popup open the screen still has the key: Quit on the title screen, the settings in battle.
  for (auto [scene, expected] : {std::pair{"Menu", POP_UP::Quit}, std::pair{"Gameplay", POP_UP::Setting}}) {
    ASSERT_TRUE(h->OpenScene(scene));
    h->Step(2);
    pm()->HideAllPopup();
    eng::Input::FeedBack();
    h->Step(1);
    EXPECT_TRUE(pm()->Get(expected)->IS_SHOWING()) << scene;
    pm()->HideAllPopup();
  }
}

TEST_F(SceneFlow, TheBugReportIsOneEscapedMailLinkAndRateUsOnTheDesktopOpensTheProjectsOwnPage) {
  ASSERT_TRUE(h->OpenScene("Menu"));
  h->Step(1);
  pm()->Show(POP_UP::Setting);
  h->Step(1);
  ASSERT_TRUE(h->PressButton(kSetting + "BugReport"));
  ASSERT_FALSE(h->backend().links.empty());
  const std::string mail = h->backend().links.back();
  EXPECT_EQ(mail.rfind("mailto:" + GameInfo().strEmailReport + "?subject=", 0), 0u) << mail;
  // Nothing an opener refuses or splits: no control character, no space, no raw bracket.
  for (char c : mail) EXPECT_FALSE(static_cast<unsigned char>(c) <= 0x20 || c == '[' || c == ']') << mail;
  EXPECT_NE(mail.find("%0A"), std::string::npos) << "the body's line break, encoded";
  EXPECT_NE(mail.find("%5BKeltrovia%20-v"), std::string::npos) << mail;

  ASSERT_TRUE(h->PressButton(kSetting + "RateUs"));
  EXPECT_EQ(h->backend().links.back(), "https://keltrovia.example.org/") << "not a phone store on the desktop";
  EXPECT_EQ(StorePageLink(), "https://keltrovia.example.org/");
}

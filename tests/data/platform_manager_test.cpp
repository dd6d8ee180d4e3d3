// Platform information and screen fit.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/the_data_manager.h"
#include "platform/camera.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "services/the_platform_manager.h"

namespace {
namespace fs = std::filesystem;

// A copy of the built assets with level templates 1..n (and optional extra numbers) only.
struct LevelAssets {
  std::string root;
  LevelAssets(const std::string& dir, std::vector<int> levels) : root(dir + "/assets") {
    fs::copy(KEL_TEST_ASSETS, root, fs::copy_options::recursive);
    // Only the level folder is replaced, so everything else the manager loads is still found in
    // the copy.
    fs::remove_all(root + "/Levels");
    fs::create_directories(root + "/Levels");
    for (int i : levels)
      eng::Files::WriteAllTextAtomic(root + "/Levels/LEVEL_" + std::to_string(i) + ".json",
                                     "{\"name\": \"LEVEL_" + std::to_string(i) + "\"}");
  }
};

// Counts levels as the manager does in its first frame, with just the given template numbers
// present. The harness comes first because the copy is placed in its data folder.
int CountLevels(std::vector<int> levels) {
  eng::Harness h;
  LevelAssets a(h.dataDir(), levels);
  eng::Resources::SetRoot(a.root);
  // Without this, templates cached from the previous root could be counted although the copy lacks
  // them.
  eng::Resources::ClearCache();
  eng::GameObject* go = h.engine().CreateObject("ThePlatformManager");
  auto* pm = go->AddComponent<ThePlatformManager>();
  h.Step(1);
  int n = pm->TOTAL_LEVEL_IN_GAME;
  // The root is shared by the whole process, so it goes back to the real assets, again with an
  // empty cache, before another test runs.
  eng::Resources::SetRoot(KEL_TEST_ASSETS);
  eng::Resources::ClearCache();
  return n;
}

// The count starts at 1 and stops at the first missing number: {2, 3} gives 0 because 1 is absent,
// and {1, 2, 3, 5} gives 3 because 4 is.
TEST(PlatformManager, CountsTheUnbrokenRunOfLevelTemplates) {
  std::vector<int> thirty;
  for (int i = 1; i <= 30; ++i) thirty.push_back(i);
  EXPECT_EQ(CountLevels(thirty), 30);
  EXPECT_EQ(CountLevels({}), 0);
  EXPECT_EQ(CountLevels({2, 3}), 0);
  EXPECT_EQ(CountLevels({1, 2, 3, 5}), 3);
}

TEST(PlatformManager, TakesTheAndroidRecordAndAppliesTheBuildModeAfterAFifthOfASecond) {
  eng::HarnessOptions o;
  o.assetsRoot = KEL_TEST_ASSETS;
  eng::Harness h(o);
  // The record is static, so a test mode left on by another test would make the first check below
  // fail.
  TheDataManager::THE_PLAYER_DATA = ThePlayerData();
  eng::GameObject* go = h.engine().CreateObject("ThePlatformManager");
  auto* pm = go->AddComponent<ThePlatformManager>();
  // Chosen after the component was added. It still counts, because the mode is read only when the
  // delay has passed.
  pm->CHOOSING_MODE = ThePlatformManager::MODE::Testting;
  ASSERT_NE(pm->GAME_INFO(), nullptr);
  EXPECT_EQ(pm->GAME_INFO()->ePlatform, PLATFORM::android);
  EXPECT_EQ(ThePlatformManager::Instance.get(), pm);
  // 0.1 seconds is short of the 0.2 second delay; the further 0.15 brings the total to 0.25, which
  // is past it.
  h.StepSeconds(0.1);
  EXPECT_FALSE(TheDataManager::THE_PLAYER_DATA.TESTING_MODE);
  h.StepSeconds(0.15);
  EXPECT_TRUE(TheDataManager::THE_PLAYER_DATA.TESTING_MODE);
  pm->CHOOSING_MODE = ThePlatformManager::MODE::Release;
  // A direct call applies the mode at once, with no frame in between.
  pm->Init();
  EXPECT_FALSE(TheDataManager::THE_PLAYER_DATA.TESTING_MODE);
}

// The manager does not keep itself across scene changes: on an object of its own it ends with
// its scene, and Boot places it where it lives as long as the record it serves.
TEST(PlatformManager, LivesAsLongAsTheObjectItIsPlacedOn) {
  eng::Harness h({.assetsRoot = KEL_TEST_ASSETS});
  auto* alone = h.engine().CreateObject("ThePlatformManager")->AddComponent<ThePlatformManager>();
  h.Step(1);
  ASSERT_EQ(ThePlatformManager::Instance.get(), alone);
  EXPECT_FALSE(alone->gameObject()->dontDestroyOnLoad) << "the manager marked its own object to survive";
  eng::SceneManager::LoadScene("EndGame");
  h.Step(1);
  // The object behind the earlier pointer has ended with its scene, so only the instance may be
  // read here.
  EXPECT_EQ(ThePlatformManager::Instance.get(), nullptr) << "a manager on an object of the scene outlived it";
}

TEST(PlatformManager, BootsManagerServesEveryScene) {
  eng::Harness h({.assetsRoot = KEL_TEST_ASSETS});
  ASSERT_TRUE(h.OpenScene("Boot"));
  // A Ref and not a plain pointer, because it turns false once the manager is destroyed. That is
  // what the loop tests after each scene.
  eng::Ref<ThePlatformManager> pm(ThePlatformManager::Instance.get());
  ASSERT_TRUE(pm);
  // Compared with a fresh count and not with a fixed number, so the test holds when levels are
  // added.
  EXPECT_EQ(pm->TOTAL_LEVEL_IN_GAME, ThePlatformManager::CountLevelTemplates());
  for (const char* scene : {"Menu", "LevelSelection", "Gameplay", "Upgrade", "Encyclopedia", "EndGame", "Menu"}) {
    eng::SceneManager::LoadScene(scene);
    // The requested scene becomes active during the frames that follow, not inside the load call.
    h.Step(2);
    ASSERT_EQ(eng::SceneManager::ActiveSceneName(), scene);
    EXPECT_TRUE(pm) << "the manager ended with the scene before " << scene;
    EXPECT_EQ(ThePlatformManager::Instance.get(), pm.get()) << scene;
  }
  ASSERT_TRUE(pm);
  EXPECT_EQ(pm->TOTAL_LEVEL_IN_GAME, ThePlatformManager::CountLevelTemplates()) << "the count is kept for the run";
  EXPECT_NE(pm->GAME_INFO(), nullptr);
}

TEST(ScreenFit, LetterboxesToSixteenByNine) {
  struct Case { int w, h; float height, y; };
  // At 1440 wide, 16:9 needs a height of 1440 * 9 / 16 = 810, which is 0.75 of 1080. The remaining
  // quarter is split into two bars, so the picture starts at 0.125. 1920x1080 already has the
  // shape and fills the screen.
  for (Case c : {Case{1440, 1080, 0.75f, 0.125f}, Case{1920, 1080, 1.0f, 0.0f}}) {
    eng::HarnessOptions o;
    o.screenWidth = c.w;
    o.screenHeight = c.h;
    eng::Harness h(o);
    eng::GameObject* go = h.engine().CreateObject("Margin Camera");
    auto* cam = go->AddComponent<eng::Camera>();
    go->AddComponent<FixScreenOfCamera>();
    h.Step(1);
    EXPECT_FLOAT_EQ(cam->rect.h, c.height) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(cam->rect.y, c.y);
    EXPECT_FLOAT_EQ(cam->rect.w, 1.0f);
  }
}

TEST(ScreenFit, KeepsTheDesignedWidthAndScalesTexts) {
  eng::HarnessOptions o;
  o.screenWidth = 1080;
  o.screenHeight = 1080;
  eng::Harness h(o);
  eng::GameObject* camObj = h.engine().CreateObject("Main Camera");
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->orthographicSize = 5.4f;
  camObj->AddComponent<FixScreen>();
  // Half the designed width is 5.4 * 16 / 9 = 9.6. On a square screen half the height equals half
  // the width, so the size becomes 9.6. The change is there as soon as the component is added,
  // without a frame.
  EXPECT_NEAR(cam->orthographicSize, 5.4f * 16.0f / 9.0f, 1e-4);  // a square screen shows more height

  eng::GameObject* label = h.engine().CreateObject("Label");
  auto* text = label->AddComponent<eng::Text>();
  eng::GameObject* holder = h.engine().CreateObject("Sizes");
  // Kept inactive while the component is added and its list filled, so that the text is already
  // listed when the component first becomes active.
  holder->SetActive(false);
  auto* sizes = holder->AddComponent<TheTextSizeManager>();
  sizes->LIST_TEXT.push_back({eng::Ref<eng::Text>(text), 20});
  holder->SetActive(true);
  h.Step(1);
  EXPECT_EQ(text->fontSize, 54);
}

TEST(ScreenFit, OpenLinkHandsItsLinkToTheOpener) {
  eng::HarnessOptions o;
  o.assetsRoot = KEL_TEST_ASSETS;
  eng::Harness h(o);
  h.engine().CreateObject("ThePlatformManager")->AddComponent<ThePlatformManager>();
  auto* link = h.engine().CreateObject("Rate")->AddComponent<OpenLink>();
  link->openLink();
  ASSERT_EQ(h.backend().links.size(), 1u);
  // The store page of the platform the game runs on (the project's own page on a desktop).
  EXPECT_EQ(h.backend().links[0], ThePlatformManager::Instance->RunningPlatformInfo()->strLinkLike);
}

}  // namespace

// The end of a battle on the real scenes: the victory popup's star and gem rules, what it records
// and saves, its real-time star animation, the rating prompt after every fourth level, and the
// scenes its buttons and the defeat popup's buttons ask for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/hud/gameover.h"
#include "battle/the_level.h"
#include "battle/hud/victory.h"
#include "core/scene_requests.h"
#include "support/scene_recorder.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "core/the_game_status_manager.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/the_ads_manager.h"
#include "services/the_platform_manager.h"
#include "services/the_popup_manager.h"

namespace {

using Status = TheGameStatusManager::GAME_STATUS;
const std::string kCanvas = "ThePopupManager/PopupCanvas/";

// Counts the battle-won and battle-lost events with their stars.
struct Outcomes {
  // The stars are kept in lists rather than counters, so comparing with {2} checks at once that
  // the event came exactly once and that it carried two stars.
  std::vector<int> won, lost;
  void Won(int s) { won.push_back(s); }
  void Lost(int s) { lost.push_back(s); }
};

struct EndOfBattle : ::testing::Test {
  std::unique_ptr<eng::Harness> h;
  SceneRecorder scenes;
  Outcomes outcomes;

  void SetUp() override {
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
    eng::Time::SetTimeScale(1);
    // The fixed seed makes the random draws the same in each run.
    h = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 21, .assetsRoot = KEL_TEST_ASSETS});
    ASSERT_TRUE(h->OpenScene("Boot"));
    h->StepSeconds(0.3);  // the record is loaded, the build mode set, the advertisements ready
    ASSERT_NE(pm(), nullptr);
    // The recorder takes over after the start has settled, so its list begins with what the test
    // itself causes.
    scenes.TakeOver();
    TheEventManager::OnGameWinning.Subscribe(&outcomes, &Outcomes::Won);
    TheEventManager::OnGameDefeat.Subscribe(&outcomes, &Outcomes::Lost);
  }
  void TearDown() override {
    // The events are static and outlive the fixture. Without this they would keep a pointer to an
    // Outcomes object that is about to be destroyed.
    TheEventManager::OnGameWinning.Unsubscribe(&outcomes, &Outcomes::Won);
    TheEventManager::OnGameDefeat.Unsubscribe(&outcomes, &Outcomes::Lost);
    h.reset();
    // The overlay, the time scale and the log level are global settings. They are put back here
    // rather than in the tests, because a failed assertion leaves a test early, possibly with the
    // time still frozen.
    eng::Resources::SetOverlay("");
    eng::Time::SetTimeScale(1);
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Message);
  }

  ThePopupManager* pm() { return ThePopupManager::Instance.get(); }
  ThePlayerData& rec() { return TheDataManager::THE_PLAYER_DATA; }
  // The cast is unchecked and relies on the popup registered under this kind being a Victory. The
  // one for Gameover relies on the same match.
  Victory* victory() { return static_cast<Victory*>(pm()->Get(POP_UP::Victory)); }
  Gameover* gameover() { return static_cast<Gameover*>(pm()->Get(POP_UP::Gameover)); }
  TheLevel& level() { return *TheLevel::Instance.get(); }
  int TotalLevels() { return ThePlatformManager::Instance->TOTAL_LEVEL_IN_GAME; }

  // The battle of a level on the small test level (five hearts, three waves of goblins).
  void Battle(int levelIndex, DIFFICUFT mode) {
    // The fixture folder is laid over the real assets before the scene loads, and it stays in
    // place until TearDown clears it.
    eng::Resources::SetOverlay(KEL_TEST_FIXTURES "/battle");
    // The level and the mode reach the battle through the record, so they are written before the
    // scene opens.
    rec().iCurrentLevel = levelIndex;
    rec().GAME_DIFFICUFT = mode;
    ASSERT_TRUE(h->OpenScene("Gameplay"));
    h->Step(2);
    ASSERT_NE(TheLevel::Instance.get(), nullptr);
    ASSERT_TRUE(TheGameStatusManager::CurrentStatus(Status::Playing));
  }
  // Ends the battle with these hearts left of ten, as the level does, and waits for the popup
  // the status holder shows two seconds later.
  void End(int heartsLeft) {
    // The start value is overwritten as well, so that the hearts read as tenths: End(8) is 8 of 10
    // and gives two stars.
    level().iOriginalHeart = 10;
    level().iCurrentHeart = heartsLeft;
    // The hearts must be in place before this line, because the status change starts the ending
    // that counts them. No hearts left means a defeat, one or more a victory.
    TheGameStatusManager::SetGameStatus(heartsLeft > 0 ? Status::Victory : Status::Gameover);
    h->StepSeconds(TheGameStatusManager::kEndPopupDelay + 0.05);
  }
  // Gives the sounds since the last call and clears them, with the folder cut off, so
  // "a/b/ui_coin" becomes "ui_coin". A name without a slash stays whole, since npos + 1 wraps to
  // 0.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& c : h->audio().OneShots()) out.push_back(c.substr(c.find_last_of('/') + 1));
    h->audio().Clear();
    return out;
  }
  std::string GemText() { return victory()->txtGemGift->text; }
};

TEST(StarRule, HeartsLeftOverHeartsAtTheStartGiveOneToThreeStars) {
  struct Case { int left, start, stars; };
  // The rows sit on both sides of the borders: 9 of 10 still gives three stars and 8 gives two, 5
  // gives two and 4 gives one. Five of five gives three where five of ten gives two, so the share
  // counts and not the number of hearts.
  const Case cases[] = {{10, 10, 3}, {9, 10, 3}, {8, 10, 2}, {5, 10, 2}, {4, 10, 1}, {1, 10, 1}, {5, 5, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(Victory::StarsFor(c.left, c.start), c.stars) << c.left << " of " << c.start;
}

TEST(GemRule, TheModeScalesTheGiftInSinglePrecisionAndTruncates) {
  struct Case { int gems; DIFFICUFT mode; int scaled; };
  // The results fit a factor of 1.3 for Hard and 1.5 for Nightmate: 45 * 1.5 is 67.5 and becomes
  // 67, 79 * 1.3 is 102.7 and becomes 102. Fifty in Hard lands on 65 itself, where a product a
  // hair lower would truncate to 64.
  const Case cases[] = {{45, DIFFICUFT::Nightmate, 67}, {31, DIFFICUFT::Hard, 40}, {50, DIFFICUFT::Hard, 65},
                        {79, DIFFICUFT::Hard, 102},     {79, DIFFICUFT::Nightmate, 118}, {79, DIFFICUFT::Normal, 79}};
  for (const Case& c : cases)
    EXPECT_EQ(Victory::ScaleByMode(c.gems, c.mode), c.scaled) << c.gems << " in " << eng::EnumName(c.mode);
}

TEST_F(EndOfBattle, TheGemGiftDrawsFromTheStarsRangeScaledByMode) {
  struct Case { int stars; DIFFICUFT mode; int lo, hi; };
  // Both bounds are inclusive. The Hard and Nightmate rows are the Normal range of 50 to 79 with
  // both ends scaled, so 79 becomes 102 and 118. No stars give no gems.
  const Case cases[] = {
      {3, DIFFICUFT::Normal, 50, 79}, {3, DIFFICUFT::Hard, 65, 102}, {3, DIFFICUFT::Nightmate, 75, 118},
      {2, DIFFICUFT::Normal, 40, 49}, {1, DIFFICUFT::Normal, 30, 39}, {0, DIFFICUFT::Normal, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stars) + " stars in " + eng::EnumName(c.mode));
    // Seeding again for each row keeps its draws independent of the rows before it.
    eng::Random::InitState(99);
    rec().GAME_DIFFICUFT = c.mode;
    int lo = 1 << 30, hi = -1;
    // The widest range here holds 30 values before scaling, so 2000 draws practically must hit
    // both ends. That allows the exact comparison of the lowest and highest draw below.
    for (int i = 0; i < 2000; ++i) {
      int g = victory()->GetGiftGem(c.stars);
      lo = std::min(lo, g);
      hi = std::max(hi, g);
    }
    EXPECT_EQ(lo, c.lo);
    EXPECT_EQ(hi, c.hi);
  }
}

TEST_F(EndOfBattle, AVictoryRecordsItsStarsAndGemsAndSavesThem) {
  Battle(0, DIFFICUFT::Normal);
  // Read after the battle has opened and before it ends, so the difference is the gift alone.
  const int gems = rec().GEM();
  End(8);  // 8 of 10: two stars
  ASSERT_TRUE(victory()->IS_SHOWING());
  EXPECT_EQ(victory()->iStar, 2);
  EXPECT_GE(victory()->iGemVitory, 40);
  EXPECT_LT(victory()->iGemVitory, 50);
  EXPECT_EQ(rec().GetStar(0, DIFFICUFT::Normal), 2);
  EXPECT_EQ(rec().GetStar(0, DIFFICUFT::Hard), 0) << "the mode lists grow with the Normal one";
  EXPECT_EQ(rec().GEM(), gems + victory()->iGemVitory);
  EXPECT_EQ(outcomes.won, std::vector<int>{2});
  EXPECT_TRUE(outcomes.lost.empty());
  // The record is read back from storage, since the one in memory would look right even if nothing
  // had been saved.
  std::optional<ThePlayerData> saved = TheDataManager::Instance->DeserialzerPlayerData();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->GetStar(0, DIFFICUFT::Normal), 2);
  EXPECT_EQ(saved->GEM(), rec().GEM());
}

TEST_F(EndOfBattle, ATestBuildVictoryRecordsNothingButAnimatesAndRaisesTheWonEvent) {
  Battle(0, DIFFICUFT::Normal);
  // The flag is set between the start of the battle and its end, so the ending is what has to
  // respect it.
  rec().TESTING_MODE = true;
  const int gems = rec().GEM();
  End(10);
  ASSERT_TRUE(victory()->IS_SHOWING());
  EXPECT_EQ(victory()->iStar, 3);
  EXPECT_TRUE(rec().LIST_STAR_NORMAL.empty());
  EXPECT_EQ(rec().GEM(), gems);
  EXPECT_EQ(outcomes.won, std::vector<int>{3});
  // Three stars at half a second each, the pause of 0.8 seconds before the gem text, and a small
  // margin.
  h->StepSeconds(Victory::kStarAnimationDelay + 3 * 0.5 + 0.8 + 0.1);
  EXPECT_EQ(GemText(), "+" + std::to_string(victory()->iGemVitory));
  for (auto& star : victory()->LIST_STAR) EXPECT_EQ(star->sprite, victory()->sprCurrentStar);
  // Without this the comparison above would also pass if the stars and the popup's own picture
  // were all empty.
  EXPECT_FALSE(victory()->sprCurrentStar.empty());
  EXPECT_EQ(TheDataManager::Instance->DeserialzerPlayerData()->GEM(), gems) << "nothing was saved either";
  // TearDown leaves the record alone and the record is static, so the flag is taken back by hand.
  rec().TESTING_MODE = false;
}

TEST_F(EndOfBattle, TheStarAnimationRunsInRealTimeWithTheGameFrozen) {
  struct Case { DIFFICUFT mode; int hearts; int stars; const char* sprite; };
  const Case cases[] = {
      {DIFFICUFT::Normal, 10, 3, "UI/star_yellow"},
      {DIFFICUFT::Hard, 6, 2, "UI/star_blue"},
      {DIFFICUFT::Nightmate, 3, 1, "UI/star_white"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::EnumName(c.mode));
    Battle(0, c.mode);
    End(c.hearts);
    ASSERT_TRUE(victory()->IS_SHOWING());
    ASSERT_EQ(victory()->iStar, c.stars);
    // Time is frozen only once the popup is up, so whatever changes from here on must run on real
    // time.
    eng::Time::SetTimeScale(0);
    // This also empties the list, so that the exact comparison further down starts with the first
    // star's sound.
    std::vector<std::string> opening = Sounds();
    EXPECT_NE(std::find(opening.begin(), opening.end(), "attack_magic"), opening.end());
    EXPECT_EQ(GemText(), "...");
    // A star counts as filled when it has both the mode's picture and full colour. One that has
    // just one of the two is not counted.
    auto filled = [&] {
      int n = 0;
      for (auto& s : victory()->LIST_STAR) n += s->sprite == c.sprite && s->color == eng::Color{1, 1, 1, 1};
      return n;
    };
    for (auto& s : victory()->LIST_STAR) {
      EXPECT_EQ(s->sprite, "UI/star_empty");
      EXPECT_EQ(s->color, (eng::Color{0.3f, 0.3f, 0.3f, 0.3f}));
    }
    h->StepSeconds(Victory::kStarAnimationDelay + 0.05);
    EXPECT_EQ(filled(), 1);
    // One more star fills each half second, so three stars need another 1.0 second. With a single
    // star this steps no time.
    h->StepSeconds(0.5 * (c.stars - 1));
    EXPECT_EQ(filled(), c.stars);
    EXPECT_EQ(GemText(), "...");
    // With the margin of 0.05 from the first step, this stops 1.25 seconds after the last star
    // filled. The gem text is due at 1.3, and the next step of 0.15 goes past it.
    h->StepSeconds(0.5 + 0.7);  // the last star's half second, most of the pause after it
    EXPECT_EQ(GemText(), "...");
    h->StepSeconds(0.15);
    EXPECT_EQ(GemText(), "+" + std::to_string(victory()->iGemVitory));
    std::vector<std::string> expected = {"ui_star_1", "ui_star_2", "ui_star_3"};
    // The list is cut to the stars won before the closing sounds are added: two stars give
    // ui_star_1, ui_star_2, ui_coin, ui_winning.
    expected.resize(static_cast<size_t>(c.stars));
    expected.insert(expected.end(), {"ui_coin", "ui_winning"});
    EXPECT_EQ(Sounds(), expected);
    // Positions past the stars stay dim and empty; the stars fall over the popup.
    for (size_t i = static_cast<size_t>(c.stars); i < victory()->LIST_STAR.size(); ++i)
      EXPECT_EQ(victory()->LIST_STAR[i]->sprite, "UI/star_empty");
    EXPECT_NE(victory()->transform().Find("StarFall"), nullptr);
    // The popup must not have set the time running again by itself.
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    pm()->HideAllPopup();
    h->Step(1);
    EXPECT_EQ(victory()->transform().Find("StarFall"), nullptr) << "the fall ends with the popup";
    // The next round plays a new battle, which needs the time to run.
    eng::Time::SetTimeScale(1);
  }
}

TEST_F(EndOfBattle, TheRatingPromptFollowsTheFifthLevelOnlyAmongTheFirstFive) {
  for (int index = 0; index <= 4; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    rec().iCurrentLevel = index;
    // The popup is shown directly, without a battle, since the prompt depends here on the level
    // index alone.
    pm()->Show(POP_UP::Victory);
    // The two steps stop 0.1 seconds before and 0.1 seconds after the delay, so a prompt that
    // comes too early fails as well as one that is missing.
    h->StepSeconds(Victory::kRatePopupDelay - 0.1);
    EXPECT_FALSE(pm()->Get(POP_UP::Rate)->IS_SHOWING());
    h->StepSeconds(0.2);
    EXPECT_EQ(pm()->Get(POP_UP::Rate)->IS_SHOWING(), index == 4);
    pm()->HideAllPopup();
  }
}

TEST_F(EndOfBattle, TheButtonsAskForTheirScenesAfterAFullScreenAdvertisement) {
  ASSERT_GE(TotalLevels(), 2);
  struct Case { POP_UP popup; int levelIndex; const char* button; SCENE scene; };
  const Case cases[] = {
      {POP_UP::Victory, TotalLevels() - 1, "Continue", SCENE::EndGame},
      {POP_UP::Victory, TotalLevels() - 2, "Continue", SCENE::LevelSelection},
      {POP_UP::Victory, 0, "Continue", SCENE::LevelSelection},
      {POP_UP::Victory, 0, "Replay", SCENE::Gameplay},
      {POP_UP::Gameover, 0, "Replay", SCENE::Gameplay},
      {POP_UP::Gameover, 0, "Next", SCENE::LevelSelection},
  };
  TheAdsManager::Instance->fCardIntervalSeconds = 0;  // a card at every ending, here
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(eng::EnumName(c.popup)) + " " + c.button + " on level index " +
                 std::to_string(c.levelIndex));
    scenes.loads.clear();
    rec().iCurrentLevel = c.levelIndex;
    pm()->Show(c.popup);
    h->Step(1);
    ASSERT_TRUE(h->PressButton(kCanvas + eng::EnumName(c.popup) + "/Panel/" + c.button));
    ASSERT_EQ(scenes.loads.size(), 1u);
    EXPECT_EQ(scenes.loads[0].first, c.scene);
    EXPECT_FALSE(scenes.loads[0].second) << "not a back move";
    h->Step(1);
    ASSERT_TRUE(TheAdsManager::Instance->AnyShowing()) << "a full-screen advertisement first";
    ASSERT_TRUE(h->PressButton("HouseCard/Card/Close"));
    pm()->HideAllPopup();
    h->Step(1);
  }
}

TEST_F(EndOfBattle, ADefeatChangesNeitherStarsNorGems) {
  // Some stars and additional gems are stored first, so that a defeat that wiped or overwrote them
  // would show.
  rec().SetStar(0, 2, DIFFICUFT::Normal);
  rec().GEM(rec().GEM() + 7);
  // A copy, not a reference, or the comparison at the end would set the list against itself.
  const auto stars = rec().LIST_STAR_NORMAL;
  const int gems = rec().GEM();
  Battle(0, DIFFICUFT::Normal);
  End(0);
  ASSERT_TRUE(gameover()->IS_SHOWING());
  EXPECT_FALSE(victory()->IS_SHOWING());
  EXPECT_EQ(outcomes.lost, std::vector<int>{0});
  EXPECT_TRUE(outcomes.won.empty());
  // Leaves time for a delayed reward or animation to do its work before the record is compared.
  h->StepSeconds(4);
  EXPECT_EQ(rec().LIST_STAR_NORMAL, stars);
  // The Hard list may have been filled up with zeros when the Normal one grew, so its values are
  // checked and not its length.
  EXPECT_TRUE(std::all_of(rec().LIST_STAR_HARD.begin(), rec().LIST_STAR_HARD.end(), [](int s) { return s == 0; }));
  EXPECT_EQ(rec().GEM(), gems);
  ASSERT_TRUE(h->PressButton(kCanvas + "Gameover/Panel/Replay"));
  ASSERT_FALSE(scenes.loads.empty());
  EXPECT_EQ(scenes.loads.back().first, SCENE::Gameplay);
  // Read again after the press, so that Replay is shown to cost or give nothing either.
  EXPECT_EQ(rec().GEM(), gems);
}

}  // namespace

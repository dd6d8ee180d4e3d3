// The advertising controller on the real Boot scene, over the house advertisement network: the
// gift packs are taken in order, the free-gem video pays when its note closes, a clip pays only
// when its countdown runs out, a skipped or failed fallback video pays nothing, the once-a-run
// full-screen advertisement, and the network's screens drawn over everything.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/the_data_manager.h"
#include "platform/headless/harness.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/note.h"
#include "services/rewarded_video.h"
#include "services/the_ads_manager.h"
#include "services/the_free_gem.h"
#include "services/the_popup_manager.h"

namespace {

using Gift = TheAdsManager::REWARED_VIDEO;
const std::string kCanvas = "ThePopupManager/PopupCanvas/";
const std::string kGifts = kCanvas + "RewardedVideo/Panel/";

struct Ads : ::testing::Test {
  std::unique_ptr<eng::Harness> h;

  // Opens Boot with these stored settings (as a player or a test chooses them) and lets the
  // networks start.
  void Boot(const std::map<std::string, std::string>& settings = {}) {
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
    eng::Time::SetTimeScale(1);
    h = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 5, .assetsRoot = KEL_TEST_ASSETS});
    for (auto& [k, v] : settings) eng::Settings::SetString(k, v);
    ASSERT_TRUE(h->OpenScene("Boot"));
    h->StepSeconds(TheAdsManager::kInitDelay + 0.1);
    ASSERT_NE(ads(), nullptr);
    ASSERT_TRUE(ads()->bIsInit);
    // The cases below look at what a card does, not how often: every request may show one.
    if (!settings.contains(TheAdsManager::kCardIntervalKey)) ads()->fCardIntervalSeconds = 0;
  }
  void TearDown() override {
    h.reset();
    eng::Time::SetTimeScale(1);
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Message);
  }

  TheAdsManager* ads() { return TheAdsManager::Instance.get(); }
  ThePopupManager* pm() { return ThePopupManager::Instance.get(); }
  ThePlayerData& rec() { return TheDataManager::THE_PLAYER_DATA; }
  PopUp* gifts() { return pm()->Get(POP_UP::RewardedVideo); }
  bool NoteShows(Note::NOTE kind) {
    PopUp* n = pm()->Get(POP_UP::Note);
    return n && n->IS_SHOWING() && Note::eNote == kind;
  }
  void OpenGifts() {
    pm()->Show(POP_UP::RewardedVideo);
    h->Step(1);  // its buttons are bound on its first frame
  }
  eng::Color Tint(int pack) {
    auto* img = h->Find(kGifts + "Pack" + std::to_string(pack) + "/Watch")->GetComponent<eng::Image>();
    return img->color;
  }
  bool PressPack(int pack) { return h->PressButton(kGifts + "Pack" + std::to_string(pack) + "/Watch"); }
  // The clip on display, on either network.
  eng::HouseAdScreen* Clip() {
    eng::GameObject* go = h->Find("HouseClip");
    return go ? go->GetComponent<eng::HouseAdScreen>() : nullptr;
  }
  // Lets a shown clip run out, closes it, and waits out the controller's second before paying.
  void WatchToTheEnd() {
    ASSERT_NE(Clip(), nullptr);
    h->StepSeconds(eng::HouseAdNetwork::kClipSeconds + 0.1);
    ASSERT_TRUE(h->PressButton("HouseClip/Card/Close"));
    h->StepSeconds(1.1);
    EXPECT_EQ(Clip(), nullptr);
  }
  struct Stock {
    int guardian, freeze, fire, mine, poison;
    bool operator==(const Stock&) const = default;
  };
  Stock Stocks() {
    return {rec().GetNumberOfSkill(POWER_UP::guardian), rec().GetNumberOfSkill(POWER_UP::freeze),
            rec().GetNumberOfSkill(POWER_UP::fire_of_lord), rec().GetNumberOfSkill(POWER_UP::mine_on_road),
            rec().GetNumberOfSkill(POWER_UP::poison)};
  }
};

TEST_F(Ads, GiftPacksAreTakenStrictlyInOrderAndEachPaysItsPowerUps) {
  Boot();
  EXPECT_EQ(ads()->CURRENT_GIFT, Gift::GetGift_Pack1);
  OpenGifts();
  EXPECT_EQ(Tint(1), RewardedVideo::kOffered);
  EXPECT_EQ(Tint(2), RewardedVideo::kGrey);
  EXPECT_EQ(Tint(3), RewardedVideo::kGrey);
  // Packs 2 and 3 are not on offer yet: their buttons start no video.
  ASSERT_TRUE(PressPack(2));
  ASSERT_TRUE(PressPack(3));
  h->Step(1);
  EXPECT_EQ(Clip(), nullptr);

  struct Case { int pack; Stock added; Gift next; };
  const Case cases[] = {
      {1, {0, 1, 1, 0, 0}, Gift::GetGift_Pack2},
      {2, {1, 1, 1, 0, 0}, Gift::GetGift_Pack3},
      {3, {1, 1, 1, 0, 1}, Gift::Null},  // nothing to mine_on_road
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pack " + std::to_string(c.pack));
    if (!gifts()->IS_SHOWING()) OpenGifts();
    for (int other = 1; other <= 3; ++other)
      EXPECT_EQ(Tint(other), other == c.pack ? RewardedVideo::kOffered : RewardedVideo::kGrey) << other;
    const Stock before = Stocks();
    ASSERT_TRUE(PressPack(c.pack));
    h->Step(1);
    WatchToTheEnd();
    const Stock after = Stocks();
    EXPECT_EQ(after, (Stock{before.guardian + c.added.guardian, before.freeze + c.added.freeze,
                            before.fire + c.added.fire, before.mine + c.added.mine, before.poison + c.added.poison}));
    EXPECT_EQ(ads()->CURRENT_GIFT, c.next);
    EXPECT_EQ(ads()->eRewaredVideo, Gift::Null);
    // The charges were saved with the record.
    std::optional<ThePlayerData> saved = TheDataManager::Instance->DeserialzerPlayerData();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->GetNumberOfSkill(POWER_UP::freeze), after.freeze);
    // The congratulation note; its OK closes the gift popup too.
    ASSERT_TRUE(NoteShows(Note::NOTE::RewardedVideo));
    h->Step(1);
    ASSERT_TRUE(h->PressButton(kCanvas + "Note/Panel/OK"));
    EXPECT_FALSE(pm()->Get(POP_UP::Note)->IS_SHOWING());
    EXPECT_FALSE(gifts()->IS_SHOWING());
  }
  // After pack 3 nothing more is offered in this run.
  OpenGifts();
  for (int pack = 1; pack <= 3; ++pack) {
    EXPECT_EQ(Tint(pack), RewardedVideo::kGrey);
    ASSERT_TRUE(PressPack(pack));
  }
  h->Step(1);
  EXPECT_EQ(Clip(), nullptr);
}

TEST_F(Ads, FreeGemVideoPaysOnceWhenItsNoteCloses) {
  Boot();
  OpenGifts();
  const std::string freeGem = kGifts + "FreeGem";
  ASSERT_TRUE(h->Find(freeGem)->activeSelf()) << "a video is ready";
  EXPECT_EQ(h->Find(freeGem + "/Value")->GetComponent<eng::Text>()->text, "+50");
  const int gems = rec().GEM();
  ASSERT_TRUE(h->PressButton(freeGem));
  h->Step(1);
  WatchToTheEnd();
  ASSERT_TRUE(NoteShows(Note::NOTE::GetFreeGem));
  EXPECT_EQ(h->Find(kCanvas + "Note/Panel/Content")->GetComponent<eng::Text>()->text, "Perfect! You get 50 GEMS!");
  EXPECT_EQ(rec().GEM(), gems) << "nothing is paid while the note is open";
  h->StepSeconds(2);
  EXPECT_EQ(rec().GEM(), gems);
  ASSERT_TRUE(h->PressButton(kCanvas + "Note/Panel/OK"));
  EXPECT_EQ(rec().GEM(), gems + 50);
  h->StepSeconds(2);
  pm()->HideAllPopup();
  EXPECT_EQ(rec().GEM(), gems + 50) << "paid once";
  EXPECT_EQ(TheDataManager::Instance->DeserialzerPlayerData()->GEM(), gems + 50) << "and saved";

  // The watch-ads note's OK starts the same video.
  pm()->Show(POP_UP::Note);
  Note::Instance->ShowPopupNote(Note::NOTE::WatchAdsToGetFreeGem);
  h->Step(1);
  ASSERT_TRUE(h->PressButton(kCanvas + "Note/Panel/OK"));
  h->Step(1);
  WatchToTheEnd();
  ASSERT_TRUE(NoteShows(Note::NOTE::GetFreeGem));
  pm()->Hide(POP_UP::Note);
  EXPECT_EQ(rec().GEM(), gems + 100);
}

TEST_F(Ads, ClosingTheClipBeforeItsCountdownEndsPaysNothing) {
  Boot();
  OpenGifts();
  const Stock before = Stocks();
  ASSERT_TRUE(PressPack(1));
  h->Step(1);
  ASSERT_NE(Clip(), nullptr);
  auto seconds = [&] { return h->Find("HouseClip/Card/Countdown/Seconds")->GetComponent<eng::Text>()->text; };
  EXPECT_EQ(seconds(), "5");
  // The countdown is real time: a frozen game does not stop it.
  eng::Time::SetTimeScale(0);
  h->StepSeconds(2.2);
  EXPECT_EQ(seconds(), "3");
  EXPECT_TRUE(h->Find("HouseClip/Card/Countdown")->activeSelf());
  EXPECT_FALSE(h->Find("HouseClip/Card/Rewarded")->activeSelf());
  ASSERT_TRUE(h->PressButton("HouseClip/Card/Close"));
  eng::Time::SetTimeScale(1);
  h->StepSeconds(eng::HouseAdNetwork::kClipSeconds + 1.5);
  EXPECT_EQ(Clip(), nullptr);
  EXPECT_EQ(Stocks(), before);
  EXPECT_EQ(ads()->CURRENT_GIFT, Gift::GetGift_Pack1);
  EXPECT_FALSE(NoteShows(Note::NOTE::RewardedVideo));
  // A new video was loaded when that one closed: the pack can be watched again, to its end.
  EXPECT_TRUE(ads()->isReadyRewardedVideoAd());
  ASSERT_TRUE(PressPack(1));
  h->Step(1);
  ASSERT_NE(Clip(), nullptr);
  h->StepSeconds(eng::HouseAdNetwork::kClipSeconds + 0.1);
  EXPECT_FALSE(h->Find("HouseClip/Card/Countdown")->activeSelf());
  EXPECT_TRUE(h->Find("HouseClip/Card/Rewarded")->activeSelf());
  ASSERT_TRUE(h->PressButton("HouseClip/Card/Close"));
  h->StepSeconds(1.1);
  EXPECT_EQ(Stocks().freeze, before.freeze + 1);
}

TEST_F(Ads, TheFallbackNetworkPaysOnlyAFinishedVideo) {
  // The first network has nothing loaded, so the rewarded video comes from the second.
  struct Case { const char* result; bool clipShown; bool paid; const char* logged; };
  const Case cases[] = {
      {"finished", true, true, nullptr},
      {"skipped", true, false, "Video was skipped - Do NOT reward the player"},
      {"failed", false, false, "Video failed to show"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Boot({{"ads_primary_ready", "no"}, {"ads_fallback_result", c.result}});
    EXPECT_FALSE(ads()->isReadyRewardedVideoAd());
    OpenGifts();
    const Stock before = Stocks();
    ASSERT_TRUE(PressPack(1));
    h->Step(1);
    EXPECT_EQ(Clip() != nullptr, c.clipShown);
    if (Clip()) WatchToTheEnd();
    h->StepSeconds(1.1);
    EXPECT_EQ(Stocks().freeze, before.freeze + (c.paid ? 1 : 0));
    EXPECT_EQ(ads()->CURRENT_GIFT, c.paid ? Gift::GetGift_Pack2 : Gift::GetGift_Pack1);
    EXPECT_EQ(NoteShows(Note::NOTE::RewardedVideo), c.paid);
    if (c.logged) {
      EXPECT_TRUE(h->LogContains(c.logged));
    }
    h.reset();
  }
}

TEST_F(Ads, WithNoVideoReadyTheFreeGemHidesAndEveryPackIsGrey) {
  Boot({{"ads_primary_ready", "no"}, {"ads_fallback_ready", "no"}});
  EXPECT_FALSE(ads()->isReadyRewardedVideoAd());
  OpenGifts();
  for (int pack = 1; pack <= 3; ++pack) EXPECT_EQ(Tint(pack), RewardedVideo::kGrey) << pack;
  EXPECT_FALSE(h->Find(kGifts + "FreeGem")->activeSelf());
  ASSERT_TRUE(PressPack(1));
  h->Step(1);
  EXPECT_EQ(Clip(), nullptr);
  EXPECT_EQ(ads()->CURRENT_GIFT, Gift::GetGift_Pack1);
}

TEST_F(Ads, TheOnceARunAdvertisementShowsAtMostOnce) {
  Boot();
  auto cardShown = [&] { return h->Find("HouseCard") != nullptr; };
  ads()->ShowFullAdsOneTimeInGame();
  h->Step(1);
  ASSERT_TRUE(cardShown());
  EXPECT_TRUE(ads()->bShowOneTime);
  ASSERT_TRUE(h->PressButton("HouseCard/Card/Close"));
  h->Step(1);
  EXPECT_FALSE(cardShown());
  ads()->ShowFullAdsOneTimeInGame();
  h->Step(1);
  EXPECT_FALSE(cardShown());
  EXPECT_FALSE(ads()->AnyShowing());
  // An ordinary full-screen request still shows one.
  ads()->ShowFullAds();
  h->Step(1);
  EXPECT_TRUE(cardShown());
}

TEST_F(Ads, TheCardDrawsOverThePopupsTakesTheirPressesAndOutlivesASceneChange) {
  Boot();
  pm()->Show(POP_UP::Note);
  Note::Instance->ShowPopupNote(Note::NOTE::TowerIsReady);
  h->Step(1);
  ads()->ShowFullAds();
  h->Step(1);
  eng::GameObject* card = h->Find("HouseCard");
  ASSERT_NE(card, nullptr);
  // A second request while it is up (the next scene's) is not stacked over it.
  ads()->ShowFullAds();
  ads()->ShowFullAds();
  h->Step(1);
  int cards = 0;
  for (auto& root : h->engine().roots()) cards += root->name == "HouseCard";
  EXPECT_EQ(cards, 1);
  EXPECT_GT(card->GetComponent<eng::Canvas>()->sortingOrder, ThePopupManager::kPopupLayerOrder);
  // A press on the note's OK lands on the card, not on the note below it.
  eng::GameObject* ok = h->Find(kCanvas + "Note/Panel/OK");
  auto* popupCanvas = eng::CanvasOf(ok);
  eng::Rect r = ok->GetComponent<eng::RectTransform>()->CanvasRect();
  h->TouchScreen(popupCanvas->CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2}));
  h->Step(1);
  EXPECT_TRUE(pm()->Get(POP_UP::Note)->IS_SHOWING());
  // The card stays up over the next scene until the player closes it.
  ASSERT_TRUE(h->OpenScene("Gallery"));
  h->Step(1);
  ASSERT_NE(h->Find("HouseCard"), nullptr);
  ASSERT_TRUE(h->PressButton("HouseCard/Card/Close"));
  h->Step(1);
  EXPECT_EQ(h->Find("HouseCard"), nullptr);
}

TEST_F(Ads, TheBannerIsLoadedHiddenAndShowsOnlyWhenAsked) {
  Boot();
  EXPECT_NE(ads()->m_BannerView, nullptr);
  EXPECT_FALSE(ads()->isShowingBannger);
  EXPECT_FALSE(ads()->Primary().BannerShowing());
  ads()->ShowBanner();
  h->Step(1);
  EXPECT_TRUE(ads()->isShowingBannger);
  EXPECT_TRUE(ads()->Primary().BannerShowing());
  ads()->HideBanner();
  EXPECT_FALSE(ads()->isShowingBannger);
  EXPECT_FALSE(ads()->Primary().BannerShowing());
}

}  // namespace

namespace {

TEST_F(Ads, ClosingTheSettingsLeavesTheBannerHidden) {
  Boot();
  ads()->ShowBanner();
  h->Step(1);
  ASSERT_TRUE(ads()->Primary().BannerShowing());
  pm()->Show(POP_UP::Setting);
  h->Step(1);
  ASSERT_TRUE(h->PressButton(kCanvas + "Setting/Panel/Close"));
  h->Step(1);
  EXPECT_FALSE(pm()->Get(POP_UP::Setting)->IS_SHOWING());
  EXPECT_FALSE(ads()->isShowingBannger);
  EXPECT_FALSE(ads()->Primary().BannerShowing());
}

TEST_F(Ads, TheMapShowsItsAdvertisementOnlyTheFirstTimeItOpensInARun) {
  Boot();
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    ASSERT_TRUE(h->OpenScene("LevelSelection"));
    h->Step(2);
    EXPECT_EQ(h->Find("HouseCard") != nullptr, visit == 1);
    if (h->Find("HouseCard")) {
      ASSERT_TRUE(h->PressButton("HouseCard/Card/Close"));
      h->Step(1);
    }
  }
  EXPECT_TRUE(ads()->bShowOneTime);
}

TEST_F(Ads, TheFullScreenCardIsReadyAtMostOnceInThreeMinutesOfPlayAndTheClipStaysThePlayersChoice) {
  Boot({{TheAdsManager::kCardIntervalKey, "180"}});
  auto cardShown = [&] { return h->Find("HouseCard") != nullptr; };
  auto closeCard = [&] {
    ASSERT_TRUE(h->PressButton("HouseCard/Card/Close"));
    h->Step(1);
  };
  // The first PLAY of a launch, a victory's Continue, a defeat's Replay, the quit popup: all
  // within the first minutes, none shows a card.
  ads()->ShowFullAdsOneTimeInGame();
  h->Step(1);
  EXPECT_FALSE(cardShown()) << "not at the launch";
  h->StepSeconds(170);
  ads()->ShowFullAds();
  h->Step(1);
  EXPECT_FALSE(cardShown()) << "170 s of play";
  // The rewarded clip is asked for by the player and shows whenever one is ready.
  OpenGifts();
  ASSERT_TRUE(PressPack(1));
  h->Step(1);
  EXPECT_NE(Clip(), nullptr);
  WatchToTheEnd();
  h->StepSeconds(10.5);
  ads()->ShowFullAds();
  h->Step(1);
  ASSERT_TRUE(cardShown()) << "three minutes of play";
  closeCard();
  ads()->ShowFullAds();
  h->Step(1);
  EXPECT_FALSE(cardShown()) << "just after a card";
  h->StepSeconds(181);
  ads()->ShowFullAds();
  h->Step(1);
  EXPECT_TRUE(cardShown()) << "three more minutes";
}

TEST_F(Ads, ABrokenCardIntervalSettingIsNamedAndTheThreeMinutesKept) {
  for (const char* bad : {"soon", "-5", "1e400", "12abc"}) {
    SCOPED_TRACE(bad);
    eng::Log::Clear();
    Boot({{TheAdsManager::kCardIntervalKey, bad}});
    EXPECT_EQ(ads()->fCardIntervalSeconds, 180);
    EXPECT_TRUE(eng::Log::Contains("ads_card_interval_seconds '" + std::string(bad) + "'"));
    h.reset();
    eng::Settings::DeleteAll();
  }
}

}  // namespace

#include "services/the_ads_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/config/info_game.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/templates.h"
#include "services/game_links.h"
#include "services/note.h"
#include "services/the_popup_manager.h"

void TheAdsManager::Reflect(eng::Fields& f) {
  f.Field("bTestAdsPrimary", bTestAdsPrimary);
  f.Field("objHouseCard", objHouseCard);
  f.Field("objHouseClip", objHouseClip);
  f.Field("objHouseBanner", objHouseBanner);
}

void TheAdsManager::Awake() {
  gameObject()->dontDestroyOnLoad = true;
  if (!Instance.ClaimOrDestroy(this)) return;
  // Whether each network is used is the player's (or the test's) setting.
  bShowPrimaryAds = primary_.Used();
  bShowFallbackAds = fallback_.Used();
  ReadCardInterval();
  lastCardAt_ = eng::Time::unscaledTimeExact();
}

void TheAdsManager::ReadCardInterval() {
  fCardIntervalSeconds = kDefaultCardIntervalSeconds;
  if (!eng::Settings::HasKey(kCardIntervalKey)) return;
  const std::string text = eng::Settings::GetString(kCardIntervalKey);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0 || v > 86400) {
    eng::Log::Error(std::string("settings.json: ") + kCardIntervalKey + " '" + text +
                    "' is not a number of seconds from 0 to 86400; using " +
                    std::to_string(static_cast<int>(kDefaultCardIntervalSeconds)));
    return;
  }
  fCardIntervalSeconds = v;
}

double TheAdsManager::SecondsUntilCard() const {
  return std::max(0.0, lastCardAt_ + fCardIntervalSeconds - eng::Time::unscaledTimeExact());
}

void TheAdsManager::OnDestroy() { Instance.Release(this); }

void TheAdsManager::Start() {
  // A copy that lost the claim in Awake must not schedule Init, or the networks would be started
  // from two components.
  if (Instance.get() != this) return;
  Invoke("Init", kInitDelay, [this] { Init(); });
}

void TheAdsManager::Init() {
  // Repeated calls do nothing, so units already requested are not replaced.
  if (bIsInit) return;
  bIsInit = true;
  const InfoGame& info = GameInfo();
  const eng::HouseAdNetwork::Look look{objHouseCard, objHouseClip, objHouseBanner};
  if (bShowPrimaryAds) {
    strTestDevicePrimary = info.strTestDevicesId;
    strPrimaryAppID = info.strPrimary_IdPublisher;
    strPrimaryBannderID = info.strPrimary_Id_Banner;
    strPrimaryInterstitialID = info.strPrimary_Id_Interstitital;
    strPrimaryRewardedVideoID = info.strPrimary_Id_VideoReward;
    primary_.Initialize(strPrimaryAppID, look);
    RequestBanner();
    RequestInterstitial();
    // The flag belongs to this one unit. RequestInterstitial builds units without it, so later
    // ones are requested again from ShowFullAds when it finds nothing loaded.
    m_InterstitialAd->notifyClosed = true;
    // Has to exist before the request, because RequestRewardedVideo returns at once when there is
    // no unit.
    m_RewardedVideoPrimary = std::make_unique<AdUnit>();
    RequestRewardedVideo();
  }
  if (bShowFallbackAds) {
    strFallbackAdsID = info.strFallbackAdsID;
    fallback_.Initialize(strFallbackAdsID, look);
  }
}

// ---- loading -----------------------------------------------------------------------------------

void TheAdsManager::RequestBanner() {
  m_BannerView = std::make_unique<AdUnit>(AdUnit{strPrimaryBannderID, true, false});
  // Loaded but hidden: it shows only when asked.
  primary_.HideBanner();
  isShowingBannger = false;
}

// Replaces the unit object and destroys the old one, so no pointer to it may be kept across this
// call.
void TheAdsManager::RequestInterstitial() {
  m_InterstitialAd = std::make_unique<AdUnit>(AdUnit{strPrimaryInterstitialID, true, false});
}

// Unlike the interstitial, the rewarded unit is kept and only marked as requested again.
void TheAdsManager::RequestRewardedVideo() {
  if (!m_RewardedVideoPrimary) return;
  m_RewardedVideoPrimary->unitId = strPrimaryRewardedVideoID;
  m_RewardedVideoPrimary->requested = true;
}

// Has three answers: false for no unit, nothing while the network is failing, and otherwise
// whether the unit is requested and the network ready. The unit is tested first, so a missing one
// gives false even on a failing network.
std::optional<bool> TheAdsManager::Loaded(const AdUnit* unit) const {
  if (!unit) return false;
  if (primary_.Failing()) return std::nullopt;
  return unit->requested && primary_.Ready();
}

bool TheAdsManager::isReadyInterstitial_Primary() const { return Loaded(m_InterstitialAd.get()).value_or(false); }
bool TheAdsManager::isReadyRewardedVideo_Primary() const {
  return Loaded(m_RewardedVideoPrimary.get()).value_or(false);
}
bool TheAdsManager::isReady_FallbackAds() const { return fallback_.Ready(); }

bool TheAdsManager::isReadyRewardedVideoAd() const {
  if (!m_RewardedVideoPrimary) return false;
  std::optional<bool> loaded = Loaded(m_RewardedVideoPrimary.get());
  // The fallback's readiness counts only while the primary network is failing; a primary video
  // that is merely not loaded answers false.
  if (!loaded) return isReady_FallbackAds();
  return *loaded;
}

// ---- full-screen and banner --------------------------------------------------------------------

void TheAdsManager::ShowFullAds() {
  // One advertisement at a time: a request made while one is up (the next scene's, on the way
  // out of a battle) is dropped rather than stacked over it.
  if (AnyShowing() || SecondsUntilCard() > 0) return;
  if (m_InterstitialAd && Loaded(m_InterstitialAd.get()).value_or(false)) {
    ShowInterstitial();
    return;
  }
  RequestInterstitial();
  if (isReady_FallbackAds()) ShowFallbackAds();
}

void TheAdsManager::ShowFullAdsOneTimeInGame() {
  if (bShowOneTime) return;
  // Set before trying, so a call that finds nothing to show still uses up the single chance.
  bShowOneTime = true;
  ShowFullAds();
}

void TheAdsManager::ShowInterstitial() {
  if (!bShowPrimaryAds || !m_InterstitialAd || !Loaded(m_InterstitialAd.get()).value_or(false)) return;
  m_InterstitialAd->requested = false;  // a shown advertisement is used up
  const bool notify = m_InterstitialAd->notifyClosed;
  eng::Ref<TheAdsManager> self(this);
  if (primary_.ShowCard([self, notify] {
        if (TheAdsManager* m = self.get(); m && notify) m->HandleOnAdClosed();
      }))
    lastCardAt_ = eng::Time::unscaledTimeExact();
}

void TheAdsManager::ShowInterstitiall(float _timeDelay) { StartCoroutine(InterstitialLater(_timeDelay)); }

eng::Routine TheAdsManager::InterstitialLater(float delay) {
  co_await eng::WaitRealSeconds(delay);
  if (SecondsUntilCard() <= 0) ShowInterstitial();
}

void TheAdsManager::ShowFallbackAds() {
  if (bShowFallbackAds && fallback_.ShowCard(nullptr)) lastCardAt_ = eng::Time::unscaledTimeExact();
}

void TheAdsManager::ShowBanner() {
  if (!bShowPrimaryAds || isShowingBannger) return;
  primary_.ShowBanner();
  isShowingBannger = true;
}

void TheAdsManager::HideBanner() {
  // Without a unit no banner was ever requested, so there is nothing to hide.
  if (!m_BannerView) return;
  primary_.HideBanner();
  isShowingBannger = false;
}

void TheAdsManager::HandleOnAdClosed() { RequestInterstitial(); }

// ---- rewarded videos ---------------------------------------------------------------------------

void TheAdsManager::WatchRewardedVideo(REWARED_VIDEO eRewared) {
  // A failing primary network ends the call with a warning. A loaded video plays; otherwise one is
  // requested for a later call and the fallback plays now if it is ready.
  std::optional<bool> loaded = Loaded(m_RewardedVideoPrimary.get());
  if (!loaded) {
    eng::Log::Warning("ADS: THE REWARDED VIDEO COULD NOT BE ASKED FOR");
    return;
  }
  if (m_RewardedVideoPrimary && *loaded) {
    ShowRewardedVideo_Primary(eRewared);
    return;
  }
  RequestRewardedVideo();
  if (isReady_FallbackAds()) ShowRewardedVideo_Fallback(eRewared);
}

void TheAdsManager::ShowRewardedVideo_Primary(REWARED_VIDEO eRewared) {
  if (!m_RewardedVideoPrimary) return;
  // The reward callback carries no argument, so the reward is remembered here for
  // HandleRewardBasedVideoRewarded to read.
  eRewaredVideo = eRewared;
  m_RewardedVideoPrimary->requested = false;
  eng::Ref<TheAdsManager> self(this);
  bool shown = primary_.ShowClip(
      [self] {
        if (TheAdsManager* m = self.get()) m->HandleRewardBasedVideoRewarded();
      },
      [self](eng::HouseAdResult) {
        if (TheAdsManager* m = self.get()) m->HandleRewardBasedVideoClosed();
      });
  if (!shown) eng::Log::Warning("ADS: THE REWARDED VIDEO DID NOT SHOW");
}

void TheAdsManager::ShowRewardedVideo_Fallback(REWARED_VIDEO eRewared) {
  if (!bShowFallbackAds) return;
  eRewaredVideo = eRewared;
  eng::Ref<TheAdsManager> self(this);
  // No separate reward callback is given: the closing result alone decides, and HandleShowResult
  // pays only for Finished.
  bool shown = fallback_.ShowClip(nullptr, [self](eng::HouseAdResult r) {
    if (TheAdsManager* m = self.get()) m->HandleShowResult(r);
  });
  // A refusal to show takes the same path as a failed video, so both end in one place and pay
  // nothing.
  if (!shown) HandleShowResult(eng::HouseAdResult::Failed);
}

void TheAdsManager::HandleRewardBasedVideoRewarded() { StartCoroutine(Success(eRewaredVideo)); }
void TheAdsManager::HandleRewardBasedVideoClosed() { RequestRewardedVideo(); }

void TheAdsManager::HandleShowResult(eng::HouseAdResult result) {
  switch (result) {
    case eng::HouseAdResult::Finished:
      StartCoroutine(Success(eRewaredVideo));
      break;
    case eng::HouseAdResult::Skipped:
      eng::Log::Warning("Video was skipped - Do NOT reward the player");
      break;
    case eng::HouseAdResult::Failed:
      eng::Log::Error("Video failed to show");
      break;
  }
}

// The reward comes by value, so the coroutine keeps its own copy through the one-second wait even
// if eRewaredVideo changes meanwhile.
eng::Routine TheAdsManager::Success(REWARED_VIDEO eRewared) {
  co_await eng::WaitSeconds(1.0f);
  switch (eRewared) {
    case REWARED_VIDEO::FreeGem:
      eRewaredVideo = REWARED_VIDEO::Null;
      if (ThePopupManager* pm = ThePopupManager::Instance.get()) pm->Show(POP_UP::Note);
      if (Note* n = Note::Instance.get()) n->ShowPopupNote(Note::NOTE::GetFreeGem);
      break;
    case REWARED_VIDEO::GetGift_Pack1:
    case REWARED_VIDEO::GetGift_Pack2:
    case REWARED_VIDEO::GetGift_Pack3:
      eRewaredVideo = REWARED_VIDEO::Null;
      GotGift(eRewared);
      break;
    case REWARED_VIDEO::Null:
      break;
  }
}

// Adds one of each power-up in the given pack and moves CURRENT_GIFT to the next: two kinds for
// Pack1, three for Pack2, four for Pack3, after which it is Null. The argument is not compared
// with CURRENT_GIFT, so the caller must pass the pack whose turn it is.
void TheAdsManager::GotGift(REWARED_VIDEO eRewared) {
  auto addOne = [](POWER_UP p) {
    ThePlayerData& rec = TheDataManager::THE_PLAYER_DATA;
    rec.SetNumberOfSkill(p, rec.GetNumberOfSkill(p) + 1);
  };
  switch (eRewared) {
    case REWARED_VIDEO::GetGift_Pack1:
      addOne(POWER_UP::freeze);
      addOne(POWER_UP::fire_of_lord);
      CURRENT_GIFT = REWARED_VIDEO::GetGift_Pack2;
      break;
    case REWARED_VIDEO::GetGift_Pack2:
      addOne(POWER_UP::freeze);
      addOne(POWER_UP::fire_of_lord);
      addOne(POWER_UP::guardian);
      CURRENT_GIFT = REWARED_VIDEO::GetGift_Pack3;
      break;
    case REWARED_VIDEO::GetGift_Pack3:
      addOne(POWER_UP::freeze);
      addOne(POWER_UP::fire_of_lord);
      addOne(POWER_UP::guardian);
      addOne(POWER_UP::poison);
      CURRENT_GIFT = REWARED_VIDEO::Null;
      break;
    default:
      break;
  }
  if (ThePopupManager* pm = ThePopupManager::Instance.get()) pm->Show(POP_UP::Note);
  if (Note* n = Note::Instance.get()) n->ShowPopupNote(Note::NOTE::RewardedVideo);
  // Posted after the counts have changed, so that listeners read the new numbers.
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
}

KEL_REGISTER_COMPONENT(TheAdsManager);

#pragma once
// The advertising controller: full-screen advertisements at a few screen changes, a bottom
// banner, and rewarded videos that pay free gems or the three gift packs of power-ups (taken
// strictly in order, once each per run). It drives two networks, both our own house network
// (platform/house_ads.h): the first offers banner, interstitial and rewarded video; the second
// is the fallback for the full-screen and rewarded ones. Whether each is used, ready, failing
// or skipping is a stored setting (see house_ads.h). Survives scene changes.
#include <memory>
#include <optional>
#include <string>

#include "platform/enum.h"
#include "platform/house_ads.h"
#include "platform/live.h"
#include "platform/object.h"
#include "platform/routine.h"

class TheAdsManager : public eng::Component {
 public:
  KEL_NESTED_ENUM(REWARED_VIDEO, Null, FreeGem, GetGift_Pack1, GetGift_Pack2, GetGift_Pack3);

  static inline eng::Live<TheAdsManager> Instance;

  // A unit of the first network (banner, interstitial or the shared rewarded video): loaded
  // once requested, while the network has an advertisement ready; showing uses it up.
  struct AdUnit {
    std::string unitId;
    bool requested = false;
    bool notifyClosed = false;  // HandleOnAdClosed is subscribed to this one
  };

  bool bShowPrimaryAds = true;   // from the stored settings, when the networks start
  bool bShowFallbackAds = true;
  bool bTestAdsPrimary = false;  // authored
  std::string strTestDevicePrimary;
  std::string strPrimaryAppID;
  std::string strPrimaryBannderID;
  std::string strPrimaryInterstitialID;
  std::string strPrimaryRewardedVideoID;
  std::string strFallbackAdsID;
  std::unique_ptr<AdUnit> m_BannerView;
  std::unique_ptr<AdUnit> m_InterstitialAd;
  std::unique_ptr<AdUnit> m_RewardedVideoPrimary;
  bool bIsInit = false;
  bool isShowingBannger = false;
  REWARED_VIDEO eRewaredVideo = REWARED_VIDEO::Null;
  bool bShowOneTime = false;
  REWARED_VIDEO CURRENT_GIFT = REWARED_VIDEO::GetGift_Pack1;

  // What the house networks show (resource paths of templates of the game's own art).
  std::string objHouseCard = "Ads/HouseCard";
  std::string objHouseClip = "Ads/HouseClip";
  std::string objHouseBanner = "Ads/HouseBanner";

  static constexpr float kInitDelay = 0.2f;
  // Our own house network has no paying advertiser: its full-screen card is ready at most once
  // in this many seconds of play (from the launch, then from the last card). A stored setting.
  static constexpr const char* kCardIntervalKey = "ads_card_interval_seconds";
  static constexpr double kDefaultCardIntervalSeconds = 180;
  double fCardIntervalSeconds = kDefaultCardIntervalSeconds;
  // Seconds of play until a full-screen card may show again (0 when it may now).
  double SecondsUntilCard() const;

  void Init();
  void ShowFullAds();
  void ShowFullAdsOneTimeInGame();
  void ShowInterstitial();
  void ShowInterstitiall(float _timeDelay);
  void ShowBanner();
  void HideBanner();
  bool isReadyInterstitial_Primary() const;
  bool isReadyRewardedVideo_Primary() const;
  bool isReady_FallbackAds() const;
  bool isReadyRewardedVideoAd() const;
  void WatchRewardedVideo(REWARED_VIDEO eRewared);
  void GotGift(REWARED_VIDEO eRewared);
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardedVideo();
  void ShowRewardedVideo_Primary(REWARED_VIDEO eRewared);
  void ShowRewardedVideo_Fallback(REWARED_VIDEO eRewared);
  void ShowFallbackAds();

  void HandleOnAdClosed();
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();
  void HandleShowResult(eng::HouseAdResult result);

  // The two networks (for tests and the screens that look at them).
  eng::HouseAdNetwork& Primary() { return primary_; }
  eng::HouseAdNetwork& Fallback() { return fallback_; }
  // An advertisement of either network is on the screen.
  bool AnyShowing() const { return primary_.Showing() || fallback_.Showing(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Reflect(eng::Fields& f) override;

 private:
  // Whether the first network's unit is loaded; nothing when asking it fails.
  std::optional<bool> Loaded(const AdUnit* unit) const;
  eng::Routine Success(REWARED_VIDEO eRewared);
  eng::Routine InterstitialLater(float delay);
  void ReadCardInterval();
  double lastCardAt_ = 0;  // real seconds of play at the launch or at the last card
  eng::HouseAdNetwork primary_{"primary"};
  eng::HouseAdNetwork fallback_{"fallback"};
};

#pragma once
// The gift popup: three gift packs of power-ups, each paid for by watching a rewarded video.
// Only the pack on offer can be taken (1, then 2, then 3, once each per run); the others, and
// all three while no video is ready, are shown greyed.
#include "services/pop_up.h"
#include "services/the_ads_manager.h"

class RewardedVideo : public PopUp {
 public:
  eng::Ref<eng::Button> buWatchAds_track1, buWatchAds_track2, buWatchAds_track3;

  static constexpr eng::Color kOffered{1, 1, 1, 1};
  static constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};

  void GetGift(TheAdsManager::REWARED_VIDEO eRewared);
  void SetReadyAds();

  void Start() override;
  void OnEnable() override;
  void Reflect(eng::Fields& f) override;
};

/*
 * Shows how many gems a rewarded video pays and starts that video on a click. The advertising
 * manager plays it and handles the reward.
 */
#include "services/the_free_gem.h"

#include <string>

#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/game_links.h"
#include "services/the_ads_manager.h"

void TheFreeGem::Reflect(eng::Fields& f) {
  f.Field("buThis", buThis);
  f.Field("txtValue", txtValue);
}

void TheFreeGem::Start() {
  if (buThis) buThis->AddListener([this] { WatchAds(); });
}

void TheFreeGem::OnEnable() {
  if (txtValue) txtValue->text = "+" + std::to_string(GemsForWatchingAds());
  TheAdsManager* ads = TheAdsManager::Instance.get();
  // Readiness is checked once per enable; without a manager or a ready video the object switches
  // itself off.
  if (!ads || !ads->isReadyRewardedVideoAd()) gameObject()->SetActive(false);
}

void TheFreeGem::WatchAds() {
  if (TheAdsManager* ads = TheAdsManager::Instance.get()) ads->WatchRewardedVideo(TheAdsManager::REWARED_VIDEO::FreeGem);
}

KEL_REGISTER_COMPONENT(TheFreeGem);

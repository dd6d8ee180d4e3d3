/*
 * Offers three gift buttons and passes a press on to the ads manager, which holds the pack on
 * offer. The colours are worked out from that manager when the popup opens, while a press compares
 * its pack with the offer again.
 */
#include "services/rewarded_video.h"

#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/the_free_gem.h"

namespace {
using Gift = TheAdsManager::REWARED_VIDEO;
// A missing button or one without an image is skipped.
void Tint(eng::Button* b, eng::Color c) {
  if (!b) return;
  if (auto* img = b->GetComponent<eng::Image>()) img->color = c;
}
}  // namespace

void RewardedVideo::Reflect(eng::Fields& f) {
  PopUp::Reflect(f);
  f.Field("buWatchAds_track1", buWatchAds_track1);
  f.Field("buWatchAds_track2", buWatchAds_track2);
  f.Field("buWatchAds_track3", buWatchAds_track3);
}

void RewardedVideo::Start() {
  PopUp::Start();
  Bind(buWatchAds_track1, [this] { GetGift(Gift::GetGift_Pack1); });
  Bind(buWatchAds_track2, [this] { GetGift(Gift::GetGift_Pack2); });
  Bind(buWatchAds_track3, [this] { GetGift(Gift::GetGift_Pack3); });
}

void RewardedVideo::OnEnable() {
  // Set here because this override does not call the base OnEnable.
  isShowing = true;
  SetReadyAds();
  // Its free-gem button looks again each time the popup opens (it hides itself with no video).
  for (TheFreeGem* g : gameObject()->GetComponentsInChildren<TheFreeGem>(true)) g->gameObject()->SetActive(true);
}

void RewardedVideo::GetGift(Gift eRewared) {
  TheAdsManager* ads = TheAdsManager::Instance.get();
  // Greyed buttons still receive presses; this comparison is what turns away a pack that is not on
  // offer.
  if (!ads || eRewared != ads->CURRENT_GIFT) return;
  ads->WatchRewardedVideo(eRewared);
}

void RewardedVideo::SetReadyAds() {
  TheAdsManager* ads = TheAdsManager::Instance.get();
  const bool ready = ads && ads->isReadyRewardedVideoAd();
  // Null matches none of the three packs, so without a ready video each comparison below gives
  // grey.
  const Gift offered = ready ? ads->CURRENT_GIFT : Gift::Null;
  Tint(buWatchAds_track1.get(), offered == Gift::GetGift_Pack1 ? kOffered : kGrey);
  Tint(buWatchAds_track2.get(), offered == Gift::GetGift_Pack2 ? kOffered : kGrey);
  Tint(buWatchAds_track3.get(), offered == Gift::GetGift_Pack3 ? kOffered : kGrey);
}

KEL_REGISTER_COMPONENT(RewardedVideo);

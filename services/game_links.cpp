#include "services/game_links.h"

#include "core/saturating.h"
#include "core/the_data_manager.h"
#include "services/the_ads_manager.h"
#include "services/the_platform_manager.h"

const InfoGame& GameInfo() {
  static const InfoGame none;
  ThePlatformManager* pm = ThePlatformManager::Instance.get();
  return pm && pm->GAME_INFO() ? *pm->GAME_INFO() : none;
}

bool IsTestingMode() { return TheDataManager::THE_PLAYER_DATA.TESTING_MODE; }

int GemsForWatchingAds() {
  TheDataManager* dm = TheDataManager::Instance.get();
  return dm ? dm->iGemFormWatchingAds : 50;
}

void AddGems(int n) { TheDataManager::THE_PLAYER_DATA.GEM(AddClamped(TheDataManager::THE_PLAYER_DATA.GEM(), n)); }

void ResetAllProgress() {
  if (TheDataManager* dm = TheDataManager::Instance.get()) dm->ResetGame();
}

// The shop is a screen of its own; until one is live this request has nothing to reach.
void OpenShopTab(ShopTab tab) {
  if (ShopTabs* s = ShopTabs::Current.get()) s->SelectTab(tab);
}

void StartFreeGemVideo() {
  if (TheAdsManager* ads = TheAdsManager::Instance.get()) ads->WatchRewardedVideo(TheAdsManager::REWARED_VIDEO::FreeGem);
}
// The advertising controller reports no failure to its callers: a missing or failing network
// shows nothing and the caller goes on.
void ShowFullAdsIgnoringErrors() {
  if (TheAdsManager* ads = TheAdsManager::Instance.get()) ads->ShowFullAds();
}

// "Rate us" goes to the page of the device the game runs on (the project's own page on a desktop).
std::string StorePageLink() {
  ThePlatformManager* pm = ThePlatformManager::Instance.get();
  const InfoGame* own = pm ? pm->RunningPlatformInfo() : nullptr;
  return own ? own->strLinkLike : GameInfo().strLinkLike;
}
std::string MoreGamesLink() { return GameInfo().strLinkMoreGame; }
std::string ContactAddress() { return GameInfo().strEmailUser; }
std::string WebsiteText() { return GameInfo().strWebsite; }
std::string LogoSprite() { return GameInfo().sprLogoPNG; }

int PlayerGems() { return TheDataManager::THE_PLAYER_DATA.GEM(); }
int TotalStars(DIFFICUFT mode) { return TheDataManager::THE_PLAYER_DATA.GetTotalStar(mode); }
int StarsSpent(STAR_TYPE type) {
  TheDataManager* dm = TheDataManager::Instance.get();
  return dm ? dm->UPGRADE_DATA_MANAGER.GetTotalStarWasUsed(type) : 0;
}

#include "services/game_links.h"

#include "core/saturating.h"
#include "core/the_data_manager.h"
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

// The shop and the advertising controller are screens of their own; until one is live these
// requests have nothing to reach.
void OpenShopTab(ShopTab) {}
void StartFreeGemVideo() {}
void ShowFullAdsIgnoringErrors() {}

std::string StorePageLink() { return GameInfo().strLinkLike; }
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

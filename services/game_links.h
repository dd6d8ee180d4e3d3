#pragma once
// What the popups and boards read and change of the platform record, the player record and
// the screens that are built on top of them.
#include <string>

#include "core/the_enum_manager.h"
#include "platform/enum.h"
#include "platform/live.h"

class InfoGame;

// The platform record in use (an empty record when none is loaded).
const InfoGame& GameInfo();
bool IsTestingMode();

// The gems a free-gem video pays.
int GemsForWatchingAds();
// Adds gems to the player record (saved at once).
void AddGems(int n);
// The data manager's reset of all progress.
void ResetAllProgress();

// The shop's tabs, in value order.
KEL_ENUM(ShopTab, Gems, PowerUps, Coins, Towers);
// The shop popup, as the layers below the screens reach it: selects a tab.
class ShopTabs {
 public:
  static inline eng::Live<ShopTabs> Current;
  virtual ~ShopTabs() = default;
  virtual void SelectTab(ShopTab tab) = 0;
};
// Switches the shop popup to a tab (nothing while no shop is live).
void OpenShopTab(ShopTab tab);
// Starts a rewarded video of the free-gem kind (nothing while no ads controller is live).
void StartFreeGemVideo();
// Asks for a full-screen advertisement, ignoring any failure.
void ShowFullAdsIgnoringErrors();

// Links and texts of the platform record.
std::string StorePageLink();
std::string MoreGamesLink();
std::string ContactAddress();
std::string WebsiteText();
std::string LogoSprite();

// The player's gems, stars earned in a mode, and stars spent on upgrades of a star type.
int PlayerGems();
int TotalStars(DIFFICUFT mode);
int StarsSpent(STAR_TYPE type);

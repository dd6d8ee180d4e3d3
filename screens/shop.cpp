/*
 * Runs the shop as a set of lists that are bound once in Awake and brought up to date when the
 * popup opens. Awake claims the shared instance through which the tab buttons and the tower rows
 * find the shop again at a click. OnEnable renews the free-gem tint, the power-up numbers and the
 * coins tab, and subscribes the tower list to unlock events; OnDisable ends that subscription.
 */
#include "screens/shop.h"

#include "core/scene_requests.h"
#include "core/the_event_manager.h"
#include "platform/enum.h"
#include "platform/reflect.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/sfx.h"
#include "services/the_ads_manager.h"

namespace {
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};

bool BattleRunning() { return eng::SceneManager::ActiveSceneName() == eng::EnumName(SCENE::Gameplay); }
}  // namespace

void Shop::Reflect(eng::Fields& f) {
  PopUp::Reflect(f);
  f.Field("buFreeGem", buFreeGem);
  f.Field("objBoardCoin", objBoardCoin);
  f.Field("PANEL_MANAGER", PANEL_MANAGER);
  f.Field("GEMPACK_UI_MANAGER", GEMPACK_UI_MANAGER);
  f.Field("POWERUP_UI_MANAGER", POWERUP_UI_MANAGER);
  f.Field("COINPACK_UI_MANAGER", COINPACK_UI_MANAGER);
  f.Field("TOWER_UI_MANAGER", TOWER_UI_MANAGER);
  bool inOrder = PANEL_MANAGER.Count() == 4;
  // OnEnable takes the coins tab by its index 2, so the tab order is a rule and not only a matter
  // of looks.
  for (int i = 0; inOrder && i < 4; ++i) inOrder = static_cast<int>(PANEL_MANAGER.Get(i)->ePanel) == i;
  f.Check(inOrder, "PANEL_MANAGER", "the four tabs in tab order (Gems, PowerUps, Coins, Towers)");
}

void Shop::Awake() {
  // The rows are bound once, when the shop is made (the popup layer makes it inactive).
  if (!Instane.get()) Instane.Claim(this);
  ShopTabs::Current.Claim(this);
  PANEL_MANAGER.Init();
  GEMPACK_UI_MANAGER.Init();
  POWERUP_UI_MANAGER.Init();
  COINPACK_UI_MANAGER.Init();
  TOWER_UI_MANAGER.Init();
  Bind(buFreeGem, [] { StartFreeGemVideo(); });
}

void Shop::OnDestroy() {
  Instane.Release(this);
  ShopTabs::Current.Release(this);
  // A destroyed shop must not stay subscribed, or the unlock event would call into a dead object.
  TOWER_UI_MANAGER.Disable();
}

void Shop::OnEnable() {
  isShowing = true;
  if (eng::Button* b = buFreeGem.get())
    if (auto* im = b->GetComponent<eng::Image>()) {
      TheAdsManager* ads = TheAdsManager::Instance.get();
      im->color = ads && ads->isReadyRewardedVideoAd() ? kWhite : kGrey;
    }
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  if (SHOP::PanelElement* coins = PANEL_MANAGER.Get(2)) coins->ShowCallButton(BattleRunning());
  POWERUP_UI_MANAGER.Refresh();
  TOWER_UI_MANAGER.Enable();
}

void Shop::OnDisable() {
  isShowing = false;
  TOWER_UI_MANAGER.Disable();
}

void Shop::ShowPanel(PANEL _panel) {
  PlaySfx(SFX::ui_click_next);
  for (auto& tab : PANEL_MANAGER.MY_LIST) tab.Active(tab.ePanel == _panel);
  const bool coins = _panel == PANEL::Coins;
  // The free-gem button and the coin board take turns: Coins shows the board, the other three tabs
  // show the button.
  if (eng::Button* b = buFreeGem.get()) b->gameObject()->SetActive(!coins);
  if (eng::GameObject* o = objBoardCoin.get()) o->SetActive(coins);
}

KEL_REGISTER_COMPONENT(Shop);

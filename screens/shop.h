#pragma once
// The shop popup: four tabs of offers bought with gems (gem packs, power-up refills, battle
// coins, tower unlocks). The coins tab is offered only during a battle.
#include "platform/enum.h"
#include "platform/live.h"
#include "screens/shop_rows.h"
#include "services/game_links.h"
#include "services/pop_up.h"

class Shop : public PopUp, public ShopTabs {
 public:
  using PANEL = ShopTab;

  // The first shop made; a later one is not destroyed.
  static inline eng::Live<Shop> Instane;

  eng::Ref<eng::Button> buFreeGem;
  eng::Ref<eng::GameObject> objBoardCoin;
  PanelManager PANEL_MANAGER;
  GempackUIManager GEMPACK_UI_MANAGER;
  PowerUpUIManager POWERUP_UI_MANAGER;
  CoinpackUIManager COINPACK_UI_MANAGER;
  TowerUIManager TOWER_UI_MANAGER;

  void ShowPanel(PANEL _panel);
  void SelectTab(ShopTab tab) override { ShowPanel(tab); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(eng::Fields& f) override;
};

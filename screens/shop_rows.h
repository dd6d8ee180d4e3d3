#pragma once
// The rows and tabs of the shop: each row is bound to one offer record and writes its labels,
// found by the names of the row's children, from it.
#include "core/config/selling_data.h"
#include "core/config/the_generic.h"
#include "core/config/tower_data.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "services/game_links.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace SHOP {

class PanelElement {
 public:
  ShopTab ePanel = ShopTab::Gems;
  eng::Ref<eng::Button> buButton;
  eng::Ref<eng::GameObject> objPanel;

  void Init();
  // Shows or hides the tab's content; the selected tab's button is white, the others greyed.
  void Active(bool active);
  void ShowCallButton(bool show);
  void Reflect(eng::Fields& f);
};

class GemTrackUI {
 public:
  GEM_PACK eGemPack = GEM_PACK::gempack_1;
  eng::Ref<eng::Text> txtName, txtValueToAdd;
  eng::Ref<eng::Button> buBuy;
  eng::Ref<eng::GameObject> tranTrack;
  GempackData* thisGemPackData = nullptr;

  void Init();
  void Reflect(eng::Fields& f);
};

class PowerUpTrackUI {
 public:
  POWER_UP eSkill = POWER_UP::guardian;
  eng::Ref<eng::GameObject> tranTrack;
  eng::Ref<eng::Text> txtName, txtCurrentValue, txtContent, txtValueToAdd, txtPrice;
  eng::Ref<eng::Button> buBuy;
  SellingSkillData* thisData = nullptr;

  void Init();
  void UpdateUIStatus();
  void Buy();
  void Reflect(eng::Fields& f);
};

class CoinTrackUI {
 public:
  COIN_PACK eCoinPack = COIN_PACK::coinpack_1;
  eng::Ref<eng::Text> txtName, txtValueToAdd, txtPrice;
  eng::Ref<eng::Button> buBuy;
  eng::Ref<eng::GameObject> tranTrack;
  CoinpackData* thisCoinPackData = nullptr;

  void Init();
  void Buy();
  void Reflect(eng::Fields& f);
};

class TowerTrackUI {
 public:
  TOWER eTower = TOWER::tower_archer;
  eng::Ref<eng::Text> txtName, txtContent, txtPrice;
  eng::Ref<eng::GameObject> imaReadyMask;
  eng::Ref<eng::Button> buBuy, buContent;
  eng::Ref<eng::GameObject> tranTrack;
  SellingTowerData* thisSellingTowerData = nullptr;
  TowerData* thisTowerData = nullptr;

  void Init();
  void UpdateUIState();
  void Buy();
  void ShowTowerInfo();
  void Reflect(eng::Fields& f);
};

}  // namespace SHOP

class PanelManager : public TheGeneric<SHOP::PanelElement> {
 public:
  void Init();
};
class GempackUIManager : public TheGeneric<SHOP::GemTrackUI> {
 public:
  void Init();
};
class PowerUpUIManager : public TheGeneric<SHOP::PowerUpTrackUI> {
 public:
  void Init();
  void Refresh();
};
class CoinpackUIManager : public TheGeneric<SHOP::CoinTrackUI> {
 public:
  void Init();
};

class TowerUIManager : public TheGeneric<SHOP::TowerTrackUI> {
 public:
  // The board on which a locked tower is bought with gems.
  class BuyingPopup {
   public:
    eng::Ref<eng::GameObject> objBoardToBuy;
    eng::Ref<eng::Button> buBuyWithGem, buClose;
    SellingTowerData* CHOOSING_TOWER = nullptr;

    void Init();
    void SetInfo(SellingTowerData* data);
    void Active(bool active);
    void SetButton(eng::Button* bu);
    void Reflect(eng::Fields& f);

   private:
    SellingTowerData empty_;
  };

  BuyingPopup BUYING_POPUP;

  void Init();
  void HandleUnlockTower();
  void Enable();
  void Disable();
  void Reflect(eng::Fields& f);
};

#pragma once
// The build-spot boards: the buy board of an empty spot (one button per kind, with its price
// and lock mark), the upgrade-or-sell board of a built tower, and the tower information board.
// The battle controller decides what a touch hit and asks for a board; everything after that
// happens here.
#include <string>
#include <vector>

#include "battle/battle_links.h"
#include "core/the_enum_manager.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/live.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class Tower;
class TowerData;

class TheButtonTower : public eng::Component, public BuildBoards {
 public:
  using Board = BuildBoards::Board;
  KEL_NESTED_ENUM(Properties, Upgrade, Sell);

  class ClassBuyTowerUI {
   public:
    eng::Ref<eng::Button> buButtonBuyTower;
    TOWER eTowerKind = TOWER::tower_archer;
    TowerData* TOWER_DATA = nullptr;

    void Init();
    void ShowInfo();
    // The price in red while the purse cannot pay it (the press still says so with its popup).
    void ShowPriceAffordable(int _coins);
    void BuyTower();
    void Reflect(eng::Fields& f);
  };

  static inline eng::Live<TheButtonTower> Instance;
  static inline eng::Ref<eng::GameObject> BACKGROUND_COLLIDER;
  static inline eng::Ref<eng::GameObject> BOARD_BUY_TOWER;
  static inline eng::Ref<eng::GameObject> ARROW;
  static inline eng::Ref<Tower> SELECTED_TOWER;
  static inline eng::Ref<eng::GameObject> OBJ_BUILD_POS;

  std::vector<ClassBuyTowerUI> LIST_BUY_TOWER_UI;
  eng::Ref<eng::GameObject> AREA_NOT_ALLOW_PLAYER_INPUT;
  eng::Ref<eng::Button> buUpgradeTower;
  eng::Ref<eng::Button> buSellTower;
  eng::Ref<eng::GameObject> objBoardBuyTower;
  eng::Ref<eng::GameObject> objBoardUpradeTower;
  eng::Ref<eng::GameObject> objBackgroundColliderForUI;

  static constexpr eng::Vec3 kParked{1000, 1000, 0};
  eng::Color coPrice{1, 0.894f, 0.361f, 1};       // the price labels' own gold
  eng::Color coPriceShort{1, 0.3f, 0.25f, 1};
  static constexpr float kNoteSeconds = 2.5f;     // a locked kind's note stays this long (real time)
  static constexpr eng::Vec2 kNoteSize{420, 64};

  void ShowBoard(Board _board) override;
  void SetTowerPosToBuild(eng::GameObject* _spot) override { OBJ_BUILD_POS = _spot; }
  void SetSelectedTower(Tower* _tower) override;
  void UpgradeTower(Properties _properties);
  void UpdateBuyTowerUiInfo();
  void InitBuyTowerUi();
  // One short note over the pressed buy button of a locked kind: what unlocks it.
  void ShowLockedNote(eng::Button* _button, const std::string& _text);
  eng::GameObject* LockedNote() const { return note_.get(); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void Reflect(eng::Fields& f) override;

 private:
  // The prices of the open board against the coins in hand, each frame the board shows.
  void ShowPricesAffordable();
  eng::Ref<eng::GameObject> note_;
  eng::Ref<eng::Text> noteText_;
  double noteUntil_ = -1;
  // The buttons round the spot or tower they serve.
  void PlaceBuyButtons();
  void PlaceUpgradeAndSell();
  // The upgrade and sell prices of the selected tower, and the grey top-level look.
  void ShowUpgradeAndSellPrices();
  void ShowUpgradeButtonLook();
  static void Show(const eng::Ref<eng::GameObject>& _obj, bool _on);
};

// The information board of a selected tower: name, icon, range, attack interval, damage of a
// full attack and the level picture.
class BoardInfoTower : public eng::Component, public TowerInfoBoard {
 public:
  eng::Ref<eng::Image> iImageIconTower;
  eng::Ref<eng::Text> txtRange;
  eng::Ref<eng::Text> txtSpeedAttack;
  eng::Ref<eng::Text> txtDamage;
  eng::Ref<eng::Text> txtTowerName;
  eng::Ref<eng::Image> imaStarLevel;
  std::vector<std::string> LIST_STAR;

  void ShowContent(Tower* _tower) override;
  void ShowLevelStar(int _level);
  void Hide() override;

  // A float in general notation: at most 7 significant digits, no trailing zeros.
  static std::string FloatText(float v);

  void Awake() override;
  void Start() override;  // the board starts hidden
  void OnDestroy() override;
  void Reflect(eng::Fields& f) override;
};

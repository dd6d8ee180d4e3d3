#include "screens/shop_rows.h"

#include <string>

#include "battle/the_level.h"
#include "core/popup_kind.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/shop.h"
#include "services/note.h"
#include "services/sfx.h"
#include "core/config/text_keys.h"
#include "services/language_manager.h"

namespace {
constexpr eng::Color kTabOn{1, 1, 1, 1};
constexpr eng::Color kTabOff{0.8f, 0.8f, 0.8f, 1};

// An unset row gives null silently; a row that lacks the named child also leaves a warning with
// its path. Callers pass the null on, and Write skips labels that are missing.
eng::GameObject* Child(const eng::Ref<eng::GameObject>& row, std::string_view name) {
  eng::GameObject* r = row.get();
  eng::Transform* t = r ? r->transform().Find(name) : nullptr;
  if (r && !t) eng::Log::Warning("shop row " + r->transform().Path() + " has no child " + std::string(name));
  return t ? t->gameObject() : nullptr;
}
eng::Text* ChildText(const eng::Ref<eng::GameObject>& row, std::string_view name) {
  eng::GameObject* go = Child(row, name);
  return go ? go->GetComponent<eng::Text>() : nullptr;
}
eng::Button* ChildButton(const eng::Ref<eng::GameObject>& row, std::string_view name) {
  eng::GameObject* go = Child(row, name);
  return go ? go->GetComponent<eng::Button>() : nullptr;
}
// A row's price label: the first text under its buy button.
eng::Text* PriceLabel(eng::Button* buy) { return buy ? buy->gameObject()->GetComponentInChildren<eng::Text>(true) : nullptr; }

void Write(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* x = t.get()) x->text = s;
}

TheDataManager* Data() { return TheDataManager::Instance.get(); }

void ShowNote(NoteMessages::NOTE kind) {
  if (PopupRequests* p = PopupRequests::Current.get()) p->Show(POP_UP::Note);
  if (NoteMessages* n = NoteMessages::Current.get()) n->ShowPopupNote(kind);
}
// Free text goes to the Note popup itself, as the other overload passes on one of the fixed
// message kinds.
void ShowNote(const std::string& text) {
  if (PopupRequests* p = PopupRequests::Current.get()) p->Show(POP_UP::Note);
  if (Note* n = Note::Instance.get()) n->ShowPopupNote(text);
}
ThePlayerData& Record() { return TheDataManager::THE_PLAYER_DATA; }
}  // namespace

namespace SHOP {

void PanelElement::Reflect(eng::Fields& f) {
  f.Field("ePanel", ePanel);
  f.Field("buButton", buButton);
  f.Field("objPanel", objPanel);
}
void PanelElement::Init() {
  if (eng::Button* b = buButton.get()) {
    // The tab is copied into the listener, so it does not depend on this element's address, and
    // the shop is looked up at the click.
    const ShopTab tab = ePanel;
    b->AddListener([tab] {
      if (Shop* s = Shop::Instane.get()) s->ShowPanel(tab);
    });
  }
}
void PanelElement::Active(bool active) {
  if (eng::GameObject* p = objPanel.get()) p->SetActive(active);
  if (eng::Button* b = buButton.get())
    if (auto* im = b->GetComponent<eng::Image>()) im->color = active ? kTabOn : kTabOff;
}
// Shows or hides the tab's button itself, not its content; Active handles the content.
void PanelElement::ShowCallButton(bool show) {
  if (eng::Button* b = buButton.get()) b->gameObject()->SetActive(show);
}

void GemTrackUI::Reflect(eng::Fields& f) {
  f.Field("eGemPack", eGemPack);
  f.Field("tranTrack", tranTrack);
}
void GemTrackUI::Init() {
  txtName = ChildText(tranTrack, "Text_Name");
  txtValueToAdd = ChildText(tranTrack, "Text_Gem");
  buBuy = ChildButton(tranTrack, "ButtonBuy");
  thisGemPackData = Data() ? Data()->SELLING_GEMPACK_MANAGER.Get(eGemPack) : nullptr;
  if (!thisGemPackData) return;
  ShowRecordText(txtName.get(), text_keys::GemPackName(eGemPack), thisGemPackData->strName());
  Write(txtValueToAdd, std::to_string(thisGemPackData->iValueToAdd()));
  if (eng::Button* b = buBuy.get())
    b->AddListener([this] {
      if (!thisGemPackData) return;
      thisGemPackData->Get();
      PlaySfx(SFX::ui_coin);
    });
}

void PowerUpTrackUI::Reflect(eng::Fields& f) {
  f.Field("eSkill", eSkill);
  f.Field("tranTrack", tranTrack);
}
void PowerUpTrackUI::Init() {
  thisData = Data() ? Data()->SELLING_SKILL_MANAGER.Get(eSkill) : nullptr;
  txtName = ChildText(tranTrack, "Text_Name");
  txtCurrentValue = ChildText(tranTrack, "Text_Number");
  txtContent = ChildText(tranTrack, "Text_Content");
  txtValueToAdd = ChildText(tranTrack, "Text_NumberToAdd");
  buBuy = ChildButton(tranTrack, "ButtonBuy");
  txtPrice = PriceLabel(buBuy.get());
  if (eng::Button* b = buBuy.get()) b->AddListener([this] { Buy(); });
  UpdateUIStatus();
}
void PowerUpTrackUI::UpdateUIStatus() {
  if (!thisData) return;
  ShowRecordText(txtName.get(), text_keys::PowerUpName(eSkill), thisData->strName());
  Write(txtCurrentValue, std::to_string(Record().GetNumberOfSkill(eSkill)));
  ShowRecordText(txtContent.get(), text_keys::PowerUpText(eSkill), thisData->strContent());
  Write(txtValueToAdd, "+" + std::to_string(thisData->iValueToAdd()));
  Write(txtPrice, std::to_string(thisData->WholePriceGem()));
}
void PowerUpTrackUI::Buy() {
  if (!thisData) return;
  // The price on the button is the price compared and charged.
  const int price = thisData->WholePriceGem();
  if (price > Record().GEM()) {
    ShowNote(NoteMessages::NOTE::NotEnoughtGem);
    return;
  }
  Record().GEM(Record().GEM() - price);
  thisData->Get();
  UpdateUIStatus();
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  PlaySfx(SFX::ui_buy_something);
}

void CoinTrackUI::Reflect(eng::Fields& f) {
  f.Field("eCoinPack", eCoinPack);
  f.Field("tranTrack", tranTrack);
}
void CoinTrackUI::Init() {
  txtName = ChildText(tranTrack, "Text_Name");
  txtValueToAdd = ChildText(tranTrack, "Text_Coin");
  buBuy = ChildButton(tranTrack, "ButtonBuy");
  txtPrice = PriceLabel(buBuy.get());
  thisCoinPackData = Data() ? Data()->SELLING_COINPACK_MANAGER.Get(eCoinPack) : nullptr;
  if (!thisCoinPackData) return;
  ShowRecordText(txtName.get(), text_keys::CoinPackName(eCoinPack), thisCoinPackData->strName());
  Write(txtValueToAdd, std::to_string(thisCoinPackData->iValueToAdd()));
  Write(txtPrice, std::to_string(thisCoinPackData->fPriceGem()));
  if (eng::Button* b = buBuy.get()) b->AddListener([this] { Buy(); });
}
void CoinTrackUI::Buy() {
  if (!thisCoinPackData) return;
  if (Record().GEM() < thisCoinPackData->fPriceGem()) {
    ShowNote(NoteMessages::NOTE::NotEnoughtGem);
    return;
  }
  // Battle coins belong to the running level: without one nothing is sold.
  TheLevel* level = TheLevel::Instance.get();
  if (!level) {
    eng::Log::Warning("coin pack refused: no battle is running");
    return;
  }
  Record().GEM(Record().GEM() - thisCoinPackData->fPriceGem());
  level->iOriginalCoin += thisCoinPackData->iValueToAdd();
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  PlaySfx(SFX::ui_coin);
}

void TowerTrackUI::Reflect(eng::Fields& f) {
  f.Field("eTower", eTower);
  f.Field("tranTrack", tranTrack);
  f.Field("imaReadyMask", imaReadyMask);
}
void TowerTrackUI::Init() {
  txtName = ChildText(tranTrack, "Text_Name");
  txtContent = ChildText(tranTrack, "Text_Content");
  buContent = ChildButton(tranTrack, "Button_ShowInfo");
  buBuy = ChildButton(tranTrack, "ButtonBuy");
  txtPrice = PriceLabel(buBuy.get());
  thisSellingTowerData = Data() ? Data()->SELLING_TOWER_MANAGER.Get(eTower) : nullptr;
  thisTowerData = Data() ? Data()->TOWER_DATA_MANAGER.Get(eTower) : nullptr;
  if (thisSellingTowerData) ShowRecordText(txtName.get(), text_keys::TowerName(eTower), thisSellingTowerData->strName());
  if (thisTowerData) ShowTranslated(txtContent.get(), "shop_unlock_at_level", {eng::Plain(std::to_string(thisTowerData->iLevelToUnlock))});
  if (eng::Button* b = buBuy.get()) b->AddListener([this] { Buy(); });
  if (eng::Button* b = buContent.get()) b->AddListener([this] { ShowTowerInfo(); });
  UpdateUIState();
}
void TowerTrackUI::UpdateUIState() {
  if (eng::GameObject* m = imaReadyMask.get()) m->SetActive(thisTowerData && thisTowerData->IsUnlocked());
}
void TowerTrackUI::Buy() {
  if (thisTowerData && thisTowerData->IsUnlocked()) {
    ShowNote(NoteMessages::NOTE::TowerIsReady);
    return;
  }
  PlaySfx(SFX::ui_click_next);
  if (Shop* s = Shop::Instane.get()) s->TOWER_UI_MANAGER.BUYING_POPUP.SetInfo(thisSellingTowerData);
}
void TowerTrackUI::ShowTowerInfo() {
  if (thisSellingTowerData) ShowNote(thisSellingTowerData->GetInfo());
}

}  // namespace SHOP

void PanelManager::Init() {
  for (auto& e : MY_LIST) e.Init();
}
void GempackUIManager::Init() {
  for (auto& e : MY_LIST) e.Init();
}
void PowerUpUIManager::Init() {
  for (auto& e : MY_LIST) e.Init();
}
void PowerUpUIManager::Refresh() {
  for (auto& e : MY_LIST) e.UpdateUIStatus();
}
void CoinpackUIManager::Init() {
  for (auto& e : MY_LIST) e.Init();
}

void TowerUIManager::BuyingPopup::Reflect(eng::Fields& f) {
  f.Field("objBoardToBuy", objBoardToBuy);
  f.Field("buBuyWithGem", buBuyWithGem);
  f.Field("buClose", buClose);
}
void TowerUIManager::BuyingPopup::Init() {
  // Points at an empty record so that SetButton can read a price before any SetInfo. The pointer
  // leads into this object, so the popup must not be copied or moved after Init.
  CHOOSING_TOWER = &empty_;
  // Both buttons share one handler, which tells them apart by pointer.
  for (eng::Button* b : {buBuyWithGem.get(), buClose.get()})
    if (b) b->AddListener([this, b] { SetButton(b); });
}
void TowerUIManager::BuyingPopup::SetInfo(SellingTowerData* data) {
  // A null offer leaves the board and the earlier choice as they were.
  if (!data) return;
  CHOOSING_TOWER = data;
  if (eng::Button* b = buBuyWithGem.get())
    if (auto* t = b->gameObject()->GetComponentInChildren<eng::Text>(true)) t->text = std::to_string(data->fPriceGem());
  Active(true);
}
void TowerUIManager::BuyingPopup::Active(bool active) {
  if (eng::GameObject* o = objBoardToBuy.get()) o->SetActive(active);
}
void TowerUIManager::BuyingPopup::SetButton(eng::Button* bu) {
  if (!bu) return;
  if (bu == buClose.get()) {
    PlaySfx(SFX::ui_click_back);
    Active(false);
  } else if (bu == buBuyWithGem.get()) {
    // The board closes before the gems are compared, so it is closed after a refusal too.
    Active(false);
    ThePlayerData& rec = Record();
    // Exactly enough is enough: 100 gems at a price of 100 pass and leave 0.
    if (rec.GEM() < CHOOSING_TOWER->fPriceGem()) {
      ShowNote(NoteMessages::NOTE::NotEnoughtGem);
      return;
    }
    rec.GEM(rec.GEM() - CHOOSING_TOWER->fPriceGem());
    CHOOSING_TOWER->Get();
    // Saving comes after both the payment and Get(), so that neither is stored here without the
    // other.
    if (TheDataManager* dm = Data()) dm->SerialzerPlayerData();
    TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  }
}

void TowerUIManager::Reflect(eng::Fields& f) {
  TheGeneric::Reflect(f);
  f.Field("BUYING_POPUP", BUYING_POPUP);
}
void TowerUIManager::Init() {
  BUYING_POPUP.Init();
  for (auto& e : MY_LIST) e.Init();
}
void TowerUIManager::HandleUnlockTower() {
  BUYING_POPUP.Active(false);
  for (auto& e : MY_LIST) e.UpdateUIState();
}
// A tower unlocked while the shop was closed (by reaching its level) shows as ready on opening.
void TowerUIManager::Enable() {
  for (auto& e : MY_LIST) e.UpdateUIState();
  TheEventManager::OnUnlockTower.Subscribe(this, &TowerUIManager::HandleUnlockTower);
}
void TowerUIManager::Disable() { TheEventManager::OnUnlockTower.Unsubscribe(this, &TowerUIManager::HandleUnlockTower); }

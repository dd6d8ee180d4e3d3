#include "battle/hud/the_button_tower.h"

#include <cmath>
#include <cstdio>

#include "battle/hud/board_layout.h"
#include "battle/hud/main_code_gameplay.h"
#include "services/note_link.h"
#include "services/note_text.h"
#include "services/sfx.h"
#include "battle/the_level.h"
#include "battle/the_map_look.h"
#include "battle/the_obj_pooling_manager.h"
#include "battle/tower.h"
#include "battle/tower_records.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "platform/draw/sprites.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/test_signals.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "core/config/text_keys.h"
#include "services/language_manager.h"

namespace {
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr eng::Color kClear{0, 0, 0, 0};  // white x 0

// The first child (in order) that carries a text label, searched below each child in turn.
eng::Text* FirstTextChild(eng::Component* c) {
  if (!c) return nullptr;
  eng::Transform& t = c->transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* txt = t.GetChild(i)->gameObject()->GetComponentInChildren<eng::Text>(true)) return txt;
  return nullptr;
}

// The image of the button's second child: the lock mark of a buy button.
eng::Image* LockMarkOf(eng::Component* c) {
  if (!c || c->transform().childCount() < 2) return nullptr;
  return c->transform().GetChild(1)->gameObject()->GetComponentInChildren<eng::Image>(true);
}

// The pill of a buy button shows a coin and the price, or for a locked kind the level that
// opens it.
eng::Image* PillCoinOf(eng::Component* c) {
  eng::Transform* t = c ? c->transform().Find("PriceTag/Coin") : nullptr;
  return t ? t->gameObject()->GetComponent<eng::Image>() : nullptr;
}
eng::Text* PillUnlockOf(eng::Component* c) {
  eng::Transform* t = c ? c->transform().Find("PriceTag/Unlock") : nullptr;
  return t ? t->gameObject()->GetComponent<eng::Text>() : nullptr;
}

// "LEVEL 5" in the player's language: the later level whose battle opens a locked kind; empty
// when no level does (a kind only the shop sells).
std::string UnlockCaption(const TowerData* _data) {
  int level = RecordLevelToUnlock(_data);
  if (level <= PlayedLevelNumber()) return "";
  std::string caption = eng::Localization::Translate("board_unlock_level");
  if (size_t at = caption.find("{0}"); at != std::string::npos) caption.replace(at, 3, std::to_string(level));
  return caption;
}

void SetText(eng::Text* t, const std::string& s) {
  if (t) t->text = s;
}
void SetColor(eng::Image* i, eng::Color c) {
  if (i) i->color = c;
}

// The canvas point (reference pixels) under a world point, through the battle camera.
bool CanvasPointOf(eng::Vec3 world, const eng::Canvas* canvas, eng::Vec2& out) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam || !canvas) return false;
  out = canvas->ScreenToCanvas(cam->WorldToScreenPoint(world));
  return true;
}

void PlaceAt(eng::GameObject* obj, eng::Vec2 canvasPoint) {
  auto* rt = obj ? obj->GetComponent<eng::RectTransform>() : nullptr;
  if (!rt) return;
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->SetAnchoredPosition(canvasPoint);
}

// For scripts driving the real window: where a shown button can be clicked (window pixels,
// top-left origin).
void AnnounceButton(eng::GameObject* obj) {
  if (!eng::TestSignals::Enabled() || !obj) return;
  eng::Rect r;
  eng::Canvas* canvas = nullptr;
  if (!eng::CanvasRectOf(obj, r, &canvas) || !canvas) return;
  eng::Vec2 s = canvas->CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
  eng::TestSignals::Emit("button " + eng::TestSignals::PathOf(obj) + " " + std::to_string(static_cast<int>(s.x)) + " " +
                         std::to_string(static_cast<int>(static_cast<float>(eng::Screen::height()) - s.y)));
}

}  // namespace

// ---- buy buttons -----------------------------------------------------------------------------

void TheButtonTower::ClassBuyTowerUI::Reflect(eng::Fields& f) {
  f.Field("buButtonBuyTower", buButtonBuyTower);
  f.Field("eTowerKind", eTowerKind);
}

void TheButtonTower::ClassBuyTowerUI::Init() {
  TOWER_DATA = TowerRecordOf(eTowerKind);
  if (!TOWER_DATA) eng::Log::Error("buy button for " + eng::EnumName(eTowerKind) + ": the kind has no tower record");
  RecordUnlockWithLevel(TOWER_DATA, PlayedLevelNumber());
  if (eng::Button* b = buButtonBuyTower.get()) {
    TOWER kind = eTowerKind;
    // The list may be copied; find this kind's entry again when pressed.
    b->AddListener([kind] {
      TheButtonTower* boards = TheButtonTower::Instance.get();
      if (!boards) return;
      for (auto& ui : boards->LIST_BUY_TOWER_UI)
        if (ui.eTowerKind == kind) {
          ui.BuyTower();
          return;
        }
    });
  }
  ShowInfo();
}

void TheButtonTower::ClassBuyTowerUI::ShowInfo() {
  eng::Button* b = buButtonBuyTower.get();
  if (!b) return;
  eng::Image* face = b->GetComponent<eng::Image>();
  eng::Text* price = FirstTextChild(b);
  eng::Image* lock = LockMarkOf(b);
  if (!RecordUnlocked(TOWER_DATA)) {
    SetColor(face, kGrey);
    SetText(price, "");
    SetColor(lock, kWhite);
    SetColor(PillCoinOf(b), kClear);
    SetText(PillUnlockOf(b), UnlockCaption(TOWER_DATA));
  } else {
    SetColor(face, kWhite);
    SetText(price, std::to_string(RecordPriceToBuild(TOWER_DATA, TOWER_LEVEL::level_1)));
    SetColor(lock, kClear);
    SetColor(PillCoinOf(b), kWhite);
    SetText(PillUnlockOf(b), "");
  }
}

void TheButtonTower::ClassBuyTowerUI::ShowPriceAffordable(int _coins) {
  eng::Button* b = buButtonBuyTower.get();
  TheButtonTower* boards = TheButtonTower::Instance.get();
  eng::Text* price = FirstTextChild(b);
  if (!price || !boards || !RecordUnlocked(TOWER_DATA)) return;
  price->color = _coins >= RecordPriceToBuild(TOWER_DATA, TOWER_LEVEL::level_1) ? boards->coPrice : boards->coPriceShort;
}

void TheButtonTower::ClassBuyTowerUI::BuyTower() {
  if (!PlayerHasUnlocked(eTowerKind)) {
    PlaySfx(SFX::ui_can_not);
    if (TheButtonTower* boards = TheButtonTower::Instance.get()) {
      const int level = RecordLevelToUnlock(TOWER_DATA);
      boards->ShowLockedNote(buButtonBuyTower.get(), level > PlayedLevelNumber()
                                                         ? TranslatedWithNumber("tower_locked_note", level)
                                                         : eng::Localization::Translate("tower_locked_shop"));
    }
    return;
  }
  TheLevel* level = TheLevel::Instance.get();
  int price = RecordPriceToBuild(TOWER_DATA, TOWER_LEVEL::level_1);
  if (!level || level->iOriginalCoin < price) {
    ShowNoteNotEnoughtCoin();
    return;
  }
  // Nothing to build on, or nothing to build: keep the coins.
  eng::GameObject* spot = OBJ_BUILD_POS.get();
  TheObjPoolingManager* pm = TheObjPoolingManager::Instance.get();
  const eng::TemplateRef* tpl = pm ? pm->GetTowerTemplate(eTowerKind) : nullptr;
  if (!spot || !tpl || !*tpl) {
    eng::Log::Warning("cannot build " + eng::EnumName(eTowerKind) + ": " +
                      (!spot ? "no build spot is selected" : "the pool manager has no template for the kind"));
    return;
  }
  level->iOriginalCoin -= price;
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  eng::Vec3 at = spot->transform().position();
  eng::GameObject* tower = eng::Instantiate(*tpl, at);
  TheObjPoolingManager::SpawnAt(ITEMS_POOLING::Smock, tower ? tower->transform().position() : at);
  eng::Destroy(spot);
  if (TheButtonTower* boards = TheButtonTower::Instance.get()) boards->ShowBoard(Board::HideAll);
  PlaySfx(SFX::tower_build);
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
}

// ---- the boards ------------------------------------------------------------------------------

void TheButtonTower::Reflect(eng::Fields& f) {
  f.Field("LIST_BUY_TOWER_UI", LIST_BUY_TOWER_UI);
  f.Field("AREA_NOT_ALLOW_PLAYER_INPUT", AREA_NOT_ALLOW_PLAYER_INPUT);
  f.Field("buUpgradeTower", buUpgradeTower);
  f.Field("buSellTower", buSellTower);
  f.Field("objBoardBuyTower", objBoardBuyTower);
  f.Field("objBoardUpradeTower", objBoardUpradeTower);
  f.Field("objBackgroundColliderForUI", objBackgroundColliderForUI);
}

void TheButtonTower::Awake() {
  if (!Instance.ClaimOrDestroy(this)) return;
  BuildBoards::Current.Claim(this);
}

void TheButtonTower::OnDestroy() {
  BuildBoards::Current.Release(this);
  Instance.Release(this);
}

void TheButtonTower::OnEnable() {
  if (Instance.get() == this) TheEventManager::OnUpdateBoardInfo.Subscribe(this, &TheButtonTower::UpdateBuyTowerUiInfo);
}

void TheButtonTower::OnDisable() {
  TheEventManager::OnUpdateBoardInfo.Unsubscribe(this, &TheButtonTower::UpdateBuyTowerUiInfo);
}

void TheButtonTower::Start() {
  if (Instance.get() != this) return;
  BOARD_BUY_TOWER = objBoardBuyTower;
  if (MainCode_Gameplay* main = MainCode_Gameplay::Instance.get()) ARROW = main->m_BoardMark;
  BACKGROUND_COLLIDER = objBackgroundColliderForUI;
  InitBuyTowerUi();
  if (eng::Button* b = buUpgradeTower.get()) b->AddListener([this] { UpgradeTower(Properties::Upgrade); });
  if (eng::Button* b = buSellTower.get()) b->AddListener([this] { UpgradeTower(Properties::Sell); });
  ShowBoard(Board::HideAll);
  Show(AREA_NOT_ALLOW_PLAYER_INPUT, false);
}

void TheButtonTower::Update() {
  if (noteUntil_ >= 0 && eng::Time::unscaledTimeExact() >= noteUntil_) {
    noteUntil_ = -1;
    if (eng::GameObject* n = note_.get()) n->SetActive(false);
  }
  ShowPricesAffordable();
}

void TheButtonTower::ShowPricesAffordable() {
  TheLevel* level = TheLevel::Instance.get();
  if (!level) return;
  const int coins = level->iOriginalCoin;
  if (eng::GameObject* buy = objBoardBuyTower.get(); buy && buy->activeInHierarchy())
    for (auto& ui : LIST_BUY_TOWER_UI) ui.ShowPriceAffordable(coins);
  Tower* t = SELECTED_TOWER.get();
  eng::GameObject* up = objBoardUpradeTower.get();
  if (t && up && up->activeInHierarchy() && t->eTowerLevel != TOWER_LEVEL::level_4)
    if (eng::Text* price = FirstTextChild(buUpgradeTower.get()))
      price->color = coins >= t->PriceToUpgradeNow() ? coPrice : coPriceShort;
}

// Made on first need, on the buy board's canvas: a board with one line, over the button.
void TheButtonTower::ShowLockedNote(eng::Button* _button, const std::string& _text) {
  eng::GameObject* board = objBoardBuyTower.get();
  if (!_button || !board) return;
  if (!note_) {
    eng::GameObject* n = eng::Engine::Get().CreateObject("LockedNote", &board->transform());
    auto* rt = n->AddComponent<eng::RectTransform>();
    rt->sizeDelta = kNoteSize;
    auto* bg = n->AddComponent<eng::Image>();
    bg->sprite = "UI/board";
    bg->raycastTarget = false;
    eng::GameObject* line = eng::Engine::Get().CreateObject("Text", &n->transform());
    line->AddComponent<eng::RectTransform>()->sizeDelta = {kNoteSize.x - 28, kNoteSize.y - 12};
    auto* t = line->AddComponent<eng::Text>();
    t->fontSize = 30;
    t->color = {1, 1, 1, 1};
    t->shrinkToFit = true;
    note_ = n;
    noteText_ = t;
  }
  if (eng::Text* t = noteText_.get()) t->text = _text;
  eng::GameObject* n = note_.get();
  n->transform().SetAsLastSibling();
  n->SetActive(true);
  eng::Rect r;
  if (eng::CanvasRectOf(_button->gameObject(), r)) {
    eng::Rect want{r.x + r.w / 2 - kNoteSize.x / 2, r.y + r.h + 8, kNoteSize.x, kNoteSize.y};
    eng::Rect kept = board_layout::KeepClear(want, board_layout::Room::Battle());
    PlaceAt(n, {kept.x + kept.w / 2, kept.y + kept.h / 2});
  }
  noteUntil_ = eng::Time::unscaledTimeExact() + kNoteSeconds;
}

void TheButtonTower::Show(const eng::Ref<eng::GameObject>& _obj, bool _on) {
  if (eng::GameObject* g = _obj.get()) g->SetActive(_on);
}

void TheButtonTower::SetSelectedTower(Tower* _tower) { SELECTED_TOWER = _tower; }

void TheButtonTower::InitBuyTowerUi() {
  TheDataManager::SaveBatch oneWrite;  // each kind the level unlocks saves the record
  for (auto& ui : LIST_BUY_TOWER_UI) ui.Init();
}

void TheButtonTower::UpdateBuyTowerUiInfo() {
  for (auto& ui : LIST_BUY_TOWER_UI) ui.ShowInfo();
}

void TheButtonTower::ShowBoard(Board _board) {
  switch (_board) {
    case Board::HideAll:
      Show(note_, false);
      noteUntil_ = -1;
      Show(AREA_NOT_ALLOW_PLAYER_INPUT, false);
      Show(objBoardBuyTower, false);
      Show(objBoardUpradeTower, false);
      Show(objBackgroundColliderForUI, true);
      if (eng::GameObject* a = ARROW.get()) a->transform().SetPosition(kParked);
      break;
    case Board::BuyTower:
      Show(AREA_NOT_ALLOW_PLAYER_INPUT, true);
      Show(objBoardBuyTower, true);
      Show(objBoardUpradeTower, false);
      Show(objBackgroundColliderForUI, false);
      PlaceBuyButtons();
      break;
    case Board::UpgradeOfSell:
      Show(AREA_NOT_ALLOW_PLAYER_INPUT, true);
      Show(objBoardBuyTower, false);
      Show(objBoardUpradeTower, true);
      Show(objBackgroundColliderForUI, false);
      PlaceUpgradeAndSell();
      ShowUpgradeAndSellPrices();
      ShowUpgradeButtonLook();
      break;
  }
}

void TheButtonTower::PlaceBuyButtons() {
  eng::GameObject* spot = OBJ_BUILD_POS.get();
  eng::Vec2 at;
  if (!spot || !CanvasPointOf(spot->transform().position(), eng::CanvasOf(objBoardBuyTower.get()), at)) return;
  std::vector<eng::Vec2> ring = board_layout::BuyRing(at, static_cast<int>(LIST_BUY_TOWER_UI.size()), board_layout::Room::Battle());
  for (size_t i = 0; i < LIST_BUY_TOWER_UI.size(); ++i)
    if (eng::Button* b = LIST_BUY_TOWER_UI[i].buButtonBuyTower.get()) {
      PlaceAt(b->gameObject(), ring[i]);
      AnnounceButton(b->gameObject());
    }
}

void TheButtonTower::PlaceUpgradeAndSell() {
  Tower* t = SELECTED_TOWER.get();
  eng::Vec2 at;
  if (!t || !CanvasPointOf(t->transform().position(), eng::CanvasOf(objBoardUpradeTower.get()), at)) return;
  board_layout::Actions a = board_layout::UpgradeAndSell(at, board_layout::Room::Battle());
  if (eng::Button* b = buUpgradeTower.get()) PlaceAt(b->gameObject(), a.upgrade), AnnounceButton(b->gameObject());
  if (eng::Button* b = buSellTower.get()) PlaceAt(b->gameObject(), a.sell), AnnounceButton(b->gameObject());
}

void TheButtonTower::ShowUpgradeAndSellPrices() {
  Tower* t = SELECTED_TOWER.get();
  if (!t) return;
  SetText(FirstTextChild(buUpgradeTower.get()), std::to_string(t->PriceToUpgradeNow()));
  SetText(FirstTextChild(buSellTower.get()), std::to_string(t->PriceToSellNow()));
}

void TheButtonTower::ShowUpgradeButtonLook() {
  Tower* t = SELECTED_TOWER.get();
  eng::Button* b = buUpgradeTower.get();
  if (!t || !b) return;
  bool top = t->eTowerLevel == TOWER_LEVEL::level_4;
  SetColor(b->GetComponent<eng::Image>(), top ? kGrey : kWhite);
  if (top) SetText(FirstTextChild(b), "");
}

void TheButtonTower::UpgradeTower(Properties _properties) {
  Tower* t = SELECTED_TOWER.get();
  if (!t) return;
  if (_properties == Properties::Upgrade) {
    if (t->eTowerLevel != TOWER_LEVEL::level_4) {
      TheObjPoolingManager::SpawnAt(ITEMS_POOLING::Smock, t->transform().position());
      t->UpgradeTower();
      ShowUpgradeAndSellPrices();
    }
    ShowUpgradeButtonLook();
    if (TowerInfoBoard* info = TowerInfoBoard::Current.get()) info->ShowContent(t);
    return;
  }
  // Sell: a fresh build spot where the tower stood, of the map's own look when it has one,
  // else of its kind of map; then the refund.
  TheLevel* level = TheLevel::Instance.get();
  TheObjPoolingManager* pm = TheObjPoolingManager::Instance.get();
  if (level && pm) {
    const eng::TemplateRef* own = TheMapLook::TowerPosOf(level->gameObject());
    const eng::TemplateRef& spot = own ? *own : pm->GetTowerPosObj(level->eKindOfMap);
    if (spot) eng::Instantiate(spot, t->transform().position());
    else eng::Log::Warning("selling a tower: the pool manager has no build-spot template for this map");
  }
  t->SellTower();
  ShowBoard(Board::HideAll);
  if (TowerInfoBoard* info = TowerInfoBoard::Current.get()) info->Hide();
}

// ---- the information board -------------------------------------------------------------------

std::string BoardInfoTower::FloatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

void BoardInfoTower::Reflect(eng::Fields& f) {
  f.Field("iImageIconTower", iImageIconTower);
  f.Field("txtRange", txtRange);
  f.Field("txtSpeedAttack", txtSpeedAttack);
  f.Field("txtDamage", txtDamage);
  f.Field("txtTowerName", txtTowerName);
  f.Field("imaStarLevel", imaStarLevel);
  f.Field("LIST_STAR", LIST_STAR);
  f.Check(LIST_STAR.size() == 4, "LIST_STAR", "4 level pictures, one per level");
  for (auto& s : LIST_STAR) f.Check(eng::Sprites::Exists(s), "LIST_STAR", eng::Sprites::Expectation(s));
}

void BoardInfoTower::Awake() { TowerInfoBoard::Current.Claim(this); }
void BoardInfoTower::Start() { gameObject()->SetActive(false); }
void BoardInfoTower::OnDestroy() { TowerInfoBoard::Current.Release(this); }

void BoardInfoTower::ShowContent(Tower* _tower) {
  if (!_tower) return;
  // The icon is the tower as it stands, at its level (the kind's record icon when it has no body).
  if (eng::Image* i = iImageIconTower.get()) {
    std::string body = _tower->BodySpriteAt(_tower->eTowerLevel);
    i->sprite = body.empty() ? RecordIcon(_tower->TOWER_DATA) : body;
  }
  if (const TowerData* d = _tower->TOWER_DATA) ShowRecordText(txtTowerName.get(), text_keys::TowerName(d->eTower), d->strTowerName);
  if (eng::Text* t = txtRange.get()) t->text = FloatText(_tower->fCurrentRange) + " m";
  if (eng::Text* t = txtSpeedAttack.get()) t->text = FloatText(_tower->fCurrentFireRate) + " s";
  if (eng::Text* t = txtDamage.get()) t->text = std::to_string(_tower->iCurrentDamage * _tower->NumberOfBulletNow());
  ShowLevelStar(eng::Value(_tower->eTowerLevel));
  eng::Vec2 at;
  if (auto* rt = GetComponent<eng::RectTransform>();
      rt && CanvasPointOf(_tower->transform().position(), eng::CanvasOf(gameObject()), at))
    PlaceAt(gameObject(), board_layout::InfoBeside(at, rt->sizeDelta, board_layout::Room::Battle()));
  gameObject()->SetActive(true);
}

void BoardInfoTower::ShowLevelStar(int _level) {
  eng::Image* i = imaStarLevel.get();
  if (i && _level >= 0 && _level < static_cast<int>(LIST_STAR.size())) i->sprite = LIST_STAR[static_cast<size_t>(_level)];
}

void BoardInfoTower::Hide() { gameObject()->SetActive(false); }

KEL_REGISTER_COMPONENT(TheButtonTower);
KEL_REGISTER_COMPONENT(BoardInfoTower);

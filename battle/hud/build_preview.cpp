#include "battle/hud/build_preview.h"

#include <algorithm>
#include <cmath>

#include "core/the_event_manager.h"

#include "battle/hud/board_layout.h"
#include "battle/hud/main_code_gameplay.h"
#include "battle/hud/the_button_tower.h"
#include "battle/the_level.h"
#include "battle/tower.h"
#include "core/popup_kind.h"
#include "platform/camera.h"
#include "platform/test_signals.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace {
bool PopupShowing() {
  PopupRequests* p = PopupRequests::Current.get();
  return p && p->IsShowing();
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The canvas point of the spot or tower the open board serves.
bool SubjectOnCanvas(eng::Button* _button, eng::Vec2& _out) {
  eng::GameObject* subject = TheButtonTower::OBJ_BUILD_POS.get();
  if (TheButtonTower* boards = TheButtonTower::Instance.get(); boards && _button == boards->buUpgradeTower.get())
    if (Tower* t = TheButtonTower::SELECTED_TOWER.get()) subject = t->gameObject();
  eng::Canvas* canvas = eng::CanvasOf(_button->gameObject());
  eng::Camera* cam = eng::Camera::main();
  if (!subject || !canvas || !cam) return false;
  _out = canvas->ScreenToCanvas(cam->WorldToScreenPoint(subject->transform().position()));
  return true;
}

void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* l = t.get()) l->text = s;
}
}  // namespace

void BuildPreview::Reflect(eng::Fields& f) {
  f.Field("objCircle", objCircle);
  f.Field("objPanel", objPanel);
  f.Field("objNextLevel", objNextLevel);
  f.Field("txtName", txtName);
  f.Field("txtRange", txtRange);
  f.Field("txtDamage", txtDamage);
  f.Field("txtInterval", txtInterval);
  f.Field("txtPrice", txtPrice);
  f.Field("coPrice", coPrice);
  f.Field("coPriceShort", coPriceShort);
}

bool BuildPreview::CurrentPreview(TowerPreview& _out, eng::Button** _button) {
  TheButtonTower* boards = TheButtonTower::Instance.get();
  TheLevel* level = TheLevel::Instance.get();
  if (!boards || !level || PopupShowing()) return false;
  // A locked kind's note is up: it says what the preview would, and where the preview stands.
  if (eng::GameObject* note = boards->LockedNote(); note && note->activeInHierarchy()) return false;
  eng::Button* hovered = eng::UISystem::Get().HoveredButton();
  if (!hovered) return false;
  if (_button) *_button = hovered;
  eng::GameObject* buy = boards->objBoardBuyTower.get();
  eng::GameObject* spot = TheButtonTower::OBJ_BUILD_POS.get();
  if (buy && buy->activeInHierarchy() && spot)
    for (auto& ui : boards->LIST_BUY_TOWER_UI)
      if (ui.buButtonBuyTower.get() == hovered)
        return BuyPreviewOf(ui.eTowerKind, spot->transform().position(), level->iOriginalCoin, _out);
  eng::GameObject* upgrade = boards->objBoardUpradeTower.get();
  Tower* tower = TheButtonTower::SELECTED_TOWER.get();
  if (upgrade && upgrade->activeInHierarchy() && tower && boards->buUpgradeTower.get() == hovered)
    return UpgradePreviewOf(*tower, level->iOriginalCoin, _out);
  return false;
}

void BuildPreview::Start() { Hide(); }

void BuildPreview::OnEnable() { TheEventManager::OnUpdateBoardInfo.Subscribe(this, &BuildPreview::Update); }
void BuildPreview::OnDisable() { TheEventManager::OnUpdateBoardInfo.Unsubscribe(this, &BuildPreview::Update); }

void BuildPreview::Update() {
  TowerPreview p;
  eng::Button* button = nullptr;
  if (CurrentPreview(p, &button)) Show(p, button);
  else Hide();
}

void BuildPreview::Hide() {
  if (eng::GameObject* c = objCircle.get(); c && c->activeSelf()) c->SetActive(false);
  if (eng::GameObject* p = objPanel.get(); p && p->activeSelf()) p->SetActive(false);
  shown_.clear();
}

void BuildPreview::Show(const TowerPreview& _p, eng::Button* _button) {
  if (eng::GameObject* c = objCircle.get()) {
    c->transform().SetPosition({_p.vAt.x, _p.vAt.y, 0});
    c->transform().SetLocalScale({_p.fRange, _p.fRange, 1});
    if (!c->activeSelf()) c->SetActive(true);
  }
  SetText(txtName, _p.strName);
  SetText(txtRange, BoardInfoTower::FloatText(_p.fRange) + " m");
  SetText(txtDamage, std::to_string(_p.iDamage));
  SetText(txtInterval, BoardInfoTower::FloatText(_p.fFireRate) + " s");
  SetText(txtPrice, _p.bLocked ? "-" : std::to_string(_p.iPrice));
  if (eng::Text* t = txtPrice.get()) t->color = _p.bAffordable ? coPrice : coPriceShort;
  bool upgrade = _p.eLevel != TOWER_LEVEL::level_1;
  if (eng::GameObject* n = objNextLevel.get(); n && n->activeSelf() != upgrade) n->SetActive(upgrade);
  if (eng::GameObject* panel = objPanel.get()) {
    if (!panel->activeSelf()) panel->SetActive(true);
    PlacePanel(_button);
  }
  // For scripts driving the real window: the circle's centre and radius in window pixels.
  std::string subject = eng::EnumName(_p.eTower) + " " + eng::EnumName(_p.eLevel);
  if (eng::TestSignals::Enabled() && subject != shown_)
    if (eng::Camera* cam = eng::Camera::main()) {
      eng::Vec2 c = cam->WorldToScreenPoint({_p.vAt.x, _p.vAt.y, 0});
      eng::Vec2 e = cam->WorldToScreenPoint({_p.vAt.x + _p.fRange, _p.vAt.y, 0});
      float h = static_cast<float>(eng::Screen::height());
      std::string line = "preview " + subject + " " + std::to_string(static_cast<int>(c.x)) + " " +
                         std::to_string(static_cast<int>(h - c.y)) + " " + std::to_string(static_cast<int>(e.x - c.x)) +
                         (_p.bAffordable ? " affordable" : " short");
      // And the panel's rectangle: left, top, right, bottom.
      eng::Rect r;
      eng::Canvas* canvas = nullptr;
      if (objPanel && eng::CanvasRectOf(objPanel.get(), r, &canvas) && canvas) {
        eng::Vec2 a = canvas->CanvasToScreen({r.x, r.y + r.h}), b = canvas->CanvasToScreen({r.x + r.w, r.y});
        for (float v : {a.x, h - a.y, b.x, h - b.y}) line += " " + std::to_string(static_cast<int>(v));
      }
      eng::TestSignals::Emit(line);
    }
  shown_ = subject;
}

// Beside the button, on the side away from the spot where there is room, clear of the screen's
// controls and of the board's other buttons.
void BuildPreview::PlacePanel(eng::Button* _button) {
  eng::GameObject* panel = objPanel.get();
  auto* rt = panel ? panel->GetComponent<eng::RectTransform>() : nullptr;
  eng::Rect b;
  if (!rt || !_button || !eng::CanvasRectOf(_button->gameObject(), b)) return;
  const eng::Vec2 size = rt->sizeDelta;
  std::vector<eng::Rect> others;
  if (TheButtonTower* boards = TheButtonTower::Instance.get()) {
    std::vector<eng::Button*> all{boards->buUpgradeTower.get(), boards->buSellTower.get()};
    for (auto& ui : boards->LIST_BUY_TOWER_UI) all.push_back(ui.buButtonBuyTower.get());
    for (eng::Button* o : all) {
      eng::Rect r;
      if (o && o != _button && o->gameObject()->activeInHierarchy() && eng::CanvasRectOf(o->gameObject(), r)) others.push_back(r);
    }
  }
  // The information board of the selected tower stays readable beside it.
  eng::Rect info{};
  bool infoShown = false;
  if (MainCode_Gameplay* mc = MainCode_Gameplay::Instance.get())
    if (BoardInfoTower* board = mc->m_boardInfoTower.get(); board && board->gameObject()->activeInHierarchy())
      infoShown = eng::CanvasRectOf(board->gameObject(), info);
  if (infoShown) others.push_back(info);
  board_layout::Room room = board_layout::Room::Battle();
  constexpr float kGap = 16;
  float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
  eng::Rect right{b.x + b.w + kGap, cy - size.y / 2, size.x, size.y};
  eng::Rect left{b.x - kGap - size.x, cy - size.y / 2, size.x, size.y};
  eng::Rect above{cx - size.x / 2, b.y + b.h + kGap, size.x, size.y};
  eng::Rect below{cx - size.x / 2, b.y - kGap - size.y, size.x, size.y};
  // Away from what the button serves first, so the panel leaves the spot and its ring in view.
  eng::Vec2 out{cx - room.canvas.w / 2, 0};
  if (eng::Vec2 subject; SubjectOnCanvas(_button, subject)) out = {cx - subject.x, cy - subject.y};
  std::vector<eng::Rect> tries;
  if (std::fabs(out.y) > std::fabs(out.x)) tries = out.y > 0 ? std::vector<eng::Rect>{above, right, left, below}
                                                             : std::vector<eng::Rect>{below, right, left, above};
  else tries = out.x >= 0 ? std::vector<eng::Rect>{right, above, below, left} : std::vector<eng::Rect>{left, above, below, right};
  // Then beyond the whole board (every button, the information board), beside or over it.
  eng::Rect all = b;
  for (const eng::Rect& o : others) {
    float x1 = std::max(all.x + all.w, o.x + o.w), y1 = std::max(all.y + all.h, o.y + o.h);
    all.x = std::min(all.x, o.x), all.y = std::min(all.y, o.y);
    all.w = x1 - all.x, all.h = y1 - all.y;
  }
  float midY = all.y + all.h / 2 - size.y / 2, midX = all.x + all.w / 2 - size.x / 2;
  for (float y : {cy - size.y / 2, midY}) {
    tries.push_back({all.x + all.w + kGap, y, size.x, size.y});
    tries.push_back({all.x - kGap - size.x, y, size.x, size.y});
  }
  tries.push_back({midX, all.y + all.h + kGap, size.x, size.y});
  tries.push_back({midX, all.y - kGap - size.y, size.x, size.y});
  eng::Rect chosen = board_layout::KeepClear(tries[0], room);
  for (const eng::Rect& t : tries) {
    eng::Rect kept = board_layout::KeepClear(t, room);
    bool moved = std::fabs(kept.x - t.x) + std::fabs(kept.y - t.y) > 0.5f;
    bool free = !Overlap(kept, b);
    for (const eng::Rect& o : others) free = free && !Overlap(kept, o);
    if (!moved && free) {
      chosen = kept;
      break;
    }
  }
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->SetAnchoredPosition({chosen.x + chosen.w / 2, chosen.y + chosen.h / 2});
}

KEL_REGISTER_COMPONENT(BuildPreview);

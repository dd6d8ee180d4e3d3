#include "battle/hud/wave_preview.h"

#include <algorithm>
#include <cmath>

#include "battle/hud/board_layout.h"
#include "battle/the_items.h"
#include "battle/the_level.h"
#include "battle/the_starting_wave_mark.h"
#include "core/config/enemies_data.h"
#include "battle/game_data.h"
#include "core/popup_kind.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/localization.h"
#include "platform/physics.h"
#include "platform/templates.h"
#include "platform/test_signals.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "core/config/text_keys.h"
#include "services/language_manager.h"

namespace {
constexpr float kTagColumn = 124;  // the width the flying and boss tags take in a row

bool PopupShowing() {
  PopupRequests* p = PopupRequests::Current.get();
  return p && p->IsShowing();
}

void SetActive(const eng::Ref<eng::GameObject>& g, bool on) {
  if (eng::GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}

// The picture of an enemy kind, as the encyclopedia shows it.
std::string PictureOf(ENEMY _kind) { return "Enemies/" + eng::EnumName(_kind) + "/walk_0"; }

// The point under a hovering pointer, on the canvas of `_panel`.
bool PointerOnCanvas(const eng::GameObject* _panel, eng::Vec2& _out) {
  eng::Canvas* c = eng::CanvasOf(_panel);
  if (!c || !eng::Input::PointerHovers()) return false;
  _out = c->ScreenToCanvas(eng::Input::PointerPosition());
  return true;
}
}  // namespace

void WavePreview::Row::Reflect(eng::Fields& f) {
  f.Field("objRow", objRow);
  f.Field("imaIcon", imaIcon);
  f.Field("txtCount", txtCount);
  f.Field("txtName", txtName);
  f.Field("txtTag", txtTag);
}

void WavePreview::Panel::Reflect(eng::Fields& f) {
  f.Field("objPanel", objPanel);
  f.Field("LIST_ROW", LIST_ROW);
}

void WavePreview::Reflect(eng::Fields& f) {
  f.Field("LIST_PANEL", LIST_PANEL);
  f.Field("fCompactWidth", fCompactWidth);
  f.Field("fOpenWidth", fOpenWidth);
  f.Field("fRowHeight", fRowHeight);
  f.Field("fTitleHeight", fTitleHeight);
}

std::vector<TheStartingWaveMark*> WavePreview::ShowingMarks() {
  std::vector<TheStartingWaveMark*> out;
  if (TheLevel* level = TheLevel::Instance.get())
    for (auto& m : level->LIST_STARTING_MARK)
      if (TheStartingWaveMark* mark = m.get(); mark && mark->gameObject()->activeInHierarchy()) out.push_back(mark);
  return out;
}

bool WavePreview::Hovered(const TheStartingWaveMark* _mark) {
  eng::Camera* cam = eng::Camera::main();
  if (!_mark || !cam || !eng::Input::PointerHovers()) return false;
  eng::Vec2 w = cam->ScreenToWorldPoint(eng::Input::PointerPosition()).xy();
  for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll(w))
    for (eng::Transform* t = &c->transform(); t; t = t->parent())
      if (t->gameObject() == _mark->gameObject()) return true;
  return false;
}

void WavePreview::Start() {
  for (auto& p : LIST_PANEL) SetActive(p.objPanel, false);
}

void WavePreview::Update() {
  std::vector<TheStartingWaveMark*> marks = PopupShowing() ? std::vector<TheStartingWaveMark*>{} : ShowingMarks();
  TheLevel* level = TheLevel::Instance.get();
  Spots();  // taken before the player can build on any
  said_.resize(LIST_PANEL.size());
  chosen_.resize(LIST_PANEL.size());
  for (size_t i = 0; i < LIST_PANEL.size(); ++i) {
    Panel& panel = LIST_PANEL[i];
    std::vector<ComingEnemies> list;
    if (i < marks.size() && level) list = ComingWaveOf(*level, marks[i]);
    if (list.empty()) {
      SetActive(panel.objPanel, false);
      said_[i].clear();
      continue;
    }
    bool open = Hovered(marks[i]);
    eng::Vec2 at;
    eng::Rect r;
    if (!open && panel.objPanel && PointerOnCanvas(panel.objPanel.get(), at) && eng::CanvasRectOf(panel.objPanel.get(), r))
      open = panel.objPanel->activeSelf() && r.Contains(at);
    SetActive(panel.objPanel, true);
    Fill(panel, list, open);
    Place(i, *marks[i]);
    // For scripts driving the real window: what the panel says, once per change.
    if (!eng::TestSignals::Enabled()) continue;
    std::string says;
    for (auto& e : list)
      says += " " + eng::EnumName(e.eEnemy) + "x" + std::to_string(e.iCount) + (e.bFlying ? "+flying" : "") + (e.bBoss ? "+boss" : "");
    if (open) says += " open";
    if (says != said_[i]) {
      eng::TestSignals::Emit("wave preview " + std::to_string(i + 1) + says);
      said_[i] = says;
    }
  }
}

void WavePreview::Fill(Panel& _panel, const std::vector<ComingEnemies>& _list, bool _open) {
  // Without a flying or boss kind the names move up into the tags' column.
  bool tags = false;
  for (size_t r = 0; r < _list.size() && r < _panel.LIST_ROW.size(); ++r) tags = tags || _list[r].bFlying || _list[r].bBoss;
  float saved = tags ? 0 : kTagColumn;
  for (size_t r = 0; r < _panel.LIST_ROW.size(); ++r) {
    Row& row = _panel.LIST_ROW[r];
    bool used = r < _list.size();
    SetActive(row.objRow, used);
    if (!used) continue;
    const ComingEnemies& e = _list[r];
    if (eng::Image* i = row.imaIcon.get()) i->sprite = PictureOf(e.eEnemy);
    if (eng::Text* t = row.txtCount.get()) t->text = "\xC3\x97" + std::to_string(e.iCount);  // ×N
    if (eng::Text* t = row.txtName.get()) {
      if (const EnemiesData* d = EnemyRecord(e.eEnemy)) ShowRecordText(t, text_keys::EnemyName(e.eEnemy), d->strName);
      else ShowUntranslated(t, eng::EnumName(e.eEnemy));
      if (t->gameObject()->activeSelf() != _open) t->gameObject()->SetActive(_open);
      if (auto* rt = t->GetComponent<eng::RectTransform>()) {
        if (nameX_ < 0) nameX_ = rt->anchoredPosition().x;
        rt->SetAnchoredPosition({nameX_ - saved, rt->anchoredPosition().y});
      }
    }
    if (eng::Text* t = row.txtTag.get()) {
      if (e.bBoss || e.bFlying) ShowTranslated(t, e.bBoss ? strBossKey : strFlyingKey);
      else ShowUntranslated(t, "");
      t->color = e.bBoss ? coBoss : coFlying;
    }
  }
  if (auto* rt = _panel.objPanel ? _panel.objPanel->GetComponent<eng::RectTransform>() : nullptr) {
    int rows = static_cast<int>(std::min(_list.size(), _panel.LIST_ROW.size()));
    rt->sizeDelta = {_open ? fOpenWidth - saved : fCompactWidth, fTitleHeight + fRowHeight * static_cast<float>(rows) + 30};
  }
}

// Beside the mark, inside the picture, off the screen's controls and the other marks and, where a
// place allows, off every build spot's tower. The place is chosen for the closed panel and kept
// while it is open, so a panel opened under the pointer grows from where it stood rather than
// jumping away from the pointer.
void WavePreview::Place(size_t _index, const TheStartingWaveMark& _mark) {
  eng::GameObject* go = LIST_PANEL[_index].objPanel.get();
  auto* rt = go ? go->GetComponent<eng::RectTransform>() : nullptr;
  eng::Canvas* canvas = go ? eng::CanvasOf(go) : nullptr;
  eng::Camera* cam = eng::Camera::main();
  if (!rt || !canvas || !cam) return;
  eng::Vec2 m = canvas->ScreenToCanvas(cam->WorldToScreenPoint(_mark.transform().position()));
  eng::Vec2 size = rt->sizeDelta;
  Chosen& c = chosen_[_index];
  if (c.mark.x != m.x || c.mark.y != m.y || c.height != size.y) c = Choose(_mark, m, size.y, *canvas, *cam);
  eng::Rect r = board_layout::PanelOn(c.at, m, size, c.room);
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->SetAnchoredPosition({r.x + r.w / 2, r.y + r.h / 2});
}

// The search for the closed panel's place among the level's towers and its other marks.
WavePreview::Chosen WavePreview::Choose(const TheStartingWaveMark& _mark, eng::Vec2 _at, float _height, eng::Canvas& _canvas,
                                        eng::Camera& _cam) {
  Chosen c;
  c.mark = _at;
  c.height = _height;
  auto toCanvas = [&](eng::Vec3 w) { return _canvas.ScreenToCanvas(_cam.WorldToScreenPoint(w)); };
  std::vector<eng::Rect> towers;
  for (eng::Vec2 s : Spots()) {
    const eng::Rect& b = board_layout::kTowerBox;
    eng::Vec2 lo = toCanvas({s.x + b.x, s.y + b.y, 0}), hi = toCanvas({s.x + b.x + b.w, s.y + b.y + b.h, 0});
    towers.push_back({std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)});
  }
  // The other marks are touched to call their waves early: the panel keeps off them as off the
  // screen's controls.
  c.room = board_layout::Room::Battle();
  if (TheLevel* level = TheLevel::Instance.get())
    for (auto& other : level->LIST_STARTING_MARK)
      if (TheStartingWaveMark* o = other.get(); o && o != &_mark) {
        eng::Vec2 p = toCanvas(o->transform().position());
        constexpr float kHalf = board_layout::kMarkHalfWidth;
        c.room.controls.push_back({p.x - kHalf, p.y - kHalf, 2 * kHalf, 2 * kHalf});
      }
  c.at = board_layout::PanelBeside(_at, {fCompactWidth, _height}, towers, c.room);
  return c;
}

// Where the level's build spots stand, taken when the level first shows: a spot built on is gone,
// but its tower stands where it was, and a sold tower leaves a spot there again.
const std::vector<eng::Vec2>& WavePreview::Spots() {
  TheLevel* level = TheLevel::Instance.get();
  if (spotsOf_.get() == level) return spots_;
  spotsOf_ = level;
  spots_.clear();
  chosen_.assign(chosen_.size(), Chosen{});  // chosen among the last level's towers
  if (level)
    for (TheItems* item : level->gameObject()->GetComponentsInChildren<TheItems>())
      if (item->m_items == ITEMS::PointBuilding) spots_.push_back(item->transform().position().xy());
  return spots_;
}

KEL_REGISTER_COMPONENT(WavePreview);

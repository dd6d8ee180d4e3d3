#include "battle/hud/wave_preview.h"

#include <algorithm>
#include <cmath>

#include "battle/hud/battle_obstacles.h"
#include "battle/hud/board_layout.h"
#include "battle/the_items.h"
#include "battle/the_level.h"
#include "battle/the_starting_wave_mark.h"
#include "core/config/enemies_data.h"
#include "battle/game_data.h"
#include "core/popup_kind.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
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
  Current.Claim(this);
  for (auto& p : LIST_PANEL) SetActive(p.objPanel, false);
}

void WavePreview::Update() {
  std::vector<TheStartingWaveMark*> marks = PopupShowing() ? std::vector<TheStartingWaveMark*>{} : ShowingMarks();
  TheLevel* level = TheLevel::Instance.get();
  said_.resize(LIST_PANEL.size());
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

namespace {
// Where nothing beside the mark is clear, a panel may stand anywhere in the picture that is: a
// panel over a tower hides what a player builds there.
constexpr float kFarthestPlace = 2200;
}  // namespace

const WavePreview::Layout& WavePreview::LayoutFor(TheLevel& _level, eng::Canvas& _canvas, eng::Camera& _cam, int _wave) {
  if (layout_.level.get() == &_level && layout_.wave == _wave && layout_.places.size() == _level.LIST_STARTING_MARK.size())
    return layout_;
  layout_.level = &_level;
  layout_.wave = _wave;
  layout_.places.clear();
  const BattleObstacles ob = ObstaclesOf(_level, _canvas, _cam);
  size_t rows = 0;
  for (const Panel& p : LIST_PANEL) rows = std::max(rows, p.LIST_ROW.size());
  std::vector<eng::Rect> taken;
  for (size_t k = 0; k < ob.marks.size(); ++k) {
    const size_t kinds = std::min(rows, WaveOf(_level, _level.LIST_STARTING_MARK[k].get(), _wave).size());
    if (kinds == 0) {  // no panel by this mark in this wave
      layout_.places.push_back({});
      continue;
    }
    const eng::Vec2 size{fCompactWidth, fTitleHeight + fRowHeight * static_cast<float>(kinds) + 30};
    const eng::Rect& face = ob.marks[k];
    const eng::Vec2 m{face.x + face.w / 2, face.y + face.h / 2};
    // The other marks, the entrances and the panels placed before are kept clear as the
    // screen's controls are.
    board_layout::Room room = board_layout::Room::Battle();
    for (size_t j = 0; j < ob.marks.size(); ++j)
      if (j != k) room.controls.push_back(ob.marks[j]);
    room.controls.insert(room.controls.end(), ob.entrances.begin(), ob.entrances.end());
    room.controls.insert(room.controls.end(), taken.begin(), taken.end());
    eng::Rect r = board_layout::PanelOn(board_layout::PanelBeside(m, size, ob.towers, room), m, size, room);
    board_layout::Room off = room;  // the mark's own face too, from here on
    off.controls.push_back(face);
    if (!board_layout::ClearOf(r, ob.towers, off))
      r = board_layout::NearestClear(board_layout::PanelOn({board_layout::Beside::Middle, 0}, m, size, room), ob.towers, off,
                                     kFarthestPlace, 16);
    layout_.places.push_back(r);
    taken.push_back(r);
  }
  return layout_;
}

// In the place chosen for its mark in this wave; opened under the pointer it grows from where it stood, away from the mark, inside the picture.
void WavePreview::Place(size_t _index, const TheStartingWaveMark& _mark) {
  eng::GameObject* go = LIST_PANEL[_index].objPanel.get();
  auto* rt = go ? go->GetComponent<eng::RectTransform>() : nullptr;
  eng::Canvas* canvas = go ? eng::CanvasOf(go) : nullptr;
  eng::Camera* cam = eng::Camera::main();
  TheLevel* level = TheLevel::Instance.get();
  if (!rt || !canvas || !cam || !level) return;
  const Layout& l = LayoutFor(*level, *canvas, *cam, level->iCurrentWave + 1);
  size_t k = 0;
  while (k < level->LIST_STARTING_MARK.size() && level->LIST_STARTING_MARK[k].get() != &_mark) ++k;
  if (k >= l.places.size() || l.places[k].w <= 0) return;
  const eng::Rect& place = l.places[k];
  const eng::Vec2 m = canvas->ScreenToCanvas(cam->WorldToScreenPoint(_mark.transform().position()));
  const eng::Vec2 size = rt->sizeDelta;
  const bool growLeft = place.x + place.w / 2 < m.x;
  eng::Rect r{growLeft ? place.x + place.w - size.x : place.x, place.y + place.h - size.y, size.x, size.y};
  const eng::Rect& view = board_layout::Room::Battle().canvas;
  r.x = std::clamp(r.x, view.x, std::max(view.x, view.x + view.w - r.w));
  r.y = std::clamp(r.y, view.y, std::max(view.y, view.y + view.h - r.h));
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->SetAnchoredPosition({r.x + r.w / 2, r.y + r.h / 2});
}

void WavePreview::OnDestroy() { Current.Release(this); }

KEL_REGISTER_COMPONENT(WavePreview);

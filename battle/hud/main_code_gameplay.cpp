#include "battle/hud/main_code_gameplay.h"

#include "battle/battle_links.h"
#include "battle/game_data.h"
#include "battle/hud/the_button_tower.h"
#include "battle/the_items.h"
#include "battle/tower.h"
#include "core/the_game_status_manager.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "core/popup_kind.h"
#include "services/the_popup_manager.h"

namespace {
bool PopupShowing() {
  PopupRequests* p = PopupRequests::Current.get();
  return p && p->IsShowing();
}
}  // namespace

std::string MainCode_Gameplay::LevelPath(int levelIndex) { return "Levels/LEVEL_" + std::to_string(levelIndex + 1); }

void MainCode_Gameplay::Reflect(eng::Fields& f) {
  f.Field("m_BoardMark", m_BoardMark);
  f.Field("m_boardInfoTower", m_boardInfoTower);
}

void MainCode_Gameplay::Awake() {
  eng::Time::SetTargetFrameRate(60);
  if (eng::GameObject* cam = eng::GameObject::Find("Main Camera")) m_CameraMain = cam->GetComponent<eng::Camera>();
  if (ThePopupManager* pm = ThePopupManager::Instance.get()) pm->SetCameraForPopupCanvas(m_CameraMain);
  if (!Instance.ClaimOrDestroy(this)) return;
  TheGameStatusManager::SetGameStatus(TheGameStatusManager::GAME_STATUS::Loading);
  LoadLevel();
  if (m_BoardMark) m_BoardMark->transform().SetPosition(kParked);
}

void MainCode_Gameplay::OnDestroy() { Instance.Release(this); }

void MainCode_Gameplay::LoadLevel() {
  // A level without a template falls back to the first one.
  std::string path = LevelPath(CurrentLevelIndex());
  if (!eng::Resources::Exists(path)) {
    eng::Log::Warning("there is no level index " + std::to_string(CurrentLevelIndex()) + " (" + path +
                      ") in the campaign; the first level opens instead");
    path = LevelPath(0);
  }
  eng::LoadError err;
  const eng::Template* t = eng::Resources::LoadTemplate(path, &err);
  if (!t) {
    eng::Log::Error("the level cannot load: " + err.ToString());
    return;
  }
  eng::Instantiate(t, nullptr);
}

void MainCode_Gameplay::Start() {
  if (Instance.get() != this) return;
  PlayBattleMusic();
  if (CurrentLevelIndex() == 0 && CurrentMode() == DIFFICUFT::Normal)
    if (PopupRequests* p = PopupRequests::Current.get()) p->Show(POP_UP::Tutorial, 1.2f);
}

void MainCode_Gameplay::OnDisable() {
  if (Instance.get() == this) SavePlayerRecord();
}

void MainCode_Gameplay::InputPlayer() {
  // Only the frame in which a touch begins, and not while a popup or a control takes it.
  if (!eng::Input::PointerPressed() || eng::Input::PointerOverUI() || PopupShowing()) return;
  if (!m_CameraMain) return;
  vInputMouse = m_CameraMain->ScreenToWorldPoint(eng::Input::PointerPosition()).xy();
  // An armed power-up is dropped on the map under the touch, whatever walks or lies there.
  _hit = eCURRENT_INPUT == INPUT_PLAYER::ReadyToUseSkill ? TouchableAt(vInputMouse) : eng::Physics2D::OverlapPoint(vInputMouse);
  if (!_hit) return;
  if (auto* item = _hit->gameObject()->GetComponent<TheItems>()) {
    _currentObj = item;
    ProcessItem(item);
  }
}

// The nearest collider at the point that the player can touch. Enemies and traps carry trigger
// areas of their own and stand in front of the map: this looks through them to what lies below.
eng::Collider2D* MainCode_Gameplay::TouchableAt(eng::Vec2 _world) {
  eng::Collider2D* best = nullptr;
  float bestZ = 0;
  for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll(_world)) {
    if (!c->GetComponent<TheItems>()) continue;
    float z = c->transform().position().z;
    if (!best || z <= bestZ) {
      best = c;
      bestZ = z;
    }
  }
  return best;
}

void MainCode_Gameplay::ProcessItem(TheItems* item) {
  if (eCURRENT_INPUT == INPUT_PLAYER::ReadyToUseSkill) {
    if (PowerUpRelease* p = PowerUpRelease::Current.get()) p->ReleaseArmedAt(vInputMouse);
    return;
  }
  switch (item->m_items) {
    case ITEMS::Background:
      // A second tap on what the open board serves is a tap on it again: its board stays open.
      if (TheItems* again = ShownBoardsSubjectAt(vInputMouse)) {
        ProcessItem(again);
        break;
      }
      if (BuildBoards* b = BuildBoards::Current.get()) b->ShowBoard(BuildBoards::Board::HideAll);
      if (m_BoardMark) m_BoardMark->transform().SetPosition(kParked);
      if (BoardInfoTower* i = m_boardInfoTower.get()) i->Hide();
      break;
    case ITEMS::PointBuilding:
      if (m_BoardMark) m_BoardMark->transform().SetPosition(item->transform().position() + eng::Vec3{0, 1, 0});
      if (BuildBoards* b = BuildBoards::Current.get()) {
        b->SetTowerPosToBuild(item->gameObject());
        b->ShowBoard(BuildBoards::Board::BuyTower);
      }
      if (BoardInfoTower* i = m_boardInfoTower.get()) i->Hide();
      break;
    case ITEMS::Tower:
    case ITEMS::Hero:
      SelectTower(item);
      break;
    case ITEMS::StartingWaveMark:
      break;  // a wave mark takes its own touch
  }
}

// While a board is open the blocking area takes every touch; one on the very spot or tower the
// board serves is the player tapping it again, not tapping away.
TheItems* MainCode_Gameplay::ShownBoardsSubjectAt(eng::Vec2 _world) {
  TheButtonTower* boards = TheButtonTower::Instance.get();
  if (!boards) return nullptr;
  eng::GameObject* buy = boards->objBoardBuyTower.get();
  eng::GameObject* upgrade = boards->objBoardUpradeTower.get();
  eng::GameObject* spot = buy && buy->activeSelf() ? TheButtonTower::OBJ_BUILD_POS.get() : nullptr;
  Tower* tower = upgrade && upgrade->activeSelf() ? TheButtonTower::SELECTED_TOWER.get() : nullptr;
  if (!spot && !tower) return nullptr;
  for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll(_world)) {
    bool subject = (spot && c->gameObject() == spot) || (tower && c->gameObject() == tower->gameObject());
    if (subject) return c->GetComponent<TheItems>();
  }
  return nullptr;
}

KEL_REGISTER_COMPONENT(MainCode_Gameplay);

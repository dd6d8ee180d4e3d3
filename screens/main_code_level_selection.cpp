/*
 * Lays out the level map from the player's star records and sends its buttons to scenes and
 * popups. Awake claims the shared Instance and hands the camera to the popup layer; Start then
 * writes the star total, binds the buttons and calls Init, which decides for each slot whether it
 * is concealed, hidden or set up, and where the board stands. Scene changes and popups go through
 * SceneRequests and PopupRequests, which are looked up at each use and may be absent.
 */
#include "screens/main_code_level_selection.h"

#include "core/popup_kind.h"
#include "core/scene_requests.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "platform/camera.h"
#include "platform/draw/sprites.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "screens/button_level.h"
#include "services/game_links.h"
#include "services/the_ads_manager.h"
#include "services/the_platform_manager.h"
#include "services/the_popup_manager.h"

namespace {
void ShowPopup(POP_UP kind) {
  if (PopupRequests* p = PopupRequests::Current.get()) p->Show(kind);
}

// Reports a list of the wrong length or a picture that does not exist. Only the mode lists must
// hold four entries, because star counts 0 to 3 index them; the map icons may be any number, as
// GetSpriteIconMap checks its range.
void CheckPictures(eng::Fields& f, std::string_view name, const std::vector<std::string>& list, bool fourStarCounts) {
  if (fourStarCounts) f.Check(list.size() == 4, name, "four pictures, for 0 to 3 stars");
  for (const std::string& s : list) f.Check(eng::Sprites::Exists(s), name, eng::Sprites::Expectation(s));
}
}  // namespace

void MainCode_LevelSelection::Reflect(eng::Fields& f) {
  f.Field("GroupButtonLevel", GroupButtonLevel);
  f.Field("m_ScrollRectLevel", m_ScrollRectLevel);
  f.Field("buBack", buBack);
  f.Field("buSetting", buSetting);
  f.Field("buShop", buShop);
  f.Field("buUpgrade", buUpgrade);
  f.Field("buBook", buBook);
  f.Field("buRewardedVideo", buRewardedVideo);
  f.Field("buAcheivenment", buAcheivenment);
  f.Field("buLeaderboard", buLeaderboard);
  f.Field("buHeroRoom", buHeroRoom);
  f.Field("txtTotalStar", txtTotalStar);
  f.Field("LIST_SPRITE_OF_BUTTON_LEVEL_NORMAL", LIST_SPRITE_OF_BUTTON_LEVEL_NORMAL);
  f.Field("LIST_SPRITE_OF_BUTTON_LEVEL_HARD", LIST_SPRITE_OF_BUTTON_LEVEL_HARD);
  f.Field("LIST_SPRITE_OF_BUTTON_LEVEL_NIGHTMATE", LIST_SPRITE_OF_BUTTON_LEVEL_NIGHTMATE);
  f.Field("LIST_SPRITE_ICON_MAP", LIST_SPRITE_ICON_MAP);
  f.Field("objBoardYouAreHere", objBoardYouAreHere);
  CheckPictures(f, "LIST_SPRITE_OF_BUTTON_LEVEL_NORMAL", LIST_SPRITE_OF_BUTTON_LEVEL_NORMAL, true);
  CheckPictures(f, "LIST_SPRITE_OF_BUTTON_LEVEL_HARD", LIST_SPRITE_OF_BUTTON_LEVEL_HARD, true);
  CheckPictures(f, "LIST_SPRITE_OF_BUTTON_LEVEL_NIGHTMATE", LIST_SPRITE_OF_BUTTON_LEVEL_NIGHTMATE, true);
  CheckPictures(f, "LIST_SPRITE_ICON_MAP", LIST_SPRITE_ICON_MAP, false);
}

void MainCode_LevelSelection::Awake() {
  eng::Time::SetTargetFrameRate(60);
  if (eng::GameObject* cam = eng::GameObject::Find("Main Camera"))
    if (ThePopupManager* pm = ThePopupManager::Instance.get()) pm->SetCameraForPopupCanvas(cam->GetComponent<eng::Camera>());
  Instance.Claim(this);
}

void MainCode_LevelSelection::OnDestroy() { Instance.Release(this); }

void MainCode_LevelSelection::Start() {
  if (m_ScrollRectLevel) m_ScrollRectLevel->SetNormalizedPosition({0, 1});
  if (txtTotalStar)
    txtTotalStar->text = std::to_string(TheDataManager::THE_PLAYER_DATA.GetTotalStar(DIFFICUFT::Normal));
  for (eng::Button* b : {buBack.get(), buSetting.get(), buShop.get(), buUpgrade.get(), buBook.get(),
                         buRewardedVideo.get()})
    BindButton(b, this);
  Init();
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
  // The once-a-run advertisement on the way into the map; a failing network changes nothing here.
  if (TheAdsManager* ads = TheAdsManager::Instance.get()) ads->ShowFullAdsOneTimeInGame();
}

void MainCode_LevelSelection::Update() {
  // The back key leaves the map for the menu, as the back button does, unless a popup is open.
  if (!eng::Input::BackReleased()) return;
  // Without a popup service the map counts as having no popup open, so the key still works.
  PopupRequests* p = PopupRequests::Current.get();
  if (p && p->IsShowing()) return;
  // With no back button assigned this passes null, which SetButton ignores.
  SetButton(buBack.get());
}

void MainCode_LevelSelection::SetButton(eng::Button* _bu) {
  if (!_bu) return;
  if (_bu == buBack.get()) {
    LoadScene(SCENE::Menu, true);
  } else if (_bu == buSetting.get()) {
    ShowPopup(POP_UP::Setting);
  } else if (_bu == buShop.get()) {
    ShowPopup(POP_UP::Shop);
    OpenShopTab(ShopTab::PowerUps);
  } else if (_bu == buUpgrade.get()) {
    LoadScene(SCENE::Upgrade, false);
  } else if (_bu == buBook.get()) {
    LoadScene(SCENE::Encyclopedia, false);
  } else if (_bu == buRewardedVideo.get()) {
    ShowPopup(POP_UP::RewardedVideo);
  }
}

// isBack does not change where the game goes: MySceneManager uses it only to choose between the
// back and the next click sound.
void MainCode_LevelSelection::LoadScene(SCENE scene, bool isBack) {
  if (SceneRequests* s = SceneRequests::Current.get()) s->LoadScene(scene, isBack);
  else eng::Log::Warning("no scene manager to load " + eng::EnumName(scene));
}

// Zero without a platform manager, which makes Init conceal every level button.
int MainCode_LevelSelection::TotalLevels() {
  ThePlatformManager* pm = ThePlatformManager::Instance.get();
  return pm ? pm->TOTAL_LEVEL_IN_GAME : 0;
}

// Child order is the level index, and a child without a ButtonLevel is skipped but still uses up
// its index. For example, with Normal stars 3, 2, -1, -1 over four levels, 0 and 1 are won, 2
// follows a won level and gets the board with the number 3, and 3 follows an unwon level and is
// hidden.
void MainCode_LevelSelection::Init() {
  if (!GroupButtonLevel) return;
  const ThePlayerData& rec = TheDataManager::THE_PLAYER_DATA;
  const int total = TotalLevels();
  // The board stands over the next level; a finished campaign has none.
  if (objBoardYouAreHere) objBoardYouAreHere->SetActive(false);
  eng::Transform& group = GroupButtonLevel->transform();
  for (int i = 0; i < group.childCount(); ++i) {
    eng::GameObject* go = group.GetChild(i)->gameObject();
    ButtonLevel* b = go->GetComponent<ButtonLevel>();
    if (!b) continue;
    if (i >= total) {
      // A slot for a level the campaign does not have yet: hidden, in every build.
      b->Conceal();
      continue;
    }
    const int n = rec.GetStar(i, DIFFICUFT::Normal);
    const int h = rec.GetStar(i, DIFFICUFT::Hard);
    const int m = rec.GetStar(i, DIFFICUFT::Nightmate);
    // A won level takes the hardest mode that has a star: Normal 3, Hard 1, Nightmate 0 is set up
    // as Hard with 1 star.
    if (n >= 1) {
      if (m >= 1) b->Init(i, m, DIFFICUFT::Nightmate, false);
      else if (h >= 1) b->Init(i, h, DIFFICUFT::Hard, false);
      else b->Init(i, n, DIFFICUFT::Normal, false);
    } else if (i == 0) {
      // The first level has no level before it, so it is handled ahead of the test on i - 1 and is
      // open even without a star.
      b->Init(0, n, DIFFICUFT::Normal, false);
      MoveBoardTo(go, kBoardRiseFirst, 1);
    } else if (n == -1 && rec.GetStar(i - 1, DIFFICUFT::Normal) < 1) {
      // Only -1 can hide a level: one recorded as 0 stays open whatever the level before it has.
      b->Hide(i);
    } else {
      // n can be -1 here, for a level opened by a win on the one before, and is passed on
      // unchanged.
      b->Init(i, n, DIFFICUFT::Normal, false);
      // If several slots get here, the board ends over the last of them, since each call moves it
      // again.
      MoveBoardTo(go, kBoardRiseNext, i + 1);
    }
  }
}

// Shows the board, writes the number and then places it. If either rectangle cannot be had, the
// board is still visible with its new number but stays where it was.
void MainCode_LevelSelection::MoveBoardTo(eng::GameObject* button, float riseUnits, int levelNumber) {
  eng::GameObject* board = objBoardYouAreHere.get();
  if (!board) return;
  board->SetActive(true);
  if (board->transform().childCount() > 0)
    if (auto* t = board->transform().GetChild(0)->gameObject()->GetComponentInChildren<eng::Text>(true))
      t->text = std::to_string(levelNumber);
  // Move the board's pivot to the button's centre, raised; both lie on the map's canvas.
  eng::Rect target, own;
  auto* rt = board->GetComponent<eng::RectTransform>();
  if (!rt || !eng::CanvasRectOf(button, target) || !eng::CanvasRectOf(board, own)) return;
  // The pivot is a fraction of the board's size. A button at (100, 200) sized 80 by 60 with a rise
  // of 0.3 wants the pivot at (140, 260); a 100 by 40 board at (0, 0) with pivot (0.5, 0) has it
  // at (50, 0), so the board moves by (90, 260).
  const eng::Vec2 pivotNow{own.x + own.w * rt->pivot.x, own.y + own.h * rt->pivot.y};
  const eng::Vec2 pivotWanted{target.x + target.w * 0.5f, target.y + target.h * 0.5f + riseUnits * kPixelsPerUnit};
  rt->SetAnchoredPosition(rt->anchoredPosition() + (pivotWanted - pivotNow));
}

std::string MainCode_LevelSelection::GetSpriteIconMap(int _level) const {
  if (_level < 0 || _level >= static_cast<int>(LIST_SPRITE_ICON_MAP.size())) return {};
  return LIST_SPRITE_ICON_MAP[static_cast<size_t>(_level)];
}

// Returns a reference into this component, so it must not be kept beyond the component's life.
// Normal shares the final return, which also serves a value outside the enum.
const std::vector<std::string>& MainCode_LevelSelection::SpritesOfMode(DIFFICUFT mode) const {
  switch (mode) {
    case DIFFICUFT::Hard: return LIST_SPRITE_OF_BUTTON_LEVEL_HARD;
    case DIFFICUFT::Nightmate: return LIST_SPRITE_OF_BUTTON_LEVEL_NIGHTMATE;
    case DIFFICUFT::Normal: break;
  }
  return LIST_SPRITE_OF_BUTTON_LEVEL_NORMAL;
}

// Labels count from 1 while level indexes count from 0. The number is the child's position, so it
// goes stale when children are reordered.
void MainCode_LevelSelection::ShowNumberOfLevelButton() {
  if (!GroupButtonLevel) return;
  eng::Transform& group = GroupButtonLevel->transform();
  for (int i = 0; i < group.childCount(); ++i) {
    eng::GameObject* go = group.GetChild(i)->gameObject();
    if (auto* t = go->GetComponentInChildren<eng::Text>(true)) t->text = std::to_string(i + 1);
    go->name = std::to_string(i + 1);
  }
}

KEL_REGISTER_COMPONENT(MainCode_LevelSelection);

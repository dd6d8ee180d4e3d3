#include "battle/the_starting_wave_mark.h"

#include "battle/the_level.h"
#include "battle/the_obj_pooling_manager.h"
#include "core/the_event_manager.h"
#include "platform/draw/renderers.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "core/popup_kind.h"

namespace {
constexpr int kTextSize = 130;
constexpr int kDrawOrder = 100;
}  // namespace

void TheStartingWaveMark::Reflect(eng::Fields& f) {
  f.Field("m_textMesh", m_textMesh);
  f.Field("fTime", fTime);
}

void TheStartingWaveMark::SetText(const std::string& s) {
  if (eng::TextMesh* t = m_textMesh.get()) t->text = s;
}

void TheStartingWaveMark::ShowFace(bool skull) {
  TheObjPoolingManager* pm = TheObjPoolingManager::Instance.get();
  eng::Transform* face = transform().GetChild(0);
  if (!pm || !face) return;
  if (auto* r = face->gameObject()->GetComponent<eng::SpriteRenderer>())
    r->sprite = skull ? pm->sprCallWave_Skull : pm->sprCallWave_Empty;
}

void TheStartingWaveMark::Start() {
  SetText("");
  if (eng::TextMesh* t = m_textMesh.get()) {
    t->fontSize = kTextSize;
    t->sortingOrder = kDrawOrder;
  }
  if (TheLevel* level = TheLevel::Instance.get()) level->LIST_STARTING_MARK.push_back(eng::Ref<TheStartingWaveMark>(this));
  gameObject()->SetActive(false);
}

void TheStartingWaveMark::OnEnable() {
  fCountTime = fTime;
  IsCountComplete = false;
  TheLevel* level = TheLevel::Instance.get();
  if (level && level->iCurrentWave >= 0) {
    ShowFace(false);
    if (eng::TextMesh* t = m_textMesh.get()) t->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  } else {
    StartCoroutine(ShowSkullWhenPoolsExist());
  }
}

eng::Routine TheStartingWaveMark::ShowSkullWhenPoolsExist() {
  // The face sprites come from the pooling manager, and without it ShowFace would change nothing.
  co_await eng::WaitUntil([] { return static_cast<bool>(TheObjPoolingManager::Instance); });
  ShowFace(true);
}

void TheStartingWaveMark::Update() {
  TheLevel* level = TheLevel::Instance.get();
  if (!level || level->iCurrentWave == -1) return;  // the first wave waits for a touch
  // The end is below 1, not at 0: an fTime of 11 runs for about 10 seconds.
  if (fCountTime < 1.0f) {
    // Set before the event, so that a handler given this mark can tell a finished countdown from a
    // touch.
    IsCountComplete = true;
    TheEventManager::PostGameEvent_OnTouchWaveMark(this);
    gameObject()->SetActive(false);
    return;
  }
  fCountTime -= eng::Time::deltaTime();
  SetText(std::to_string(static_cast<int>(fCountTime)));
}

void TheStartingWaveMark::OnMouseDown() {
  if (PopupRequests* p = PopupRequests::Current.get(); p && p->IsShowing()) return;
  TheLevel* level = TheLevel::Instance.get();
  if (level && level->iCurrentWave == -1) {
    fCountTime = 1.0f;
    ShowFace(false);
    if (eng::TextMesh* t = m_textMesh.get()) t->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  }
  TheEventManager::PostGameEvent_OnTouchWaveMark(this);
}

KEL_REGISTER_COMPONENT(TheStartingWaveMark);

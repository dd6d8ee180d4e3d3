#include "services/the_popup_manager.h"

#include "services/notice_banner.h"

#include "services/sfx.h"
#include "core/config/info_game.h"
#include "core/the_event_manager.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/templates.h"
#include "platform/test_signals.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "services/game_links.h"
#include "services/pop_up.h"

void ThePopupManager::Reflect(eng::Fields& f) {
  f.Field("TEXT_TEST_MODE", TEXT_TEST_MODE);
  f.Field("m_CanvasOfPopup", m_CanvasOfPopup);
  f.Field("m_BlackCamera", m_BlackCamera);
  f.Field("LIST_POPUP", LIST_POPUP);
}

namespace {
ThePopupManager::SceneManagerFactory& SceneManagerMaker() {
  // A function-local static is initialised on first use, so a static registration in another
  // source file can store its factory whatever the initialisation order.
  static ThePopupManager::SceneManagerFactory make = nullptr;
  return make;
}
}  // namespace

bool ThePopupManager::RegisterSceneManager(SceneManagerFactory make) {
  SceneManagerMaker() = make;
  return true;
}

void ThePopupManager::Awake() {
  gameObject()->dontDestroyOnLoad = true;
  if (!Instance.ClaimOrDestroy(this)) return;
  PopupRequests::Current.Claim(this);
  if (SceneManagerFactory make = SceneManagerMaker()) SCENE_MANAGER = make(*this);
  else eng::Log::Warning("popup manager: no scene manager is registered; scene changes do nothing");
  eng::Engine::Get().AddFrameHook(eng::FramePhase::BeforeUpdate, [self = eng::Ref<ThePopupManager>(this)] {
    if (ThePopupManager* pm = self.get()) pm->TakeBackKey();
  });
}

void ThePopupManager::OnDestroy() {
  Instance.Release(this);
  PopupRequests::Current.Release(this);
}

void ThePopupManager::Start() {
  if (Instance.get() != this) return;
  // The label starts hidden; a second later IsTestingMode() decides whether it appears.
  if (TEXT_TEST_MODE) TEXT_TEST_MODE->SetActive(false);
  Invoke("ShowTextTestMode", 1.0f, [this] { ShowTextTestMode(); });
}

namespace {
// A notice on show stays above whatever popup opens: the player must be able to read it.
void KeepNoticeOnTop(eng::Transform& shown) {
  eng::Transform* layer = shown.parent();
  if (!layer) return;
  for (int i = layer->childCount() - 1; i >= 0; --i)
    if (eng::Transform* c = layer->GetChild(i)) {
      NoticeBanner* banner = c->gameObject()->GetComponent<NoticeBanner>();
      if (!banner) continue;
      if (!banner->Showing().empty()) c->SetAsLastSibling();  // an idle banner need not move
      return;
    }
}
}  // namespace

void ThePopupManager::Show(POP_UP epopup) {
  if (epopup == POP_UP::Gameover) PlaySfx(SFX::ui_defeat);
  if (epopup != POP_UP::Victory) PlaySfx(SFX::ui_click_next);
  for (auto& ref : LIST_POPUP) {
    PopUp* p = ref.get();
    if (!p || p->ePopUp != epopup || p->isShowing) continue;
    p->Active(true);
    p->transform().SetAsLastSibling();
    KeepNoticeOnTop(p->transform());
    eng::TestSignals::Emit("popup shown " + std::string(eng::EnumName(epopup)));
    TheEventManager::PostGameEvent_OnOpenUIPopup();
    return;
  }
}

void ThePopupManager::Show(POP_UP epopup, float _timeDelay) {
  // This click answers the request at once; Show adds its own sound after the delay.
  PlaySfx(SFX::ui_click_next);
  StartCoroutine(ShowLater(epopup, _timeDelay));
}

eng::Routine ThePopupManager::ShowLater(POP_UP epopup, float delay) {
  co_await eng::WaitRealSeconds(delay);
  Show(epopup);
}

void ThePopupManager::Hide(POP_UP epopup) {
  PlaySfx(SFX::ui_click_back);
  for (auto& ref : LIST_POPUP) {
    PopUp* p = ref.get();
    if (!p || p->ePopUp != epopup || !p->isShowing) continue;
    p->Active(false);
    eng::TestSignals::Emit("popup hidden " + std::string(eng::EnumName(epopup)));
    TheEventManager::PostGameEvent_OnCloseUIPopup();
    return;
  }
}

void ThePopupManager::HideAllPopup() {
  // Unlike Hide, this plays no sound, emits no test signal and posts no close event, so listeners
  // are not told.
  for (auto& ref : LIST_POPUP)
    if (PopUp* p = ref.get(); p && p->isShowing) p->Active(false);
}

PopUp* ThePopupManager::Get(POP_UP epopup) const {
  // Returns the first popup of the kind, showing or not; callers must handle null.
  for (auto& ref : LIST_POPUP)
    if (PopUp* p = ref.get(); p && p->ePopUp == epopup) return p;
  return nullptr;
}

bool ThePopupManager::IsShowing() const {
  for (auto& ref : LIST_POPUP)
    if (PopUp* p = ref.get(); p && p->isShowing) return true;
  return false;
}

PopUp* ThePopupManager::TopPopup() const {
  PopUp* top = nullptr;
  for (auto& ref : LIST_POPUP) {
    PopUp* p = ref.get();
    if (!p || !p->isShowing) continue;
    if (!top || p->transform().GetSiblingIndex() > top->transform().GetSiblingIndex()) top = p;
  }
  return top;
}

void ThePopupManager::TakeBackKey() {
  if (!eng::Input::BackReleased()) return;
  PopUp* top = TopPopup();
  if (!top) return;
  eng::Input::TakeBack();
  eng::Button* close = top->buClose.get();
  if (close && close->isActiveAndEnabled()) close->Press();
}

eng::Rect ThePopupManager::LetterboxViewport(int width, int height) {
  const float target = 16.0f / 9.0f;
  // The casts keep the fraction. 1920 / 1080 and 16 / 9 round to the same float, so a true 16:9
  // screen reaches the last return.
  float a = static_cast<float>(width) / static_cast<float>(height);
  if (a > target) {
    // Wider screen: 2000 by 1000 gives w = 1777.8 / 2000 = 0.889, with side margins of about 0.056
    // each.
    float w = (static_cast<float>(height) * 16.0f / 9.0f) / static_cast<float>(width);
    return {(1 - w) * 0.5f, 0, w, 1};
  }
  if (a < target) {
    // Taller screen: 1024 by 768 gives h = 576 / 768 = 0.75, with margins of 0.125 above and
    // below.
    float h = static_cast<float>(width) * 9.0f * 0.0625f / static_cast<float>(height);
    return {0, (1 - h) * 0.5f, 1, h};
  }
  return {0, 0, 1, 1};
}

void ThePopupManager::SetCameraForPopupCanvas(eng::Camera* _cam) {
  if (!_cam) return;
  if (eng::Canvas* c = m_CanvasOfPopup.get()) {
    c->renderMode = eng::CanvasRenderMode::ScreenSpaceCamera;
    c->worldCamera = _cam;
    c->sortingOrder = kPopupLayerOrder;
  }
  eng::Rect v = LetterboxViewport(eng::Screen::width(), eng::Screen::height());
  _cam->rect = v;
  // Without margins there is nothing to black out. The exact comparison works because
  // LetterboxViewport returns these very literals at 16:9.
  if (v == eng::Rect{0, 0, 1, 1}) return;
  if (!bHadBlackCamera) {
    // Set once and not cleared here, so later cameras do not create a second black camera.
    bHadBlackCamera = true;
    if (const eng::Template* t = m_BlackCamera.Get()) eng::Instantiate(t, nullptr);
  }
}

namespace {
// A mail link's header value, percent-encoded as a URL must be (RFC 6068): spaces, brackets and
// the line break of the body become %XX, so the opener takes the link whole.
std::string PercentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
}  // namespace

std::string ThePopupManager::FeedbackMail(const std::string& address, const std::string& subjectEnd) {
  return "mailto:" + address + "?subject=" +
         PercentEncoded("[Keltrovia -v" + eng::Application::version() + "] " + subjectEnd) +
         "&body=" + PercentEncoded("Hola! \n Continua el correo...");
}

void ThePopupManager::SentBugEmail() { OpenLink(FeedbackMail(GameInfo().strEmailReport, "Bug Report")); }
void ThePopupManager::SentContactEmail() { OpenLink(FeedbackMail(GameInfo().strEmailUser, "Contacto")); }
void ThePopupManager::OpenLink(const std::string& _link) { eng::Application::OpenURL(_link); }

void ThePopupManager::ShowTextTestMode() {
  if (TEXT_TEST_MODE) TEXT_TEST_MODE->SetActive(IsTestingMode());
}

void ThePopupManager::OnApplicationPause(bool paused) {
  // Leaving the application opens the settings popup; a duplicate manager stays out of it.
  if (paused && Instance.get() == this) Show(POP_UP::Setting);
}

KEL_REGISTER_COMPONENT(ThePopupManager);

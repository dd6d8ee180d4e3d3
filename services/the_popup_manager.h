#pragma once
// Every dialog of the game lives here: shown and hidden by kind, drawn above the screen on
// one popup layer that is fitted to 16:9 with black margins. Survives scene changes, and so
// owns the scene manager, whose loading routine runs on this object.
#include <memory>
#include <vector>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/routine.h"
#include "platform/live.h"
#include "core/popup_kind.h"
#include "core/scene_requests.h"

namespace eng {
class Camera;
class Canvas;
}  // namespace eng
class PopUp;

class ThePopupManager : public eng::Component, public PopupRequests {
 public:
  static inline eng::Live<ThePopupManager> Instance;

  eng::Ref<eng::GameObject> TEXT_TEST_MODE;
  eng::Ref<eng::Canvas> m_CanvasOfPopup;
  eng::TemplateRef m_BlackCamera;
  std::vector<eng::Ref<PopUp>> LIST_POPUP;
  bool bHadBlackCamera = false;
  // The scene manager, made with the registry by the factory the scene screens register
  // (they sit above this layer); absent when none is registered.
  std::unique_ptr<SceneRequests> SCENE_MANAGER;

  using SceneManagerFactory = std::unique_ptr<SceneRequests> (*)(ThePopupManager& host);
  // Called once per program, before the first registry wakes (a static registration).
  static bool RegisterSceneManager(SceneManagerFactory make);

  static constexpr int kPopupLayerOrder = 200;

  void Show(POP_UP epopup) override;
  void Show(POP_UP epopup, float _timeDelay) override;
  void Hide(POP_UP epopup);
  void HideAllPopup();
  PopUp* Get(POP_UP epopup) const;
  bool IsShowing() const override;
  // The showing popup drawn above the others, or null.
  PopUp* TopPopup() const;
  // The back key with a popup open is that popup's: it presses the top popup's close button
  // (a popup without one, a victory say, keeps it) and the screen below never sees it.
  void TakeBackKey();
  void SetCameraForPopupCanvas(eng::Camera* _cam);
  void SentBugEmail();
  void SentContactEmail();
  void OpenLink(const std::string& _link);
  void OpenLeaderboardUI() {}
  void OpenAchievementUI() {}
  void ShowTextTestMode();

  // The viewport that letterboxes a screen of that size to 16:9 (the whole screen at 16:9).
  static eng::Rect LetterboxViewport(int width, int height);
  // The prepared feedback e-mail link.
  static std::string FeedbackMail(const std::string& address, const std::string& subjectEnd);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void Reflect(eng::Fields& f) override;

 private:
  eng::Routine ShowLater(POP_UP epopup, float delay);
};

#pragma once
// Platform information and screen fit: the per-platform game record, the build mode and the
// number of levels shipped; and the small scene elements that fit the picture to the screen.
#include <string>
#include <vector>

#include "core/config/info_game.h"
#include "platform/object.h"
#include "platform/camera.h"
#include "platform/ui/text.h"
#include "platform/live.h"

class ThePlatformManager : public eng::Component {
 public:
  KEL_NESTED_ENUM(MODE, Testting, Release);

  static inline eng::Live<ThePlatformManager> Instance;

  MyGeneric_Platform INFO_MANAGER;   // from config/platforms
  const InfoGame* thisGameInfo = nullptr;
  MODE CHOOSING_MODE = MODE::Release;  // authored on the manager's object
  int TOTAL_LEVEL_IN_GAME = 0;

  static constexpr int kMaxLevels = 999;

  const InfoGame* GAME_INFO() const { return thisGameInfo; }
  // The platform this build runs on, and its record (where a link must suit the device: a
  // desktop has no phone store), else GAME_INFO().
  static PLATFORM RunningPlatform();
  const InfoGame* RunningPlatformInfo();
  // Applies the build mode to the player record's TESTING_MODE.
  void Init();
  // Sets TOTAL_LEVEL_IN_GAME to CountLevelTemplates() (left as it was when there is none).
  void CountTotalLevel();
  // The length of the unbroken run of level templates "Levels/LEVEL_1", "Levels/LEVEL_2", ...
  static int CountLevelTemplates();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Reflect(eng::Fields& f) override;
};

// Keeps the width designed for a 16:9 screen in the main camera's view.
class FixScreen : public eng::Component {
 public:
  eng::Camera* m_MainCamera = nullptr;
  float _defaulWidth = 0;
  void Awake() override;
};

// Letterboxes its own camera to 16:9 (a centred band on taller screens).
class FixScreenOfCamera : public eng::Component {
 public:
  void Start() override;
};

// The persistent black margin camera: one for the whole run.
class CameraBlack : public eng::Component {
 public:
  static inline eng::Live<CameraBlack> Instance;
  void Awake() override;
  void OnDestroy() override;
};

// Scales text sizes with the screen width: size = screen width / iFontSize.
class TheTextSizeManager : public eng::Component {
 public:
  struct TEXT_SIZE {
    eng::Ref<eng::Text> txtText;
    int iFontSize = 20;
    void Reflect(eng::Fields& f);
  };
  std::vector<TEXT_SIZE> LIST_TEXT;
  void Start() override;
  void Reflect(eng::Fields& f) override;
};

// Opens one link; by default the game's store page from the platform record.
class OpenLink : public eng::Component {
 public:
  std::string urlAbrir;
  void Awake() override;
  void openLink();
  void Reflect(eng::Fields& f) override;
};

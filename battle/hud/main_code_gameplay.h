#pragma once
// The battle scene's controller: places the chosen level, starts the music and the first
// level's tutorial, and turns touches into actions on build spots, towers and power-ups.
#include "core/the_enum_manager.h"
#include "platform/object.h"
#include "platform/live.h"

namespace eng {
class Camera;
class Collider2D;
}  // namespace eng
class BoardInfoTower;
class TheItems;
class Tower;

class MainCode_Gameplay : public eng::Component {
 public:
  KEL_NESTED_ENUM(INPUT_PLAYER, Normal, SHOW_UI, ReadyToUseSkill, ClickHero);

  static inline eng::Live<MainCode_Gameplay> Instance;

  INPUT_PLAYER eCURRENT_INPUT = INPUT_PLAYER::Normal;
  eng::Ref<eng::GameObject> m_BoardMark;
  eng::Ref<BoardInfoTower> m_boardInfoTower;
  eng::Camera* m_CameraMain = nullptr;
  eng::Collider2D* _hit = nullptr;
  TheItems* _currentObj = nullptr;
  eng::Vec2 vInputMouse;
  eng::Ref<Tower> TOWER_IS_SELECTED;

  static constexpr float kSafetyRange = 8.0f;
  static constexpr eng::Vec3 kParked{1000, 1000, 0};

  void SetInput(INPUT_PLAYER i) { eCURRENT_INPUT = i; }
  // Places the template of the record's current level ("Levels/LEVEL_" + (index + 1)),
  // falling back to the first level's.
  void LoadLevel();
  void InputPlayer();
  void ProcessItem(TheItems* item);
  static eng::Collider2D* TouchableAt(eng::Vec2 _world);
  static TheItems* ShownBoardsSubjectAt(eng::Vec2 _world);
  static bool IsSafetyRange(eng::Vec2 _target) { return _target.Length() <= kSafetyRange; }

  // The resource path of a level index (0-based).
  static std::string LevelPath(int levelIndex);

  // A touched tower or hero (the towers' own file completes this).
  void SelectTower(TheItems* item);

  void Awake() override;
  void Start() override;
  void Update() override { InputPlayer(); }
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(eng::Fields& f) override;
};

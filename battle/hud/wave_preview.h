#pragma once
// Beside each wave mark that is showing, a small panel says what its road's coming wave brings:
// each enemy kind's picture and how many, flying and boss kinds marked. A mouse resting on the
// mark (or on its panel) opens the panel out with the kinds' names. The panels follow the plan
// the level made; they change nothing in it.
#include <string>
#include <vector>

#include "battle/hud/board_layout.h"
#include "battle/hud/coming_wave.h"
#include "platform/live.h"
#include "platform/object.h"
#include "platform/reflect.h"

namespace eng {
class Camera;
class Canvas;
class Image;
class Text;
}  // namespace eng
class TheLevel;
class TheStartingWaveMark;

class WavePreview : public eng::Component {
 public:
  // One panel's parts; a row is an enemy kind.
  struct Row {
    eng::Ref<eng::GameObject> objRow;
    eng::Ref<eng::Image> imaIcon;
    eng::Ref<eng::Text> txtCount, txtName, txtTag;
    void Reflect(eng::Fields& f);
  };
  struct Panel {
    eng::Ref<eng::GameObject> objPanel;
    std::vector<Row> LIST_ROW;
    void Reflect(eng::Fields& f);
  };
  std::vector<Panel> LIST_PANEL;
  float fCompactWidth = 326, fOpenWidth = 566;  // reference pixels
  float fRowHeight = 64, fTitleHeight = 56;
  std::string strFlyingKey = "wave_flying", strBossKey = "wave_boss";
  eng::Color coFlying{0.6f, 0.9f, 1, 1}, coBoss{1, 0.42f, 0.3f, 1};

  // The marks showing now, in the level's order.
  static std::vector<TheStartingWaveMark*> ShowingMarks();
  // A mouse rests on the mark (its collider) now.
  static bool Hovered(const TheStartingWaveMark* _mark);

  void Start() override;
  void Update() override;
  void Reflect(eng::Fields& f) override;

 private:
  void Fill(Panel& _panel, const std::vector<ComingEnemies>& _list, bool _open);
  void Place(size_t _index, const TheStartingWaveMark& _mark);
  std::vector<std::string> said_;  // per panel, what was announced last
  // Per mark of the level, in its order, where its closed panel stands in one wave (empty when
  // the mark brings nothing in it): beside the mark where a place is clear, else the nearest
  // clear place; each off the screen's controls, every tower box, mark and road entrance and the
  // panels placed before it, so no two panels meet. Made again when the coming wave changes.
  struct Layout {
    eng::Ref<TheLevel> level;
    int wave = -1;
    std::vector<eng::Rect> places;
  };
  Layout layout_;

 public:
  const Layout& LayoutFor(TheLevel& _level, eng::Canvas& _canvas, eng::Camera& _cam, int _wave);

 private:
  float nameX_ = -1;  // where the template puts the names in a row

 public:
  // The places of the coming wave's panels (empty until a panel has shown), for the banner
  // that must keep off them too.
  static inline eng::Live<WavePreview> Current;
  const std::vector<eng::Rect>& Places() const { return layout_.places; }
  void OnDestroy() override;
};

#pragma once
// A wave mark at the start of a road: counts down to the next wave and can be touched to call
// it at once (before its countdown ends, for a coin bonus).
#include "platform/object.h"
#include "platform/routine.h"

namespace eng {
class TextMesh;
}

class TheStartingWaveMark : public eng::Component {
 public:
  eng::Ref<eng::TextMesh> m_textMesh;
  float fCountTime = 0;
  float fTime = 11.0f;
  bool IsCountComplete = false;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnMouseDown() override;
  void Reflect(eng::Fields& f) override;

 private:
  void ShowFace(bool skull);
  void SetText(const std::string& s);
  eng::Routine ShowSkullWhenPoolsExist();
};

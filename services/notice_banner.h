#pragma once
// The banner at the top of the popup layer that tells the player, in one sentence, what
// happened to their progress (a save that did not read, a save that could not be written).
// It shows the queued player notices one at a time, from the first screen of the run on,
// whatever scene that is, above every screen and popup; its close button shows the next.
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/reflect.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class NoticeBanner : public eng::Component {
 public:
  eng::Ref<eng::GameObject> objPanel;  // shown while a notice is up
  eng::Ref<eng::Text> txtNotice;
  eng::Ref<eng::Button> buClose;
  int iCharactersPerLine = 84;  // the widest line of the banner's text at its font size

  // The notice text: the key's translation with "{0}" replaced by the detail, broken into
  // lines of at most `perLine` characters (a long path is cut where it must be).
  static std::string Compose(std::string_view text, std::string_view detail, int perLine);
  // The notice on show ("" when none).
  const std::string& Showing() const { return showing_; }
  void Close();

  void Start() override;
  void Update() override;
  void Reflect(eng::Fields& f) override;

 private:
  std::string showing_;
};

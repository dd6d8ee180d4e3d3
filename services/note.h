#pragma once
// The message popup: one text and an OK button whose action depends on the kind of message.
#include <string>
#include <vector>

#include "services/note_link.h"
#include "platform/enum.h"
#include "platform/live.h"
#include "platform/localization.h"
#include "services/pop_up.h"

namespace eng {
class Text;
}

class Note : public PopUp, public NoteMessages {
 public:
  KEL_NESTED_ENUM(NOTE, NotEnoughtCoin, NotEnoughtGem, WatchAdsToGetFreeGem, GetFreeGem, Need3StarToUnlock,
                  RewardedVideo, ResetGame, TowerIsReady, AddContent);

  static inline eng::Live<Note> Instance;
  static inline NOTE eNote = NOTE::NotEnoughtCoin;
  static inline std::string m_strContent;
  eng::Ref<eng::Button> buOk;
  eng::Ref<eng::Text> txtContent;

  void ShowPopupNote(NOTE _note);
  void ShowPopupNote(const std::string& _content);
  // The battle's way in (the same kinds, by value).
  void ShowPopupNote(NoteMessages::NOTE _note) override { ShowPopupNote(static_cast<NOTE>(static_cast<int>(_note))); }
  // The text of a kind (the free text for AddContent).
  static std::string TextOf(NOTE n);
  static std::vector<eng::TextArg> ArgsOf(NOTE n);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void SetButton(eng::Button* _button) override;
  void Reflect(eng::Fields& f) override;

 private:
  void WriteText();
};

#pragma once
// The message popup, as battle code reaches it. Callers show the popup kind `Note` through the
// popup requests first and then write its message here; the Note popup implements this and
// claims `Current` while it exists. With no Note live, the message is only logged.
#include "platform/live.h"

class NoteMessages {
 public:
  static inline eng::Live<NoteMessages> Current;
  // The message kinds, with the values of the Note popup's own list.
  enum class NOTE : int {
    NotEnoughtCoin = 0,
    NotEnoughtGem = 1,
    WatchAdsToGetFreeGem = 2,
    GetFreeGem = 3,
    Need3StarToUnlock = 4,
    RewardedVideo = 5,
    ResetGame = 6,
    TowerIsReady = 7,
    AddContent = 8,
  };
  virtual ~NoteMessages() = default;
  virtual void ShowPopupNote(NOTE _note) = 0;
};

// Shows the `Note` popup with the not-enough-coins message.
void ShowNoteNotEnoughtCoin();

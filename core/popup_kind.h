#pragma once
// The kinds of popup, and the one operation by which code outside the popup layer asks for a
// popup: show a kind now or after a delay in real seconds. The popup manager answers these
// requests; while none is live, a request does nothing.
#include "platform/live.h"
#include "platform/enum.h"

KEL_ENUM(POP_UP, Setting, Note, Gameover, Victory, Shop, Quit, AboutUs, Rate, CheckIn, Ready, RewardedVideo,
         Tutorial);

class PopupRequests {
 public:
  // The live implementer; absent while none is live.
  static inline eng::Live<PopupRequests> Current;
  virtual ~PopupRequests() = default;
  virtual void Show(POP_UP kind) = 0;
  virtual void Show(POP_UP kind, float _timeDelay) = 0;
  // True when any popup is showing.
  virtual bool IsShowing() const = 0;
};

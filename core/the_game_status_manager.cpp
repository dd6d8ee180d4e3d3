#include "core/the_game_status_manager.h"

#include "core/popup_kind.h"
#include "platform/test_signals.h"
#include "platform/resets.h"

#include <string>

namespace {
// The names must stay in the order of GAME_STATUS, whose value is the index.
const char* StatusName(TheGameStatusManager::GAME_STATUS s) {
  static const char* const kNames[] = {"Loading", "Playing", "Pausing", "Victory", "Gameover"};
  int i = static_cast<int>(s);
  return i >= 0 && i < 5 ? kNames[i] : "?";
}
}  // namespace

void TheGameStatusManager::SetGameStatus(GAME_STATUS eGameStatus) {
  bool leavesPlay = eGameStatus == GAME_STATUS::Gameover || eGameStatus == GAME_STATUS::Victory;
  // Only a change out of Playing asks for the popup, so repeating Victory does not request a
  // second one.
  if (leavesPlay && CURRENT_STATUS == GAME_STATUS::Playing) {
    if (PopupRequests* p = PopupRequests::Current.get())
      p->Show(eGameStatus == GAME_STATUS::Victory ? POP_UP::Victory : POP_UP::Gameover, kEndPopupDelay);
  }
  if (eGameStatus != CURRENT_STATUS) eng::TestSignals::Emit(std::string("status ") + StatusName(eGameStatus));
  // Stored last, because both checks above compare against the old status.
  CURRENT_STATUS = eGameStatus;
}

// A game starts loading.
KEL_RESET_AT_TEARDOWN(game_status, [] { TheGameStatusManager::CURRENT_STATUS = TheGameStatusManager::GAME_STATUS::Loading; });

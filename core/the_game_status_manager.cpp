#include "core/the_game_status_manager.h"

#include "core/popup_kind.h"

void TheGameStatusManager::SetGameStatus(GAME_STATUS eGameStatus) {
  bool leavesPlay = eGameStatus == GAME_STATUS::Gameover || eGameStatus == GAME_STATUS::Victory;
  if (leavesPlay && CURRENT_STATUS == GAME_STATUS::Playing) {
    if (PopupRequests* p = PopupRequests::Current.get())
      p->Show(eGameStatus == GAME_STATUS::Victory ? POP_UP::Victory : POP_UP::Gameover, kEndPopupDelay);
  }
  CURRENT_STATUS = eGameStatus;
}

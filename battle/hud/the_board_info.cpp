#include "battle/hud/the_board_info.h"

#include "battle/the_level.h"
#include "core/the_event_manager.h"
#include "platform/reflect.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/game_links.h"
#include "core/popup_kind.h"

void TheBoardInfo::Reflect(eng::Fields& f) { f.Field("eBoardInfo", eBoardInfo); }

void TheBoardInfo::Awake() {
  txtValue = gameObject()->GetComponentInChildren<eng::Text>(true);
  if (eBoardInfo == BOARD_INFO::GemBoard) {
    buButton = GetComponent<eng::Button>();
    BindButton(buButton.get(), this);
  }
}

void TheBoardInfo::OnEnable() {
  UpdateBoard();
  TheEventManager::OnUpdateBoardInfo.Subscribe(this, &TheBoardInfo::UpdateBoard);
}

void TheBoardInfo::OnDisable() { TheEventManager::OnUpdateBoardInfo.Unsubscribe(this, &TheBoardInfo::UpdateBoard); }

void TheBoardInfo::SetButton(eng::Button* _button) {
  if (!_button || _button != buButton.get()) return;
  if (PopupRequests* p = PopupRequests::Current.get()) p->Show(POP_UP::Shop);
  OpenShopTab(ShopTab::Gems);
}

void TheBoardInfo::UpdateBoard() {
  if (!txtValue) return;
  auto mode = [](int i) { return static_cast<DIFFICUFT>(i); };
  switch (eBoardInfo) {
    case BOARD_INFO::GemBoard: txtValue->text = std::to_string(PlayerGems()); break;
    case BOARD_INFO::CoinBoard:
      if (TheLevel* level = TheLevel::Instance.get()) txtValue->text = std::to_string(level->iOriginalCoin);
      break;
    case BOARD_INFO::WaveBoard:
    case BOARD_INFO::HeartBoard: break;
    case BOARD_INFO::StarToUpgradeBoard_Normal:
    case BOARD_INFO::StarToUpgradeBoard_Hard:
    case BOARD_INFO::StarToUpgradeBoard_Nightmate: {
      int m = eng::Value(eBoardInfo) - eng::Value(BOARD_INFO::StarToUpgradeBoard_Normal);
      txtValue->text = std::to_string(StarsSpent(static_cast<STAR_TYPE>(m))) + "/" + std::to_string(TotalStars(mode(m)));
      break;
    }
    case BOARD_INFO::TotalStarBoard_Normal:
    case BOARD_INFO::TotalStarBoard_Hard:
    case BOARD_INFO::TotalStarBoard_Nightmate:
      txtValue->text = std::to_string(TotalStars(mode(eng::Value(eBoardInfo) - eng::Value(BOARD_INFO::TotalStarBoard_Normal))));
      break;
  }
}

KEL_REGISTER_COMPONENT(TheBoardInfo);

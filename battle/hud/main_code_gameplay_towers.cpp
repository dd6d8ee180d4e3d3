// The battle controller's answer to a touched tower or hero.
#include "battle/battle_links.h"
#include "battle/hud/main_code_gameplay.h"
#include "battle/hud/the_button_tower.h"
#include "services/sfx.h"
#include "battle/the_items.h"
#include "battle/tower.h"

void MainCode_Gameplay::SelectTower(TheItems* item) {
  if (!item) return;
  Tower* tower = item->GetComponent<Tower>();
  if (item->m_items == ITEMS::Hero) {
    eCURRENT_INPUT = INPUT_PLAYER::ClickHero;
    TOWER_IS_SELECTED = tower;
    return;
  }
  if (m_BoardMark) m_BoardMark->transform().SetPosition(item->transform().position() + eng::Vec3{0, 1.5f, 0});
  TOWER_IS_SELECTED = tower;
  if (!tower) return;  // a tower marker without a tower: nothing to show
  tower->ShowCircle();
  if (BuildBoards* b = BuildBoards::Current.get()) {
    b->SetSelectedTower(tower);
    b->ShowBoard(BuildBoards::Board::UpgradeOfSell);
  }
  if (BoardInfoTower* i = m_boardInfoTower.get()) i->ShowContent(tower);
  PlaySfx(SFX::touch_tower_pos);
}

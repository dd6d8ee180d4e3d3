// Touches on towers and heroes. Until the towers are in, a touched hero only changes the
// input state.
#include "battle/main_code_gameplay.h"
#include "battle/the_items.h"

void MainCode_Gameplay::SelectTower(TheItems* item) {
  if (item->m_items == ITEMS::Hero) eCURRENT_INPUT = INPUT_PLAYER::ClickHero;
}

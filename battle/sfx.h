#pragma once
// How battle code plays a sound effect: by naming its member of the game's sound table.
#include "platform/enum.h"

KEL_ENUM(SFX, ui_buy_something, ui_can_not, ui_click_back, ui_click_next, ui_coin, ui_winning, ui_defeat,
         ui_upgrade_upgrade, ui_upgrade_reset, ui_star_1, ui_star_2, ui_star_3, battle_new_wave, battle_start,
         battle_last_wave, heart, stone_crack, explosion, explosion_mine_on_road, explosion_poison, skill_freeze,
         skill_lord_fire, skill_soldier, skill_poison, touch_tower_pos, tower_build, tower_sell, tower_upgrade,
         attack_archer, attack_cannonner, attack_gunmen, attack_thunder, attack_magic, attack_rocket_laucher,
         attack_soldier, attack_soldier1, attack_soldier2, attack_poison, soldier_no_fair);

void PlaySfx(SFX s);
// A clip a unit carries itself ("Audio/enemy_die_wolf"); empty plays nothing.
void PlayClip(const std::string& clip);

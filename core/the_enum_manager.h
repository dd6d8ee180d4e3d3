#pragma once
// The game's shared vocabulary of kinds. Values count up from 0 in the order written; several
// serve as table indexes (their value) and several as text keys (their exact name).
#include <string_view>

#include "platform/enum.h"

class TheEnumManager {
 public:
  KEL_NESTED_ENUM(PLATFORM, android, ios, webgl, standalone);
  KEL_NESTED_ENUM(KIND_OF_MAPS, GlassMap, RedLand, SnowLand);
  // Selects one of the three star lists in ThePlayerData. A further member would need its own case
  // in StarList and SetStar there; until then its total reads 0 and its stars read -1.
  KEL_NESTED_ENUM(DIFFICUFT, Normal, Hard, Nightmate);
  // The value is one less than the number in the name: Level_1 is 0 and Level_10 is 9. The player
  // record keeps one of these per difficulty.
  KEL_NESTED_ENUM(LEVEL_DIFFICIFT, Level_1, Level_2, Level_3, Level_4, Level_5, Level_6, Level_7, Level_8,
                  Level_9, Level_10);
  KEL_NESTED_ENUM(ITEMS, Background, PointBuilding, Tower, Hero, StartingWaveMark);
  KEL_NESTED_ENUM(ITEMS_POOLING, Bullet_TowerStone, Bullet_TowerArcher, Bullet_TowerMagic, BowDetail, CrackHole,
                  BloodOfEnemy, Explosion_of_mine, FreezeEff, Smock, FireFromSky, CircleLight_Freeze, BloodMark,
                  CircleLight_Hero, Bullet_RocketLaucher, Explosion_of_Rocket, Bullet_Posion, Explosion_Poision,
                  EffEnemyText);
  KEL_NESTED_ENUM(SCENE, Gameplay, LevelSelection, Menu, Upgrade, EndGame, Encyclopedia);
  // tower_soldier (0) and soldier (4) have no unlock flag in ThePlayerData, so CheckUnlockTower
  // answers false for both.
  KEL_NESTED_ENUM(TOWER, tower_soldier, tower_magic, tower_archer, tower_cannonner, soldier, tower_gunmen,
                  tower_poison, tower_rocket_laucher, tower_thunder);
  // As with the levels above, level_1 has value 0, so level_4 is index 3.
  KEL_NESTED_ENUM(TOWER_LEVEL, level_1, level_2, level_3, level_4);
  KEL_NESTED_ENUM(GEM_PACK, gempack_1, gempack_2, gempack_3, gempack_4, gempack_5, gempack_6);
  KEL_NESTED_ENUM(COIN_PACK, coinpack_1, coinpack_2, coinpack_3, coinpack_4, coinpack_5, coinpack_6);
  // Every enemy kind, each declared in assets/Enemies/kinds.json in this very order (a test checks).
  KEL_NESTED_ENUM(ENEMY, enemy_bad, enemy_bandit_with_axe, enemy_bandit_with_knife, enemy_bandit_with_sword,
                  enemy_bandit_with_woodden_mace, enemy_bandit_with_woodden_sword, enemy_bandit_with_mace,
                  enemy_bone, enemy_bug, enemy_executioner, enemy_fat_man, enemy_mercenary_green,
                  enemy_mercenary_red_hair, enemy_red_bull, enemy_snail, enemy_spide_blue, enemy_spide_gray,
                  enemy_spide_red, enemy_spide_yellow, enemy_the_dead, enemy_wofl_blue, enemy_wofl_gray,
                  enemy_wofl_green, enemy_wofl_horn_blue, enemy_wofl_horn_gray, enemy_wofl_horn_green,
                  enemy_wofl_soldier_blue, enemy_wofl_soldier_gray, enemy_wofl_soldier_green, enemy_soldier_axe,
                  enemy_soldier_sword, enemy_flying_wood, enemy_airship, boss_bad, boss_bear, boss_bone,
                  boss_kingkong, boss_sung_bo, boss_toc_vang, boss_ariship, boss_bad_black,
                  boss_bandit_with_sword, boss_bandit_with_woodden_mace, boss_bug, boss_flying_wood,
                  boss_spide_blue, boss_spide_red, boss_the_dead, boss_bandit_with_mace, boss_spide_yellow);
  KEL_NESTED_ENUM(ENEMY_KIND, All, Airforce, Infantry);
  // The star boards come in two runs of three, each in the order of DIFFICUFT: 4 to 6 for
  // StarToUpgradeBoard and 7 to 9 for TotalStarBoard.
  KEL_NESTED_ENUM(BOARD_INFO, GemBoard, CoinBoard, WaveBoard, HeartBoard, StarToUpgradeBoard_Normal,
                  StarToUpgradeBoard_Hard, StarToUpgradeBoard_Nightmate, TotalStarBoard_Normal,
                  TotalStarBoard_Hard, TotalStarBoard_Nightmate);
  KEL_NESTED_ENUM(STAR, white, blue, yellow);
  // Each tower named here has three entries in a row: damage, range, price. The towers do not
  // follow the order of TOWER: TowerArcher starts at 12 and TowerMagic at 21, although tower_magic
  // precedes tower_archer there. An upgrade therefore cannot be computed from a tower's value.
  KEL_NESTED_ENUM(UPGRADE, Skill_MoreRangeForFireFromSky, Skill_MoreRangeForMineOnRoad, Skill_MoreTimeForFreeze,
                  Reinforcement_2To3Man, Reinforcement_MoreTimelife30Percent, Reinforcement_MoreTimelife50Percent,
                  Reinforcement_MoreHp, Enemy_ReduceMovementSpeedAll, Enemy_ReduceMovementSpeed_Airforce,
                  Enemy_ReduceMovementSpeed_Infantry, Enemy_ReduceDamage, Boss_ReduceMovementSpeed,
                  TowerArcher_MoreDamage, TowerArcher_MoreRange, TowerArcher_ReducePriceToBuild,
                  TowerThunder_MoreDamage, TowerThunder_MoreRange, TowerThunder_ReducePriceToBuild,
                  TowerGunmen_MoreDamage, TowerGunmen_MoreRange, TowerGunmen_ReducePriceToBuild,
                  TowerMagic_MoreDamage, TowerMagic_MoreRange, TowerMagic_ReducePriceToBuild,
                  TowerPoison_MoreDamage, TowerPoison_MoreRange, TowerPoison_ReducePriceToBuild,
                  TowerRocketLaucher_MoreDamage, TowerRocketLaucher_MoreRange,
                  TowerRocketLaucher_ReducePriceToBuild, TowerCannonner_MoreDamage, TowerCannonner_MoreRange,
                  TowerCannonner_ReducePriceToBuild, Other_ReducePriceTowerToBuildForAllTower,
                  Other_MoreAttackSpeedForAllTower);
  KEL_NESTED_ENUM(FACTOR_TYPE, up, down);
  // Same members and values as STAR, yet a separate type, so one does not convert to the other
  // without a cast.
  KEL_NESTED_ENUM(STAR_TYPE, white, blue, yellow);
  // Null stands last, at 5, so the real power-ups fill 0 to 4. It means "none": an unknown text
  // key gives Null, and ThePlayerData keeps no stock for it.
  KEL_NESTED_ENUM(POWER_UP, guardian, freeze, fire_of_lord, mine_on_road, poison, Null);

  // The power-up whose member name equals `_id` exactly (case-sensitive, whole text); Null
  // when none does.
  static POWER_UP ConverStringToEnum_Skill(std::string_view _id);

  // A kind is a boss when its member name contains "boss".
  static bool IsBoss(ENEMY e);
};

// The short names the rest of the game uses.
using PLATFORM = TheEnumManager::PLATFORM;
using KIND_OF_MAPS = TheEnumManager::KIND_OF_MAPS;
using DIFFICUFT = TheEnumManager::DIFFICUFT;
using LEVEL_DIFFICIFT = TheEnumManager::LEVEL_DIFFICIFT;
using ITEMS = TheEnumManager::ITEMS;
using ITEMS_POOLING = TheEnumManager::ITEMS_POOLING;
using SCENE = TheEnumManager::SCENE;
using TOWER = TheEnumManager::TOWER;
using TOWER_LEVEL = TheEnumManager::TOWER_LEVEL;
using GEM_PACK = TheEnumManager::GEM_PACK;
using COIN_PACK = TheEnumManager::COIN_PACK;
using ENEMY = TheEnumManager::ENEMY;
using ENEMY_KIND = TheEnumManager::ENEMY_KIND;
using BOARD_INFO = TheEnumManager::BOARD_INFO;
using STAR = TheEnumManager::STAR;
using UPGRADE = TheEnumManager::UPGRADE;
using FACTOR_TYPE = TheEnumManager::FACTOR_TYPE;
using STAR_TYPE = TheEnumManager::STAR_TYPE;
using POWER_UP = TheEnumManager::POWER_UP;

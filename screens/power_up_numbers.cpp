#include "screens/power_up_numbers.h"

#include "battle/enemy.h"
#include "battle/game_data.h"
#include "battle/hud/the_skill_manager.h"
#include "core/config/tower_data.h"
#include "core/number_text.h"
#include "core/the_data_manager.h"

namespace {
// The poison pond's ticks, one a second (the enemy's poison routine).
constexpr int kPoisonTicks = 10;

std::string Metres(float v) { return FloatText(v) + " m"; }
}  // namespace

PowerUpNumbers NumbersOf(POWER_UP p) {
  PowerUpNumbers n;
  switch (p) {
    case POWER_UP::guardian: {
      TheDataManager* dm = TheDataManager::Instance.get();
      const TowerData* soldier = dm ? dm->TOWER_DATA_MANAGER.Get(TOWER::soldier) : nullptr;
      const int men = UpgradeBought(UPGRADE::Reinforcement_2To3Man) ? 3 : 2;
      if (soldier) {
        n.damage = std::to_string(men) + " x " + std::to_string(soldier->GetDamage(TOWER_LEVEL::level_1));
        n.attackSpeed = FloatText(soldier->GetFireRate(TOWER_LEVEL::level_1)) + " s";
        n.hp = std::to_string(soldier->GetHp());
      }
      break;
    }
    case POWER_UP::freeze:
      n.range = Metres(Enemy::kFreezeReach);
      n.seconds = UpgradedSkillValue(UPGRADE::Skill_MoreTimeForFreeze);
      break;
    case POWER_UP::fire_of_lord:
      n.damage = std::to_string(TheSkillManager::kFireballs) + " x " + std::to_string(Enemy::kFireDamage);
      n.range = Metres(UpgradedSkillValue(UPGRADE::Skill_MoreRangeForFireFromSky));
      break;
    case POWER_UP::mine_on_road:
      n.damage = std::to_string(Enemy::kFireDamage);
      n.range = Metres(MineBlastRadius());
      break;
    case POWER_UP::poison:
      n.damage = "5% + 10 / s";
      n.seconds = static_cast<float>(kPoisonTicks) * Enemy::kPoisonTick;
      break;
    case POWER_UP::Null: break;
  }
  return n;
}

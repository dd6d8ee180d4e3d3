#include "core/config/text_keys.h"

#include "platform/enum.h"

namespace text_keys {

std::string UpgradeName(UPGRADE u) { return "upgrade_name_" + eng::EnumName(u); }
std::string UpgradeText(UPGRADE u) { return "upgrade_text_" + eng::EnumName(u); }
std::string TowerName(TOWER t) { return "tower_name_" + eng::EnumName(t); }
std::string TowerText(TOWER t) { return "tower_text_" + eng::EnumName(t); }
std::string EnemyName(ENEMY e) { return "enemy_name_" + eng::EnumName(e); }
std::string EnemyText(ENEMY e) { return "enemy_text_" + eng::EnumName(e); }
std::string PowerUpName(POWER_UP p) { return "power_up_name_" + eng::EnumName(p); }
std::string PowerUpText(POWER_UP p) { return "power_up_text_" + eng::EnumName(p); }
std::string GemPackName(GEM_PACK g) { return "gem_pack_name_" + eng::EnumName(g); }
std::string CoinPackName(COIN_PACK c) { return "coin_pack_name_" + eng::EnumName(c); }
std::string Tip(int index) { return "tip_" + std::to_string(index + 1); }

}  // namespace text_keys

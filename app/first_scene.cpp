#include "app/first_scene.h"

#include "battle/hud/main_code_gameplay.h"
#include "core/the_data_manager.h"
#include "platform/scene.h"
#include "platform/templates.h"

std::string SceneAfterBoot(const CommandLine& cl) {
  if (!cl.scene.empty()) return cl.scene;
  if (cl.level > 0 && eng::SceneManager::SceneExists("Gameplay")) return "Gameplay";
  if (eng::SceneManager::SceneExists("Menu")) return "Menu";
  return "Boot";
}

bool CheckBattleChoice(const CommandLine& cl, std::string& error) {
  if (cl.level <= 0) return true;
  // Levels count from 1 for the player and from 0 in LevelPath: --level 3 looks for LevelPath(2).
  if (!eng::Resources::Exists(MainCode_Gameplay::LevelPath(cl.level - 1))) {
    // Counts up to the first missing number.
    int count = 0;
    while (eng::Resources::Exists(MainCode_Gameplay::LevelPath(count))) ++count;
    error = "there is no level " + std::to_string(cl.level) + " (the game has " + std::to_string(count) + ")";
    return false;
  }
  // A level that does not load would open an empty battle: say which file and why instead.
  eng::LoadError err;
  if (!eng::Resources::LoadTemplate(MainCode_Gameplay::LevelPath(cl.level - 1), &err)) {
    error = "level " + std::to_string(cl.level) + " cannot load: " + err.ToString();
    return false;
  }
  return true;
}

bool ApplyBattleChoice(const CommandLine& cl, std::string& error) {
  if (cl.level <= 0) return true;
  // Checked again here, so a level that fails leaves the record untouched.
  if (!CheckBattleChoice(cl, error)) return false;
  ThePlayerData& rec = TheDataManager::THE_PLAYER_DATA;
  rec.iCurrentLevel = cl.level - 1;
  DIFFICUFT mode = DIFFICUFT::Normal;
  if (!cl.mode.empty()) eng::ParseEnum(cl.mode, mode);
  rec.GAME_DIFFICUFT = mode;
  return true;
}

/*
 * Loads every table and tests the cipher key setting without stopping at the first problem, then
 * returns all messages together.
 */
#include "core/config/startup_check.h"

#include "core/config/game_tables.h"
#include "core/the_encryption_manager.h"

std::vector<std::string> CheckStartupConfiguration() {
  std::vector<eng::LoadError> errors;
  // These tables are local and discarded on return; only their errors are kept.
  GameTables tables;
  tables.LoadTables(errors);
  MyGeneric_Platform platforms;
  ConfigTables::LoadPlatforms(platforms, errors);
  std::vector<std::string> out;
  for (auto& e : errors) out.push_back(e.ToString());
  std::string keyError;
  if (!TheEncryptionManager::CheckKeySetting(keyError)) out.push_back(keyError);
  return out;
}

// The save file chain as the game reads it at start: Base64, the cipher under the default key,
// the XML document, the record field by field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/player_data_xml.h"
#include "core/the_encryption_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string plain, error;
  if (!TheEncryptionManager::DecryptData(text, TheEncryptionManager::kDefaultKey, plain, error)) return 0;
  ThePlayerData d;
  std::vector<std::string> problems;
  PlayerDataXml::Read(plain, d, error, &problems);
  return 0;
}

// The save's plain XML document: the bounded XML reader, then the record field by field; what
// reads must write back and read again to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/player_data_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ThePlayerData d;
  std::string error;
  std::vector<std::string> problems;
  if (!PlayerDataXml::Read(text, d, error, &problems)) return 0;
  ThePlayerData again;
  problems.clear();
  if (!PlayerDataXml::Read(PlayerDataXml::Write(d), again, error, &problems) || !problems.empty() || !(again == d))
    std::abort();  // the writer and the reader disagree
  return 0;
}

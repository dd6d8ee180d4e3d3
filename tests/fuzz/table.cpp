// One configuration table (chosen when built: KEL_FUZZ_TABLE) read by the game's own loader,
// from a file placed over the shipped one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/config/game_tables.h"
#include "fuzz_support.h"

namespace {
template <class Table, class Load>
void Run(const char* resource, std::string_view bytes, Load load) {
  fuzz::WriteOverlay(resource, bytes);
  Table t;
  std::vector<eng::LoadError> errors;
  load(t, errors);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpWorld();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  using namespace ConfigTables;
#define KEL_TABLE(id, resource, Type, Loader) \
  if (KEL_FUZZ_TABLE == id) Run<Type>(resource, bytes, [](Type& t, auto& e) { Loader(t, e); });
#include "tables.inc"
#undef KEL_TABLE
  return 0;
}

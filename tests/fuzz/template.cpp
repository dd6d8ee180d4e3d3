// A template as the game loads one: bounded JSON, the object tree, nested templates from the
// assets, every component's fields, references resolved in a trial build of the tree.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/templates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpWorld();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::LoadError err;
  auto t = eng::Template::Parse(text, "fuzz.json", "Fuzz/Template", err);
  return 0;
}

#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/templates.h"

namespace fuzz {
namespace fs = std::filesystem;
namespace {
std::string& Overlay() {
  static std::string dir;
  return dir;
}
}  // namespace

std::string AssetsRoot() {
  // A variable that is set but empty counts as unset, and the compiled-in path is used.
  if (const char* a = std::getenv("KEL_FUZZ_ASSETS"); a && *a) return a;
  return KEL_FUZZ_ASSETS;
}

void SetUpWorld() {
  // Never destroyed: the world must outlive every static the engine keeps until exit.
  static eng::Harness* world = nullptr;
  if (world) return;
  eng::Log::SetEcho(false);
  Overlay() = (fs::temp_directory_path() / ("kel-fuzz-" + std::to_string(::getpid()))).string();
  fs::create_directories(Overlay() + "/world");
  // Its data folder lies in the overlay, which goes at exit: the world itself never does.
  world = new eng::Harness(eng::HarnessOptions{.seed = 1, .assetsRoot = AssetsRoot(), .dataDir = Overlay() + "/world"});
  eng::Resources::SetOverlay(Overlay());
  eng::Files::SetPersistentDataPath(Overlay() + "/data");
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(Overlay(), ec);
  });
}

std::string OverlayFile(std::string_view resourcePath, std::string_view ext) {
  return Overlay() + "/" + std::string(resourcePath) + std::string(ext);
}

void WriteOverlay(std::string_view resourcePath, std::string_view bytes, std::string_view ext) {
  const std::string file = OverlayFile(resourcePath, ext);
  fs::create_directories(fs::path(file).parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A loader caches what it read; each input is a fresh read.
  eng::Resources::ClearCache();
}

}  // namespace fuzz

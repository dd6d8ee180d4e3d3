#pragma once
// Shared by the fuzz targets: the one-time set-up of a headless world (templates need an
// engine and the built assets) and a private overlay folder where a table under test is
// written, so the game's own loaders read it exactly as they read a shipped file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The built assets folder: $KEL_FUZZ_ASSETS, else the one this build gathered.
std::string AssetsRoot();
// Creates the headless world once (logging off); later calls do nothing.
void SetUpWorld();
// A folder of this process placed over the assets, and the file a resource path names there.
std::string OverlayFile(std::string_view resourcePath, std::string_view ext = ".json");
void WriteOverlay(std::string_view resourcePath, std::string_view bytes, std::string_view ext = ".json");

}  // namespace fuzz

// keltrovia-content-check: loads every configuration table and every template under the
// assets folder in one run and prints each error with its file and path. Exit 1 on any error.
//
//   keltrovia-content-check [ASSETS_DIR]      (default: the assets folder beside the program)
//
// Tables are the files under config/ (each must be one the game reads; whether the font
// settings name installed fonts is checked by the window backend). Templates are the other
// JSON files whose root is a scene object (it has "components", "children" or
// "template"). It also reads every other file the game reads: the animation clips under
// Animations/, the font settings and the language map. Every JSON file, whatever it is, must
// be within the readers' bounds (size, depth, no duplicate keys, numbers that fit). Every font
// file, atlas page and sound is opened and its header read (binary_assets.h).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "binary_assets.h"
#include "core/config/game_tables.h"
#include "platform/anim/animator.h"
#include "platform/config.h"
#include "platform/draw/fonts.h"
#include "platform/executable.h"
#include "platform/files.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/templates.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kLanguageMap = "Localization/LanguageMap";

std::string DefaultAssets() {
  auto exe = eng::ExecutablePath();
  std::string found = exe ? eng::FolderBesideExecutable(*exe, "assets", "Scenes/Boot.json") : "";
  return found.empty() ? "assets" : found;
}

bool LooksLikeTemplate(const std::string& text) {
  // Cheap shape test on the text; the template loader does the real check.
  for (const char* key : {"\"components\"", "\"children\"", "\"template\""})
    if (text.find(key) != std::string::npos) return true;
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  std::string root = argc > 1 ? argv[1] : DefaultAssets();
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    std::fprintf(stderr, "keltrovia-content-check: %s is not a folder\n", root.c_str());
    return 2;
  }
  eng::Resources::SetRoot(root);

  std::vector<eng::LoadError> errors;
  GameTables tables;
  tables.LoadTables(errors);
  MyGeneric_Platform platforms;
  ConfigTables::LoadPlatforms(platforms, errors);
  const std::set<std::string> known = {ConfigTables::kTowers,      ConfigTables::kEnemies,     ConfigTables::kUpgrades,
                                       ConfigTables::kGemPacks,    ConfigTables::kCoinPacks,   ConfigTables::kShopTowers,
                                       ConfigTables::kShopPowerUps, ConfigTables::kCheckInGifts, ConfigTables::kTips,
                                       ConfigTables::kPlatforms};
  int tableCount = static_cast<int>(known.size()), templateCount = 0, clipCount = 0, skipped = 0;

  std::string fontError;
  eng::Fonts::Table(&fontError);
  if (!fontError.empty()) errors.push_back({eng::Resources::FileOf(eng::Fonts::kResource), "", fontError});
  {
    // The map logs its own faults line by line; the check counts them as errors.
    const std::string mapFile = eng::Resources::FileOf(kLanguageMap, ".txt");
    std::string text;
    eng::LanguageMap map;
    if (!eng::Resources::ReadText(kLanguageMap, ".txt", text)) errors.push_back({mapFile, "", "cannot be read"});
    else if (!map.Parse(text, mapFile)) errors.push_back({mapFile, "", "not a language map (see the lines above)"});
    else if (map.skippedLines() > 0)
      errors.push_back({mapFile, "", std::to_string(map.skippedLines()) + " line(s) skipped (see the lines above)"});
  }

  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    std::string rel = fs::relative(p, root, ec).generic_string();
    std::string resource = rel.substr(0, rel.size() - 5);  // without ".json"
    if (rel.rfind("config/", 0) == 0) {
      if (!known.contains(resource) && resource != eng::Fonts::kResource) errors.push_back({p.string(), "", "a file under config/ that the game does not read"});
      continue;
    }
    std::string text;
    if (!eng::Resources::IsResourceName(resource, &text)) {
      errors.push_back({p.string(), "", text});
      continue;
    }
    if (!eng::Files::ReadAllText(p.string(), text)) {
      errors.push_back({p.string(), "", "cannot be read"});
      continue;
    }
    if (rel.rfind("Animations/", 0) == 0) {
      ++clipCount;
      eng::LoadError err;
      if (!eng::AnimationClip::Load(resource, err)) errors.push_back(err);
      continue;
    }
    if (!LooksLikeTemplate(text)) {
      eng::LoadError err;
      if (!eng::CheckJsonText(text, p.string(), err)) errors.push_back(err);
      ++skipped;
      continue;
    }
    ++templateCount;
    eng::LoadError err;
    if (!eng::Resources::LoadTemplate(resource, &err)) errors.push_back(err);
  }

  const int binaries = CheckBinaryAssets(root, errors);

  for (auto& e : errors) std::printf("error: %s\n", e.ToString().c_str());
  std::printf("%d tables, %d templates, %d animation clips, the fonts and the language map checked (%d other JSON "
              "files within bounds; %d font, atlas and sound files opened); %zu error%s\n",
              tableCount, templateCount, clipCount, skipped, binaries, errors.size(), errors.size() == 1 ? "" : "s");
  return errors.empty() ? 0 : 1;
}

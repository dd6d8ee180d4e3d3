// keltrovia-content-check: loads every configuration table and every template under the
// assets folder in one run and prints each error with its file and path. Exit 1 on any error.
//
//   keltrovia-content-check [ASSETS_DIR]      (default: the assets folder beside the program)
//
// Tables are the files under config/ (each must be one the game reads; the font settings are
// checked by the window backend, which resolves them). Templates are the
// other JSON files whose root is a scene object (it has "components", "children" or
// "template"); other JSON (animations, sound recipes, language maps) is checked by its own tool.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/config/game_tables.h"
#include "platform/draw/fonts.h"
#include "platform/executable.h"
#include "platform/files.h"
#include "platform/templates.h"

namespace fs = std::filesystem;

namespace {
std::string DefaultAssets() {
  auto exe = eng::ExecutablePath();
  if (!exe) return "assets";
  return (fs::path(*exe).parent_path().parent_path() / "assets").string();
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
  int tableCount = static_cast<int>(known.size()), templateCount = 0, skipped = 0;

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
    if (!eng::Files::ReadAllText(p.string(), text) || !LooksLikeTemplate(text)) {
      ++skipped;
      continue;
    }
    ++templateCount;
    eng::LoadError err;
    if (!eng::Resources::LoadTemplate(resource, &err)) errors.push_back(err);
  }

  for (auto& e : errors) std::printf("error: %s\n", e.ToString().c_str());
  std::printf("%d tables, %d templates checked (%d other JSON files not templates); %zu error%s\n", tableCount,
              templateCount, skipped, errors.size(), errors.size() == 1 ? "" : "s");
  return errors.empty() ? 0 : 1;
}

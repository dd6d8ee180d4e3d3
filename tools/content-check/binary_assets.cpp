#include "binary_assets.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/draw/fonts.h"
#include "platform/draw/sprites.h"
#include "platform/wav.h"

namespace fs = std::filesystem;

namespace {
int CheckFonts(std::vector<eng::LoadError>& errors) {
  int opened = 0;
  const std::string settings = eng::Resources::FileOf(eng::Fonts::kResource);
  const auto& table = eng::Fonts::Table();
  for (size_t i = 0; i < table.size(); ++i) {
    const std::string& pattern = table[i].pattern;
    if (pattern.empty() || pattern[0] != '/') continue;  // a fontconfig pattern: the window resolves it
    ++opened;
    std::string why;
    if (!eng::Fonts::IsFontFile(pattern, why)) errors.push_back({settings, "/fonts/" + std::to_string(i) + "/pattern", why});
  }
  return opened;
}

// A page as tools/atlas writes it: "KELPAGE1", its width and height, then 4 bytes a pixel.
bool PageReads(const eng::AtlasPage& page, std::string& why) {
  std::ifstream in(page.file, std::ios::binary);
  unsigned char head[16] = {};
  if (!in || !in.read(reinterpret_cast<char*>(head), sizeof head)) {
    why = "cannot be read or is shorter than a page's header";
    return false;
  }
  auto le32 = [&](int o) {
    return static_cast<long long>(head[o] | (head[o + 1] << 8) | (head[o + 2] << 16) |
                                  (static_cast<unsigned>(head[o + 3]) << 24));
  };
  if (std::memcmp(head, "KELPAGE1", 8) != 0 || le32(8) != page.width || le32(12) != page.height) {
    why = "is not an atlas page of " + std::to_string(page.width) + " x " + std::to_string(page.height);
    return false;
  }
  std::error_code ec;
  const auto size = fs::file_size(page.file, ec);
  const auto want = 16 + static_cast<std::uintmax_t>(page.width) * static_cast<std::uintmax_t>(page.height) * 4;
  if (ec || size != want) {
    why = "is " + std::to_string(size) + " bytes, not the " + std::to_string(want) + " of its size";
    return false;
  }
  return true;
}

int CheckAtlas(const std::string& root, std::vector<eng::LoadError>& errors) {
  const std::string manifest = root + "/Atlas/atlas.txt";
  std::error_code ec;
  if (!fs::exists(manifest, ec)) return 0;
  eng::Sprites::ClearCache();
  const auto& pages = eng::Sprites::Pages();
  if (pages.empty()) {
    errors.push_back({manifest, "", "the atlas manifest names no page or does not read (see the lines above)"});
    return 1;
  }
  for (const eng::AtlasPage& p : pages) {
    std::string why;
    if (!PageReads(p, why)) errors.push_back({p.file, "", "the atlas page " + why});
  }
  return 1 + static_cast<int>(pages.size());
}

int CheckSounds(const std::string& root, std::vector<eng::LoadError>& errors) {
  std::vector<fs::path> sounds;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".wav") sounds.push_back(it->path());
  std::sort(sounds.begin(), sounds.end());
  for (const fs::path& p : sounds) {
    eng::WavInfo info;
    std::string why;
    if (!eng::ReadWav(p.string(), info, nullptr, why)) errors.push_back({p.string(), "", why});
  }
  return static_cast<int>(sounds.size());
}
}  // namespace

int CheckBinaryAssets(const std::string& root, std::vector<eng::LoadError>& errors) {
  return CheckFonts(errors) + CheckAtlas(root, errors) + CheckSounds(root, errors);
}

#include "binary_assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/atlas_page.h"
#include "platform/draw/fonts.h"
#include "platform/files.h"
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

// A page as tools/atlas writes it (platform/atlas_page.h): its index of pieces, each inside the
// page and the file.
bool PageReads(const eng::AtlasPage& page, std::string& why) {
  std::string bytes, error;
  if (!eng::Files::ReadAtMost(page.file, std::uintmax_t{1} << 30, bytes, error)) {
    why = "cannot be read: " + error;
    return false;
  }
  eng::PageReader reader;
  if (!reader.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), page.width, page.height, error)) {
    why = "does not read: " + error;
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
    if (it->is_regular_file() && (it->path().extension() == ".wav" || it->path().extension() == ".ogg"))
      sounds.push_back(it->path());
  std::sort(sounds.begin(), sounds.end());
  for (const fs::path& p : sounds) {
    std::string why;
    if (p.extension() == ".ogg") {
      // Music: an Ogg stream starts with the capture pattern of its first page.
      std::ifstream in(p, std::ios::binary);
      char head[4] = {};
      if (!in.read(head, sizeof head) || std::string_view(head, 4) != "OggS")
        errors.push_back({p.string(), "", "not an Ogg stream (no OggS page at its start)"});
      continue;
    }
    eng::WavInfo info;
    if (!eng::ReadWav(p.string(), info, nullptr, why)) errors.push_back({p.string(), "", why});
  }
  return static_cast<int>(sounds.size());
}
}  // namespace

int CheckBinaryAssets(const std::string& root, std::vector<eng::LoadError>& errors) {
  return CheckFonts(errors) + CheckAtlas(root, errors) + CheckSounds(root, errors);
}

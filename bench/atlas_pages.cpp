// Reading sprites out of the built atlas pages, as the renderer does when it first draws them
// (the page files read into memory beforehand, as the renderer maps them):
// - Decode/EveryPiece: every sprite of every page decoded from its QOI piece;
// - Decode/TitleScreenSprites: the sprites the title screen's scene names, with the families
//   the renderer brings along with each (the frames of an enemy, a tower's levels): what its
//   first frame decodes, but for the user interface kit's few buttons;
// - Copy/...: the same rectangles copied out of raw pixels already in memory, what an
//   uncompressed page cost with nothing to decode: the floor of each.
// Each checks every piece came out whole and prints its pieces and decoded megabytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "platform/atlas_page.h"
#include "platform/draw/sprites.h"
#include "platform/files.h"
#include "platform/templates.h"

namespace {

constexpr int kGutter = 2;  // the border the packer gives each sprite (tools/atlas)

struct Page {
  std::string name;
  std::vector<uint8_t> file, raw;  // the stored page; its pixels decoded once, for the floor
  eng::PageReader reader;
  int width = 0;
};
struct Piece {
  size_t page;
  eng::PagePiece at;
};

std::vector<Page>& Pages() {
  static std::vector<Page> pages = [] {
    eng::Resources::SetRoot(KEL_TEST_ASSETS);
    const auto& listed = eng::Sprites::Pages();
    std::vector<Page> out(listed.size());
    for (size_t i = 0; i < listed.size(); ++i) {
      Page& page = out[i];
      page.name = listed[i].file;
      page.width = listed[i].width;
      std::string text, why;
      if (!eng::Files::ReadAllText(page.name, text)) return std::vector<Page>{};
      page.file.assign(text.begin(), text.end());
      if (!page.reader.Open(page.file.data(), page.file.size(), listed[i].width, listed[i].height, why)) return std::vector<Page>{};
      page.raw.assign(static_cast<size_t>(listed[i].width) * static_cast<size_t>(listed[i].height) * 4, 0);
      for (const auto& p : page.reader.Pieces())
        page.reader.Read(p.x, p.y, p.w, p.h, page.raw.data() + (static_cast<size_t>(p.y) * static_cast<size_t>(page.width) + static_cast<size_t>(p.x)) * 4,
                         static_cast<size_t>(page.width) * 4, why);
    }
    return out;
  }();
  return pages;
}

std::vector<Piece> EveryPiece() {
  std::vector<Piece> out;
  for (size_t i = 0; i < Pages().size(); ++i)
    for (const auto& p : Pages()[i].reader.Pieces()) out.push_back({i, p});
  return out;
}

std::vector<Piece> TitleScreenSprites() {
  std::string scene;
  if (!eng::Files::ReadAllText(std::string(KEL_TEST_ASSETS) + "/Scenes/Menu.json", scene)) return {};
  std::vector<const eng::SpriteInfo*> drawn;
  static const std::regex field("\"sprite\"\\s*:\\s*\"([^\"]+)\"");
  for (std::sregex_iterator it(scene.begin(), scene.end(), field), end; it != end; ++it)
    if (const eng::SpriteInfo* s = eng::Sprites::Find((*it)[1].str()))
      for (const eng::SpriteInfo* k : eng::Sprites::Family(*s))
        if (std::find(drawn.begin(), drawn.end(), k) == drawn.end()) drawn.push_back(k);
  std::vector<Piece> out;
  for (const eng::SpriteInfo* s : drawn) {
    const eng::AtlasPlace& a = s->atlas;
    out.push_back({static_cast<size_t>(a.page), {a.x - kGutter, a.y - kGutter, a.trimW + 2 * kGutter, a.trimH + 2 * kGutter, false}});
  }
  return out;
}

void Report(benchmark::State& state, size_t pieces, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["pixels_MB"] = static_cast<double>(bytes) / 1e6;
}

void Decode(benchmark::State& state, const std::vector<Piece>& pieces) {
  if (Pages().empty() || pieces.empty()) { state.SkipWithError("no atlas pages or no sprites in the build's assets"); return; }
  std::vector<uint8_t> buf;
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const Piece& p : pieces) {
      buf.resize(static_cast<size_t>(p.at.w) * static_cast<size_t>(p.at.h) * 4);
      std::string why;
      if (!Pages()[p.page].reader.Read(p.at.x, p.at.y, p.at.w, p.at.h, buf.data(), static_cast<size_t>(p.at.w) * 4, why)) {
        state.SkipWithError(("a piece of " + Pages()[p.page].name + " does not decode: " + why).c_str());
        return;
      }
      benchmark::DoNotOptimize(buf.data());
      bytes += buf.size();
    }
  }
  Report(state, pieces.size(), bytes);
}

void Copy(benchmark::State& state, const std::vector<Piece>& pieces) {
  if (Pages().empty() || pieces.empty()) { state.SkipWithError("no atlas pages or no sprites in the build's assets"); return; }
  std::vector<uint8_t> buf;
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const Piece& p : pieces) {
      const Page& page = Pages()[p.page];
      const size_t pitch = static_cast<size_t>(page.width) * 4, row = static_cast<size_t>(p.at.w) * 4;
      buf.resize(row * static_cast<size_t>(p.at.h));
      for (int y = 0; y < p.at.h; ++y)
        std::memcpy(buf.data() + static_cast<size_t>(y) * row,
                    page.raw.data() + static_cast<size_t>(p.at.y + y) * pitch + static_cast<size_t>(p.at.x) * 4, row);
      benchmark::DoNotOptimize(buf.data());
      bytes += buf.size();
    }
  }
  Report(state, pieces.size(), bytes);
}

void BM_Decode_EveryPiece(benchmark::State& state) { Decode(state, EveryPiece()); }
void BM_Copy_EveryPiece_Floor(benchmark::State& state) { Copy(state, EveryPiece()); }
void BM_Decode_TitleScreenSprites(benchmark::State& state) { Decode(state, TitleScreenSprites()); }
void BM_Copy_TitleScreenSprites_Floor(benchmark::State& state) { Copy(state, TitleScreenSprites()); }

}  // namespace

BENCHMARK(BM_Decode_EveryPiece)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy_EveryPiece_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode_TitleScreenSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy_TitleScreenSprites_Floor)->Unit(benchmark::kMillisecond);

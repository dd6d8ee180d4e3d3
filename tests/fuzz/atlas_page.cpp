// An atlas page file as the renderer reads it: opened at the size its own header claims (kept
// small, so the fuzzer's memory goes to the file, not to a picture), then every piece decoded,
// and a part of each.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/atlas_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 16) return 0;
  auto le32 = [&](size_t at) {
    return static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
           static_cast<uint32_t>(data[at + 2]) << 16 | static_cast<uint32_t>(data[at + 3]) << 24;
  };
  const uint32_t w = le32(8), h = le32(12);
  if (w == 0 || h == 0 || w > 1024 || h > 1024) return 0;
  eng::PageReader page;
  std::string why;
  if (!page.Open(data, size, static_cast<int>(w), static_cast<int>(h), why)) return 0;
  std::vector<uint8_t> out;
  for (const eng::PagePiece& p : page.Pieces()) {
    out.assign(static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 4, 0);
    page.Read(p.x, p.y, p.w, p.h, out.data(), static_cast<size_t>(p.w) * 4, why);
    const int pw = std::max(1, p.w / 2), ph = std::max(1, p.h / 2);
    page.Read(p.x + p.w - pw, p.y + p.h - ph, pw, ph, out.data(), static_cast<size_t>(pw) * 4, why);
  }
  return 0;
}

#include "atlas_image.h"

#include "platform/atlas_page.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace atlas {

bool Load(const std::string& file, Image& out, std::string& error) {
  int n = 0;
  unsigned char* px = stbi_load(file.c_str(), &out.w, &out.h, &n, 4);
  if (!px) {
    error = "cannot read the picture " + file + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return false;
  }
  out.rgba.assign(px, px + static_cast<size_t>(out.w) * static_cast<size_t>(out.h) * 4);
  stbi_image_free(px);
  return true;
}

bool SavePng(const std::string& file, const Image& img, std::string& error) {
  if (!stbi_write_png(file.c_str(), img.w, img.h, 4, img.rgba.data(), img.w * 4)) {
    error = "cannot write the atlas page " + file;
    return false;
  }
  return true;
}

bool SavePage(const std::string& file, const Image& img, const std::vector<Box>& boxes, std::string& error) {
  std::vector<eng::PagePiece> pieces;
  for (const Box& b : boxes) pieces.push_back({b.x, b.y, b.w, b.h, false});
  const std::vector<uint8_t> out = eng::EncodePage(img.w, img.h, img.rgba.data(), std::move(pieces));
  std::FILE* f = std::fopen(file.c_str(), "wb");
  bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
  if (f) ok = std::fclose(f) == 0 && ok;
  if (!ok) error = "cannot write the atlas page " + file;
  return ok;
}

Box VisibleBox(const Image& img) {
  int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      if (img.at(x, y)[3] != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  // x1 is still -1 only if no pixel had alpha.
  if (x1 < 0) return {0, 0, 1, 1};
  // Visible columns 3 to 5 of 10 become 2 to 6, width 5.
  x0 = std::max(0, x0 - 1);
  y0 = std::max(0, y0 - 1);
  x1 = std::min(img.w - 1, x1 + 1);
  y1 = std::min(img.h - 1, y1 + 1);
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The caller must leave gutter pixels of page on every side, as at() checks no bounds.
void Blit(const Image& from, Box box, Image& page, int x, int y, int gutter) {
  for (int dy = -gutter; dy < box.h + gutter; ++dy) {
    // With box.h 3 and gutter 2, dy from -2 to 4 reads rows 0, 0, 0, 1, 2, 2, 2.
    int sy = box.y + std::clamp(dy, 0, box.h - 1);
    for (int dx = -gutter; dx < box.w + gutter; ++dx) {
      int sx = box.x + std::clamp(dx, 0, box.w - 1);
      std::memcpy(page.at(x + dx, y + dy), from.at(sx, sy), 4);
    }
  }
}

}  // namespace atlas

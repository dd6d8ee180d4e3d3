// The atlas pages' pieces are standard QOI images: SDL2_image's own reader (the one the
// browser build has too) reads what the packer writes as the very same pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/atlas_page.h"

namespace {

TEST(QoiPieces, SdlImageReadsThemAsTheSamePixels) {
  constexpr int w = 131, h = 47;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  uint32_t seed = 7;
  for (size_t i = 0; i < rgba.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    const size_t px = i / 4;
    // Runs, gradients and noise, as in the art: every kind of chunk is written.
    rgba[i] = px % w < 40 ? 200 : px % w < 90 ? static_cast<uint8_t>(px % w + i % 4) : static_cast<uint8_t>(seed >> 24);
  }
  const std::vector<uint8_t> qoi = eng::EncodeQoi(rgba.data(), w, h, static_cast<size_t>(w) * 4);
  SDL_Surface* s = IMG_LoadTyped_RW(SDL_RWFromConstMem(qoi.data(), static_cast<int>(qoi.size())), 1, "QOI");
  ASSERT_NE(s, nullptr) << IMG_GetError();
  SDL_Surface* asRgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  ASSERT_NE(asRgba, nullptr);
  ASSERT_EQ(asRgba->w, w);
  ASSERT_EQ(asRgba->h, h);
  int differ = 0;
  for (int y = 0; y < h; ++y)
    differ += std::memcmp(static_cast<uint8_t*>(asRgba->pixels) + y * asRgba->pitch, &rgba[static_cast<size_t>(y) * w * 4],
                          static_cast<size_t>(w) * 4) != 0;
  SDL_FreeSurface(asRgba);
  EXPECT_EQ(differ, 0) << "rows that differ";
}

}  // namespace

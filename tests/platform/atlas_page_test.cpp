// The stored atlas page: every piece comes back bit for bit (each kind of QOI chunk, runs
// longer than a chunk holds, pieces of one pixel), a part of a piece reads as that part, the
// opaque mark is right, and broken files are turned away with the reason, never read past.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/atlas_page.h"

namespace {

constexpr int kW = 97, kH = 61;

// RGBA pixels that take every chunk: long runs, colours seen before, small and larger
// steps, steps of alpha, and colours out of nowhere.
std::vector<uint8_t> Pixels() {
  std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0xff; };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4];
      if (y < 3) {  // one colour over 291 pixels
        p[0] = 10, p[1] = 20, p[2] = 30, p[3] = 255;
      } else if (y < 20) {  // a gentle gradient
        p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(x + y), p[2] = static_cast<uint8_t>(2 * x), p[3] = 255;
      } else if (y < 30) {  // a few colours again and again
        const uint8_t c = static_cast<uint8_t>((x % 5) * 50);
        p[0] = c, p[1] = static_cast<uint8_t>(255 - c), p[2] = c, p[3] = static_cast<uint8_t>(x % 3 == 0 ? 128 : 255);
      } else {  // noise, transparency among it
        p[0] = static_cast<uint8_t>(next()), p[1] = static_cast<uint8_t>(next()), p[2] = static_cast<uint8_t>(next());
        p[3] = static_cast<uint8_t>(x % 7 == 0 ? 0 : next());
      }
    }
  return px;
}

// The B, G, R, A bytes the reader should give for a rectangle of the RGBA pixels.
std::vector<uint8_t> Expected(const std::vector<uint8_t>& rgba, int x, int y, int w, int h) {
  std::vector<uint8_t> out;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y + r) * kW + static_cast<size_t>(x + c)) * 4];
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  return out;
}

const std::vector<eng::PagePiece> kPieces{{0, 0, kW, 30, false}, {0, 30, 40, 31, false}, {40, 30, 1, 1, false}, {41, 30, 56, 31, false}};

TEST(AtlasPage, EveryPieceAndAnyPartOfOneReadsBackBitForBit) {
  const auto rgba = Pixels();
  const auto file = eng::EncodePage(kW, kH, rgba.data(), kPieces);
  EXPECT_LT(file.size(), rgba.size()) << "the page is stored smaller than its pixels";
  eng::PageReader page;
  std::string why;
  ASSERT_TRUE(page.Open(file.data(), file.size(), kW, kH, why)) << why;
  struct Rect {
    const char* what;
    int x, y, w, h;
  };
  const std::vector<Rect> rects{{"the runs, the gradient and the repeated colours", 0, 0, kW, 30},
                                {"the noise", 0, 30, 40, 31},
                                {"a piece of one pixel", 40, 30, 1, 1},
                                {"the last piece", 41, 30, 56, 31},
                                {"a part inside a piece", 5, 2, 30, 20},
                                {"one pixel of a piece's far corner", 96, 60, 1, 1}};
  for (const Rect& r : rects) {
    std::vector<uint8_t> got(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4, 0xcd);
    ASSERT_TRUE(page.Read(r.x, r.y, r.w, r.h, got.data(), static_cast<size_t>(r.w) * 4, why)) << r.what << ": " << why;
    EXPECT_EQ(got, Expected(rgba, r.x, r.y, r.w, r.h)) << r.what;
  }
  // Rows wider than the rectangle: what lies between them is left alone.
  std::vector<uint8_t> wide(static_cast<size_t>(kW + 3) * 30 * 4, 0xcd);
  ASSERT_TRUE(page.Read(0, 0, kW, 30, wide.data(), static_cast<size_t>(kW + 3) * 4, why)) << why;
  EXPECT_EQ(wide[static_cast<size_t>(kW) * 4], 0xcd);
  EXPECT_EQ(wide.back(), 0xcd);

  std::vector<uint8_t> two(2 * 31 * 4);
  EXPECT_FALSE(page.Read(39, 30, 2, 31, two.data(), 8, why)) << "a rectangle across two pieces";
  EXPECT_NE(why.find("no piece of the page holds"), std::string::npos) << why;
}

TEST(AtlasPage, APieceIsMarkedOpaqueOnlyWhenEveryPixelIs) {
  std::vector<uint8_t> rgba(static_cast<size_t>(kW) * kH * 4, 255);
  rgba[(static_cast<size_t>(45) * kW + 70) * 4 + 3] = 254;  // one pixel of the last piece
  const auto file = eng::EncodePage(kW, kH, rgba.data(), kPieces);
  eng::PageReader page;
  std::string why;
  ASSERT_TRUE(page.Open(file.data(), file.size(), kW, kH, why)) << why;
  for (const auto& p : kPieces) {
    const eng::PagePiece* got = page.Holding(p.x, p.y, p.w, p.h);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->opaque, p.x != 41) << "the piece at " << p.x << ", " << p.y;
  }
}

// Each damage of a good file, and the reason given for it.
TEST(AtlasPage, ABrokenFileIsTurnedAwayWithItsReason) {
  const auto rgba = Pixels();
  const auto good = eng::EncodePage(kW, kH, rgba.data(), kPieces);
  auto with = [&](size_t at, std::vector<uint8_t> bytes) {
    auto f = good;
    std::memcpy(&f[at], bytes.data(), bytes.size());
    return f;
  };
  constexpr size_t kFirst = 20;  // the first piece's entry; its image starts after the entries
  const size_t image = 20 + 28 * kPieces.size();
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* why;
    bool opens;
  };
  const std::vector<Case> cases{
      {"an empty file", {}, "not an atlas page", false},
      {"an older page", with(0, {'K', 'E', 'L', 'P', 'A', 'G', 'E', '1'}), "not an atlas page", false},
      {"another size", with(8, {96, 0, 0, 0}), "not a page of 97 x 61", false},
      {"more pieces than entries", with(16, {0xff, 0xff, 0xff, 0x0f}), "list of pieces is cut short", false},
      {"a piece off the page", with(kFirst + 8, {98, 0, 0, 0}), "piece 0 lies outside the page", false},
      {"a piece with no pixels", with(kFirst + 12, {0, 0, 0, 0}), "piece 0 lies outside the page", false},
      {"a piece past the file's end", with(kFirst + 24, {0xff, 0xff, 0xff, 0x00}), "beyond the end of the file", false},
      {"a piece that is no image", with(image, {'j', 'p', 'e', 'g'}), "not a QOI image", true},
      {"a piece's image of another size", with(image + 4, {0, 0, 0, 9}), "not the size of its place", true},
      {"a piece's image cut short", with(kFirst + 24, {30, 0, 0, 0}), "cut short", true},
  };
  for (const Case& c : cases) {
    eng::PageReader page;
    std::string why;
    const bool opened = page.Open(c.file.data(), c.file.size(), kW, kH, why);
    EXPECT_EQ(opened, c.opens) << c.what;
    if (opened) {
      std::vector<uint8_t> out(static_cast<size_t>(kW) * 30 * 4);
      EXPECT_FALSE(page.Read(0, 0, kW, 30, out.data(), static_cast<size_t>(kW) * 4, why)) << c.what;
    }
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
  }
  // A file cut anywhere short leaves its last piece past the end: turned away, never read.
  for (size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
    eng::PageReader page;
    std::string why;
    EXPECT_FALSE(page.Open(cut.data(), cut.size(), kW, kH, why)) << "cut to " << n << " bytes";
  }
}

}  // namespace

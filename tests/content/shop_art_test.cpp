// The shop's pack pictures draw whole: no pixel on the edge of a canvas, where the drawing
// would be cut (a pile taller than its picture loses its top coins).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/drawn_bounds.h"

namespace {

TEST(ShopArt, EveryPackPictureDrawsInsideItsCanvas) {
  const std::filesystem::path dir = std::filesystem::path(KEL_TEST_ASSETS) / "Art" / "Shop";
  for (const char* kind : {"coin_pack_", "gem_pack_"})
    for (int n = 1; n <= 6; ++n) {
      const std::string file = (dir / (kind + std::to_string(n) + ".png")).string();
      SCOPED_TRACE(file);
      std::string error;
      std::optional<DrawnBounds> d = ReadDrawnBounds(file, &error);
      ASSERT_TRUE(d.has_value()) << error;
      EXPECT_GT(d->x0, 0) << "cut at the left";
      EXPECT_GT(d->y0, 0) << "cut at the top";
      EXPECT_LT(d->x1, d->width) << "cut at the right";
      EXPECT_LT(d->y1, d->height) << "cut at the bottom";
    }
}

}  // namespace

// How labels lay out their text on the real fonts: words wrap at the rectangle's width, a
// shrinking label stays inside its rectangle, and a line with letters the game's font lacks
// (Vietnamese marks) is drawn in the fallback font.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/picture.h"
#include "platform/sdl/painter.h"
#include "platform/templates.h"

namespace {

class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    eng::Resources::SetRoot(KEL_TEST_ASSETS);
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    painter = std::make_unique<eng::Painter>(renderer);
    std::string err;
    ASSERT_TRUE(painter->ResolveFonts(err)) << err;
  }
  void TearDown() override {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
  }
  // The columns and rows (top-left origin) where the drawn text left ink.
  SDL_Rect Ink() const {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    const auto* px = static_cast<const Uint32*>(surface->pixels);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if ((px[y * (surface->pitch / 4) + x] & 0xFF) != 0) {  // alpha channel
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
  void DrawOne(const eng::DrawCommand& c) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    eng::Picture pic;
    pic.width = kW;
    pic.height = kH;
    pic.commands.push_back(c);
    painter->Draw(pic, SDL_Rect{0, 0, kW, kH});
    SDL_RenderPresent(renderer);
  }

  static constexpr int kW = 800, kH = 400;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::Painter> painter;
};

const std::string kLong = "Fire from the sky and the road mine hurt enemies in a wider circle.";

TEST_F(TextLayout, WrappedLinesKeepEveryWordInOrderAndFitTheWidth) {
  const std::vector<std::string> lines = painter->TextLines("", 32, kLong, true, 300);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const std::string& l : lines) {
    EXPECT_LE(painter->LineWidth("", 32, l), 300) << l;
    joined += (joined.empty() ? "" : " ") + l;
  }
  EXPECT_EQ(joined, kLong);
  // Its own line breaks stay; a word wider than the width stands whole on its line.
  EXPECT_EQ(painter->TextLines("", 32, "one\ntwo", true, 300), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(painter->TextLines("", 32, "Caltrops", true, 20), std::vector<std::string>{"Caltrops"});
  // Without wrapping, a line is kept whole whatever its width.
  EXPECT_EQ(painter->TextLines("", 32, kLong, false, 300), std::vector<std::string>{kLong});
}

TEST_F(TextLayout, AShrinkingLabelStaysInsideItsRectangle) {
  eng::DrawCommand c;
  c.kind = eng::DrawCommand::Kind::Text;
  c.text = kLong;
  c.fontPx = 40;
  c.color = {1, 1, 1, 1};
  c.box = {100, 150, 360, 100};  // bottom-left origin
  c.wrap = true;
  DrawOne(c);
  SDL_Rect loose = Ink();
  ASSERT_GT(loose.w, 0);
  EXPECT_GT(loose.h, 100) << "at 40 px the wrapped text is taller than its rectangle";

  c.shrinkToFit = true;
  DrawOne(c);
  SDL_Rect ink = Ink();
  const int top = kH - static_cast<int>(c.box.y + c.box.h);
  EXPECT_GE(ink.x, 100);
  EXPECT_LE(ink.x + ink.w, 460);
  EXPECT_GE(ink.y, top - 2);
  EXPECT_LE(ink.y + ink.h, top + 100 + 2);
}

TEST_F(TextLayout, LettersTheGameFontLacksAreDrawnInTheFallbackFont) {
  struct Case {
    std::string line, font;
  };
  const Case cases[] = {
      {"UPGRADE TREE", ""},
      {"ÁRBOL DE MEJORAS", ""},      // the Spanish accents are in the game's font
      {"CÂY NÂNG CẤP", "fallback"},  // the Vietnamese marks are not
      {"TỐC ĐỘ DI CHUYỂN", "fallback"},
  };
  for (const Case& c : cases) EXPECT_EQ(painter->FontFor("", 40, c.line), c.font) << c.line;
}

}  // namespace

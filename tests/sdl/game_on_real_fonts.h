#pragma once
// A fixture for tests that measure the game's labels on the real fonts: the game on the
// headless backend (the real assets) beside a painter on SDL's offscreen driver, whose fonts
// are the font settings' own.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/the_data_manager.h"
#include "platform/headless/harness.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/sdl/painter.h"

class GameOnRealFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
    h = std::make_unique<eng::Harness>(eng::HarnessOptions{.assetsRoot = KEL_TEST_ASSETS});
    painter = std::make_unique<eng::Painter>(renderer);
    std::string err;
    ASSERT_TRUE(painter->ResolveFonts(err)) << err;
  }
  void TearDown() override {
    h.reset();
    painter.reset();
    eng::Localization::Reset();
    TheDataManager::THE_PLAYER_DATA.iCurrentLevel = 0;
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Message);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::Harness> h;
  std::unique_ptr<eng::Painter> painter;
};

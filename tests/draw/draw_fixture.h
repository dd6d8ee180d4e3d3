#pragma once
// A private assets folder for drawing tests: a few pictures (PNG headers are all the sprite
// table reads), the font settings, and templates written by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/draw/fonts.h"
#include "platform/draw/sprites.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/templates.h"

namespace kt {

// Writes the 8-byte signature and the 25-byte IHDR chunk, 33 bytes in all, with no pixel data and
// the checksum left at zero. That serves a reader that wants just the size, not one that decodes
// the picture.
inline void WritePng(const std::filesystem::path& file, int w, int h) {
  std::filesystem::create_directories(file.parent_path());
  unsigned char b[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG stores its numbers with the high byte first, so a width of 200 becomes 0, 0, 0, 200.
  auto put = [&](int o, int v) { b[o] = v >> 24; b[o + 1] = (v >> 16) & 255; b[o + 2] = (v >> 8) & 255; b[o + 3] = v & 255; };
  put(16, w);
  put(20, h);
  b[24] = 8;
  b[25] = 6;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<char*>(b), sizeof b);
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("kel-draw-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_);
    WritePng(root_ / "Art/T/box.png", 200, 100);
    WritePng(root_ / "Art/T/dot.png", 50, 50);
    WriteText(root_ / "config/Fonts.json", R"({"fonts": [{"name": "default", "pattern": "Comic Neue:bold"}]})");
    WriteText(root_ / "Scenes/Empty.json", R"({"name": "Empty", "children": []})");
    eng::Resources::SetRoot(root_.string());
    eng::Sprites::ClearCache();
    eng::Fonts::ClearCache();
    eng::Log::Clear();
  }
  void TearDown() override {
    h_.reset();
    eng::Resources::ClearCache();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  eng::Harness& Make(int w = 1920, int h = 1080) {
    eng::HarnessOptions o;
    o.assetsRoot = root_.string();
    o.screenWidth = w;
    o.screenHeight = h;
    h_.reset();  // the game before goes first, its statics put back
    h_ = std::make_unique<eng::Harness>(o);
    return *h_;
  }
  // Writes a template and places it.
  eng::GameObject* PlaceJson(const std::string& name, const std::string& json) {
    WriteText(root_ / (name + ".json"), json);
    eng::LoadError err;
    const eng::Template* t = eng::Resources::LoadTemplate(name, &err);
    EXPECT_NE(t, nullptr) << err.ToString();
    return t ? eng::Instantiate(t, nullptr) : nullptr;
  }
  std::string LoadErrorOf(const std::string& name, const std::string& json) {
    WriteText(root_ / (name + ".json"), json);
    eng::LoadError err;
    const eng::Template* t = eng::Resources::LoadTemplate(name, &err);
    return t ? std::string() : err.ToString();
  }
  std::filesystem::path root_;
  std::unique_ptr<eng::Harness> h_;
};

}  // namespace kt

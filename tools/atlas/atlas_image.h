#pragma once
// Pictures as the packer handles them: RGBA8 pixels, the rectangle that holds every visible
// pixel, and pages they are copied onto.
#include <cstdint>
#include <string>
#include <vector>

namespace atlas {

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;  // w * h * 4, rows top-down
  uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]; }
  const uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
  }
};

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

bool Load(const std::string& file, Image& out, std::string& error);
bool SavePng(const std::string& file, const Image& img, std::string& error);
// A page as the game loads it (platform/atlas_page.h): each of the boxes compressed on its
// own, so the game decodes only the sprites it draws.
bool SavePage(const std::string& file, const Image& img, const std::vector<Box>& boxes, std::string& error);

// The smallest box holding every pixel that is not fully transparent, grown by one pixel of
// margin where the picture has it: a filtered edge then blends into the same transparent
// neighbour it had in the whole picture. A picture with nothing visible keeps one pixel.
Box VisibleBox(const Image& img);

// Copies `box` of `from` to (x, y) of `page`, and repeats its outermost rows and columns
// `gutter` pixels outwards, so a filtered sample just past the box reads what a sample past the
// edge of the whole picture read (its own edge pixel).
void Blit(const Image& from, Box box, Image& page, int x, int y, int gutter);

}  // namespace atlas

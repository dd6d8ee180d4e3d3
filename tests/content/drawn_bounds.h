#pragma once
// Where a picture actually draws: its pixels, and the rectangle of those that are not (nearly) transparent,
// read from the rasterised PNG, so layout checks measure the drawing rather than its canvas.
#include <optional>
#include <string>

#include <vector>

struct DrawnBounds {
  int width = 0, height = 0;           // the canvas, pixels
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // the drawn pixels, top-left origin, ends excluded
  std::vector<bool> drawn;             // row by row from the top: whether the pixel draws
  bool Drawn(int x, int y) const { return drawn[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// The drawn rectangle of an 8-bit RGBA non-interlaced PNG (what the art build writes); nothing
// when the file does not read, is of another kind or draws nothing. `error` says why.
std::optional<DrawnBounds> ReadDrawnBounds(const std::string& file, std::string* error);

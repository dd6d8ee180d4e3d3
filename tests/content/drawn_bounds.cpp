/*
 * Turns a PNG file into a per-pixel drawn mask and the tight rectangle around the drawn pixels.
 * The chunk walk takes size and format from IHDR and gathers the IDAT bytes, which are inflated in
 * one go. Rows are then unfiltered top to bottom, since a row can depend on the one above, and
 * their alpha is tested. Every failure returns through one lambda that fills the optional error
 * text.
 */
#include "content/drawn_bounds.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kSeen = 16;  // alpha below this is antialiasing haze, not drawing

uint32_t Be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Picks the neighbour nearest to a + b - c. Ties must go to a, then b, or decoding drifts from the
// encoder: 10, 20, 12 gives p = 18, distances 8, 2, 6, so 20.
int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

std::optional<DrawnBounds> ReadDrawnBounds(const std::string& file, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<DrawnBounds> {
    if (error) *error = file + ": " + why;
    return std::nullopt;
  };
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 33 is the signature plus a whole IHDR chunk (8 + 25). A file that did not open leaves b empty
  // and ends here too.
  if (b.size() < 33 || !std::equal(kSig, kSig + 8, b.begin())) return fail("not a PNG");
  DrawnBounds out;
  std::vector<unsigned char> packed;
  for (size_t at = 8; at + 12 <= b.size();) {
    const uint32_t len = Be32(&b[at]);
    if (at + 12 + len > b.size()) return fail("a chunk runs past the end");
    const std::string type(reinterpret_cast<const char*>(&b[at + 4]), 4);
    const unsigned char* d = &b[at + 8];
    if (type == "IHDR") {
      out.width = static_cast<int>(Be32(d));
      out.height = static_cast<int>(Be32(d + 4));
      if (d[8] != 8 || d[9] != 6 || d[12] != 0) return fail("not 8-bit RGBA without interlacing");
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so they are joined before
      // inflating.
      packed.insert(packed.end(), d, d + len);
    }
    at += 12 + len;
  }
  // Also catches a file without IHDR, whose size is still 0, and bounds the allocation below.
  if (out.width <= 0 || out.height <= 0 || out.width > 8192 || out.height > 8192) return fail("no usable size");
  const size_t stride = static_cast<size_t>(out.width) * 4;
  // Each row carries a filter byte ahead of its pixels: 2 by 3 pixels need (8 + 1) * 3 = 27 bytes.
  std::vector<unsigned char> raw((stride + 1) * static_cast<size_t>(out.height));
  uLongf rawLen = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawLen, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || rawLen != raw.size())
    return fail("the pixels do not inflate");
  std::vector<unsigned char> prev(stride, 0), row(stride);
  // Starts inside out so the first drawn pixel sets all four edges; if none does, x1 stays 0.
  out.x0 = out.width, out.y0 = out.height, out.x1 = 0, out.y1 = 0;
  out.drawn.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), false);
  for (int y = 0; y < out.height; ++y) {
    const unsigned char* src = &raw[static_cast<size_t>(y) * (stride + 1)];
    const int filter = src[0];
    for (size_t i = 0; i < stride; ++i) {
      int a = i >= 4 ? row[i - 4] : 0, up = prev[i], c = i >= 4 ? prev[i - 4] : 0, v = src[1 + i];
      switch (filter) {
        case 0: break;
        case 1: v += a; break;
        case 2: v += up; break;
        case 3: v += (a + up) / 2; break;
        case 4: v += Paeth(a, up, c); break;
        default: return fail("an unknown row filter");
      }
      // The cast keeps the sum modulo 256, as the filters require: 200 + 100 becomes 44.
      row[i] = static_cast<unsigned char>(v);
    }
    for (int x = 0; x < out.width; ++x)
      if (row[static_cast<size_t>(x) * 4 + 3] >= kSeen) {
        out.drawn[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] = true;
        out.x0 = std::min(out.x0, x), out.x1 = std::max(out.x1, x + 1);
        out.y0 = std::min(out.y0, y), out.y1 = std::max(out.y1, y + 1);
      }
    // The old row left in row is harmless, as each byte is rewritten before it is read as a left
    // neighbour.
    prev.swap(row);
  }
  if (out.x1 <= out.x0) return fail("draws nothing");
  return out;
}

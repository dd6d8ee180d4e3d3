#pragma once
// An atlas page as it is stored: every sprite's rectangle (its border included) compressed on
// its own as a QOI image, so drawing a sprite decodes that sprite and nothing else, and a
// screen that draws a few sprites of a page never pays for the rest of it. QOI because it
// decodes ten times faster than PNG at a similar size, needs no library (here, in the browser
// build, or in any QOI reader: each piece is a standard QOI image), and is lossless: the
// pixels drawn are the packer's, bit for bit.
//
//   "KELPAGE2", width, height, pieces (32-bit little-endian each), then for every piece
//   x, y, w, h, flags (bit 0: every pixel is opaque), offset, length (32-bit little-endian),
//   then the pieces' QOI images (R, G, B, A; no colour space) at their offsets.
//
// Used by the packer (tools/atlas) to write pages and by the renderer to read them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct PagePiece {
  int x = 0, y = 0, w = 0, h = 0;
  bool opaque = false;  // every pixel's alpha is 255
};

// The page file of an RGBA page (rows top-down, w * h * 4 bytes) holding `pieces`, each
// inside the page. The pieces' opaque flags are worked out here.
std::vector<uint8_t> EncodePage(int width, int height, const uint8_t* rgba, std::vector<PagePiece> pieces);

// QOI of `w` x `h` RGBA pixels (`pitch` bytes from one row to the next), as the format's
// reference writes it.
std::vector<uint8_t> EncodeQoi(const uint8_t* rgba, int w, int h, size_t pitch);
// Decodes a QOI image of exactly `w` x `h` pixels into `out` as B, G, R, A bytes (SDL's
// ARGB8888 on a little-endian machine), `pitch` bytes per row. False with `why` when the
// bytes are not such an image (short, the wrong size, a wrong header); nothing is read or
// written outside the spans given.
bool DecodeQoi(const uint8_t* data, size_t size, int w, int h, uint8_t* out, size_t pitch, std::string& why);

// A page file's bytes (a mapping, say), read in place.
class PageReader {
 public:
  // False with `why` when the bytes are not a page of `width` x `height`, or a piece's place
  // or bytes lie outside the page or the file.
  bool Open(const uint8_t* data, size_t size, int width, int height, std::string& why);
  // Every piece, by y, then x.
  std::vector<PagePiece> Pieces() const;
  // The piece holding the rectangle, or nullptr.
  const PagePiece* Holding(int x, int y, int w, int h) const;
  // The rectangle's pixels as B, G, R, A rows of `pitch` bytes: decoded from the piece that
  // holds it. False with `why` when none holds it or its bytes do not decode.
  bool Read(int x, int y, int w, int h, uint8_t* out, size_t pitch, std::string& why) const;

 private:
  struct Stored {
    PagePiece piece;
    size_t offset = 0, length = 0;
  };
  const Stored* Find(int x, int y, int w, int h) const;

  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  std::vector<Stored> pieces_;  // by y, then x
};

}  // namespace eng

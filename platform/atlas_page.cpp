#include "platform/atlas_page.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace eng {
namespace {

constexpr char kMagic[8] = {'K', 'E', 'L', 'P', 'A', 'G', 'E', '2'};
constexpr size_t kHeader = 20, kEntry = 28;
constexpr size_t kQoiHeader = 14, kQoiEnd = 8;
constexpr uint8_t kOpIndex = 0x00, kOpDiff = 0x40, kOpLuma = 0x80, kOpRun = 0xc0, kOpRgb = 0xfe, kOpRgba = 0xff;
constexpr int kMaxSide = 16384;

struct Px {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Px&) const = default;
};
int Hash(Px p) { return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64; }

void Put(std::vector<uint8_t>& out, std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) out.push_back(b);
}
void Put32(std::vector<uint8_t>& out, uint32_t v, bool bigEndian) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * (bigEndian ? 3 - i : i))));
}
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint32_t Be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         static_cast<uint32_t>(p[3]);
}

}  // namespace

std::vector<uint8_t> EncodeQoi(const uint8_t* rgba, int w, int h, size_t pitch) {
  std::vector<uint8_t> o;
  o.reserve(kQoiHeader + kQoiEnd + static_cast<size_t>(w) * static_cast<size_t>(h));
  Put(o, {'q', 'o', 'i', 'f'});
  Put32(o, static_cast<uint32_t>(w), true);
  Put32(o, static_cast<uint32_t>(h), true);
  o.push_back(4);  // RGBA
  o.push_back(0);  // sRGB with linear alpha
  Px index[64] = {};
  Px prev{0, 0, 0, 255};
  int run = 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < w; ++x) {
      const Px p{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
      const bool last = y == h - 1 && x == w - 1;
      if (p == prev) {
        if (++run == 62 || last) {
          o.push_back(static_cast<uint8_t>(kOpRun | (run - 1)));
          run = 0;
        }
        continue;
      }
      if (run > 0) {
        o.push_back(static_cast<uint8_t>(kOpRun | (run - 1)));
        run = 0;
      }
      const int k = Hash(p);
      if (index[k] == p) {
        o.push_back(static_cast<uint8_t>(kOpIndex | k));
      } else {
        index[k] = p;
        if (p.a == prev.a) {
          const int dr = static_cast<int8_t>(p.r - prev.r), dg = static_cast<int8_t>(p.g - prev.g),
                    db = static_cast<int8_t>(p.b - prev.b);
          const int rg = dr - dg, bg = db - dg;
          if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
            o.push_back(static_cast<uint8_t>(kOpDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
          } else if (rg >= -8 && rg <= 7 && dg >= -32 && dg <= 31 && bg >= -8 && bg <= 7) {
            o.push_back(static_cast<uint8_t>(kOpLuma | (dg + 32)));
            o.push_back(static_cast<uint8_t>((rg + 8) << 4 | (bg + 8)));
          } else {
            Put(o, {kOpRgb, p.r, p.g, p.b});
          }
        } else {
          Put(o, {kOpRgba, p.r, p.g, p.b, p.a});
        }
      }
      prev = p;
    }
  }
  Put(o, {0, 0, 0, 0, 0, 0, 0, 1});
  return o;
}

bool DecodeQoi(const uint8_t* data, size_t size, int w, int h, uint8_t* out, size_t pitch, std::string& why) {
  if (size < kQoiHeader + kQoiEnd || std::memcmp(data, "qoif", 4) != 0) {
    why = "a piece is not a QOI image";
    return false;
  }
  if (Be32(data + 4) != static_cast<uint32_t>(w) || Be32(data + 8) != static_cast<uint32_t>(h)) {
    why = "a piece's image is not the size of its place";
    return false;
  }
  Px index[64] = {};
  Px p{0, 0, 0, 255};
  size_t at = kQoiHeader;
  const size_t end = size - kQoiEnd;  // the closing marker is never read as pixels
  int run = 0;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = out + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < w; ++x) {
      if (run > 0) {
        --run;
      } else {
        if (at >= end) {
          why = "a piece's image is cut short";
          return false;
        }
        const uint8_t b = data[at++];
        const size_t need = b == kOpRgb ? 3 : b == kOpRgba ? 4 : (b & 0xc0) == kOpLuma ? 1 : 0;
        if (end - at < need) {
          why = "a piece's image is cut short";
          return false;
        }
        if (b == kOpRgb) {
          p.r = data[at];
          p.g = data[at + 1];
          p.b = data[at + 2];
        } else if (b == kOpRgba) {
          p = {data[at], data[at + 1], data[at + 2], data[at + 3]};
        } else {
          switch (b & 0xc0) {
            case kOpIndex: p = index[b]; break;
            case kOpDiff:
              p.r = static_cast<uint8_t>(p.r + ((b >> 4) & 3) - 2);
              p.g = static_cast<uint8_t>(p.g + ((b >> 2) & 3) - 2);
              p.b = static_cast<uint8_t>(p.b + (b & 3) - 2);
              break;
            case kOpLuma: {
              const int dg = (b & 63) - 32, c = data[at];
              p.r = static_cast<uint8_t>(p.r + dg - 8 + (c >> 4));
              p.g = static_cast<uint8_t>(p.g + dg);
              p.b = static_cast<uint8_t>(p.b + dg - 8 + (c & 15));
              break;
            }
            default: run = b & 63; break;
          }
        }
        at += need;
        index[Hash(p)] = p;
      }
      uint8_t* d = row + 4 * static_cast<size_t>(x);
      d[0] = p.b;
      d[1] = p.g;
      d[2] = p.r;
      d[3] = p.a;
    }
  }
  return true;
}

std::vector<uint8_t> EncodePage(int width, int height, const uint8_t* rgba, std::vector<PagePiece> pieces) {
  std::sort(pieces.begin(), pieces.end(), [](const PagePiece& a, const PagePiece& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  const size_t pitch = static_cast<size_t>(width) * 4;
  std::vector<std::vector<uint8_t>> images;
  for (PagePiece& p : pieces) {
    const uint8_t* from = rgba + static_cast<size_t>(p.y) * pitch + static_cast<size_t>(p.x) * 4;
    p.opaque = true;
    for (int y = 0; p.opaque && y < p.h; ++y)
      for (int x = 0; x < p.w; ++x)
        if (from[static_cast<size_t>(y) * pitch + 4 * static_cast<size_t>(x) + 3] != 255) {
          p.opaque = false;
          break;
        }
    images.push_back(EncodeQoi(from, p.w, p.h, pitch));
  }
  std::vector<uint8_t> out;
  for (char c : kMagic) out.push_back(static_cast<uint8_t>(c));
  for (int v : {width, height, static_cast<int>(pieces.size())}) Put32(out, static_cast<uint32_t>(v), false);
  size_t offset = kHeader + kEntry * pieces.size();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const PagePiece& p = pieces[i];
    for (int v : {p.x, p.y, p.w, p.h, p.opaque ? 1 : 0}) Put32(out, static_cast<uint32_t>(v), false);
    Put32(out, static_cast<uint32_t>(offset), false);
    Put32(out, static_cast<uint32_t>(images[i].size()), false);
    offset += images[i].size();
  }
  for (const auto& img : images) out.insert(out.end(), img.begin(), img.end());
  return out;
}

bool PageReader::Open(const uint8_t* data, size_t size, int width, int height, std::string& why) {
  data_ = nullptr;
  pieces_.clear();
  if (size < kHeader || std::memcmp(data, kMagic, 8) != 0) {
    why = "it is not an atlas page of this game";
    return false;
  }
  if (Le32(data + 8) != static_cast<uint32_t>(width) || Le32(data + 12) != static_cast<uint32_t>(height)) {
    why = "it is not a page of " + std::to_string(width) + " x " + std::to_string(height) + ", as the manifest says";
    return false;
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    why = "a page of " + std::to_string(width) + " x " + std::to_string(height) + " is beyond any texture";
    return false;
  }
  const uint32_t count = Le32(data + 16);
  if (count > (size - kHeader) / kEntry) {
    why = "its list of pieces is cut short";
    return false;
  }
  pieces_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = data + kHeader + kEntry * i;
    const uint32_t x = Le32(e), y = Le32(e + 4), w = Le32(e + 8), h = Le32(e + 12), flags = Le32(e + 16);
    const uint32_t offset = Le32(e + 20), length = Le32(e + 24);
    if (w == 0 || h == 0 || x > static_cast<uint32_t>(width) || y > static_cast<uint32_t>(height) ||
        w > static_cast<uint32_t>(width) - x || h > static_cast<uint32_t>(height) - y) {
      why = "piece " + std::to_string(i) + " lies outside the page";
      return false;
    }
    if (offset > size || length > size - offset) {
      why = "piece " + std::to_string(i) + " lies beyond the end of the file";
      return false;
    }
    Stored s;
    s.piece = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h), (flags & 1u) != 0};
    s.offset = offset;
    s.length = length;
    pieces_.push_back(s);
  }
  std::sort(pieces_.begin(), pieces_.end(), [](const Stored& a, const Stored& b) {
    return a.piece.y != b.piece.y ? a.piece.y < b.piece.y : a.piece.x < b.piece.x;
  });
  data_ = data;
  size_ = size;
  return true;
}

std::vector<PagePiece> PageReader::Pieces() const {
  std::vector<PagePiece> out;
  for (const Stored& s : pieces_) out.push_back(s.piece);
  return out;
}

const PagePiece* PageReader::Holding(int x, int y, int w, int h) const {
  const Stored* s = Find(x, y, w, h);
  return s ? &s->piece : nullptr;
}

const PageReader::Stored* PageReader::Find(int x, int y, int w, int h) const {
  auto holds = [&](const PagePiece& p) { return x >= p.x && y >= p.y && x + w <= p.x + p.w && y + h <= p.y + p.h; };
  // A sprite's rectangle is as a rule a piece of its own: found by its corner first.
  auto it = std::lower_bound(pieces_.begin(), pieces_.end(), std::pair{y, x}, [](const Stored& s, std::pair<int, int> at) {
    return s.piece.y != at.first ? s.piece.y < at.first : s.piece.x < at.second;
  });
  if (it != pieces_.end() && holds(it->piece)) return &*it;
  for (const Stored& s : pieces_)
    if (holds(s.piece)) return &s;
  return nullptr;
}

bool PageReader::Read(int x, int y, int w, int h, uint8_t* out, size_t pitch, std::string& why) const {
  const Stored* s = data_ ? Find(x, y, w, h) : nullptr;
  if (!s) {
    why = "no piece of the page holds the rectangle " + std::to_string(w) + " x " + std::to_string(h) + " at (" +
          std::to_string(x) + ", " + std::to_string(y) + ")";
    return false;
  }
  const PagePiece* p = &s->piece;
  if (p->x == x && p->y == y && p->w == w && p->h == h) return DecodeQoi(data_ + s->offset, s->length, w, h, out, pitch, why);
  // Part of a piece: the whole decoded aside, the part copied out.
  std::vector<uint8_t> whole(static_cast<size_t>(p->w) * static_cast<size_t>(p->h) * 4);
  const size_t wholePitch = static_cast<size_t>(p->w) * 4;
  if (!DecodeQoi(data_ + s->offset, s->length, p->w, p->h, whole.data(), wholePitch, why)) return false;
  for (int row = 0; row < h; ++row)
    std::memcpy(out + static_cast<size_t>(row) * pitch,
                whole.data() + static_cast<size_t>(y - p->y + row) * wholePitch + static_cast<size_t>(x - p->x) * 4,
                static_cast<size_t>(w) * 4);
  return true;
}

}  // namespace eng

#include "platform/ogg.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace eng {
namespace {
constexpr size_t kPageHeader = 27;  // "OggS" to the segment count
// The last page lies within its greatest size from the end.
constexpr size_t kTail = 65536 + 282;
}  // namespace

bool ReadOggVorbis(const std::string& file, WavInfo& info, std::string& error) {
  info = {};
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) { error = "cannot open " + file; return false; }
  const auto end = static_cast<size_t>(in.tellg());
  in.seekg(0);
  // The first page holds the identification header and nothing else.
  unsigned char head[kPageHeader + 255 + 30];
  const size_t got = static_cast<size_t>(in.read(reinterpret_cast<char*>(head), sizeof head).gcount());
  if (got < kPageHeader || std::memcmp(head, "OggS", 4) != 0) {
    error = file + " is not an Ogg file";
    return false;
  }
  const size_t packet = kPageHeader + head[26];
  if (got < packet + 16 || head[packet] != 1 || std::memcmp(head + packet + 1, "vorbis", 6) != 0) {
    error = file + " is not an Ogg Vorbis stream";
    return false;
  }
  const unsigned char* id = head + packet + 7;
  auto le32 = [](const unsigned char* p) {
    return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
  };
  info.channels = id[4];
  const uint32_t rate = le32(id + 5);
  if (le32(id) != 0 || info.channels == 0 || rate == 0 || rate > 768000) {
    error = file + ": an Ogg Vorbis header of no playable stream";
    return false;
  }
  info.sampleRate = static_cast<int>(rate);
  // The length: the sample position of the last page.
  const size_t from = end > kTail ? end - kTail : 0;
  std::vector<unsigned char> tail(end - from);
  in.seekg(static_cast<std::streamoff>(from));
  if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()))) {
    error = file + " cannot be read to its end";
    return false;
  }
  for (size_t i = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; i-- > 0;) {
    if (std::memcmp(&tail[i], "OggS", 4) != 0 || tail[i + 4] != 0) continue;
    if ((tail[i + 5] & 4) == 0) break;  // the last page there is not the stream's end
    int64_t granule = 0;
    for (int b = 7; b >= 0; --b) granule = granule << 8 | tail[i + 6 + static_cast<size_t>(b)];
    if (granule <= 0) break;
    info.frames = granule;
    return true;
  }
  error = file + " is cut short: no last page tells its length";
  return false;
}

}  // namespace eng

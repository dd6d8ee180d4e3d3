/*
 * Reads a WAV file chunk by chunk until it reaches the sample data. The fmt chunk fills info, and
 * the data chunk is then checked against it and optionally decoded to 16 bits. Other chunks are
 * skipped, and the first data chunk ends the read.
 */
#include "platform/wav.h"

#include <cstring>
#include <fstream>

namespace eng {
namespace {
// Bytes are stored lowest first; the top one is widened before shifting so that it cannot reach a
// signed int's sign bit.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

bool ReadWav(const std::string& file, WavInfo& info, std::vector<int16_t>* samples, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) { error = "cannot open " + file; return false; }
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    error = file + " is not a RIFF/WAVE file";
    return false;
  }
  bool haveFmt = false;
  int format = 0;
  info = {};
  while (true) {
    unsigned char ch[8];
    if (!in.read(reinterpret_cast<char*>(ch), 8)) break;
    uint32_t size = U32(ch + 4);
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      // At least 16 bytes are needed to reach bitsPerSample at offset 14; at most 64 fit the
      // buffer below.
      if (size < 16 || size > 64) { error = file + ": a malformed fmt chunk"; return false; }
      unsigned char f[64];
      if (!in.read(reinterpret_cast<char*>(f), size)) { error = file + ": the fmt chunk is cut short"; return false; }
      format = U16(f);
      info.channels = U16(f + 2);
      info.sampleRate = static_cast<int>(U32(f + 4));
      info.bitsPerSample = U16(f + 14);
      haveFmt = true;
    } else if (std::memcmp(ch, "data", 4) == 0) {
      if (!haveFmt) { error = file + ": the data chunk comes before the fmt chunk"; return false; }
      if (format != 1 || (info.bitsPerSample != 16 && info.bitsPerSample != 8) || info.channels < 1 || info.channels > 8 ||
          info.sampleRate <= 0) {
        error = file + ": only 8- or 16-bit PCM is read (format " + std::to_string(format) + ", " +
                std::to_string(info.bitsPerSample) + " bits, " + std::to_string(info.channels) + " channels)";
        return false;
      }
      const int bytes = info.bitsPerSample / 8;
      // In 16-bit stereo, 4000 bytes make 4000 / (2 * 2) = 1000 frames. A partial frame at the end
      // is dropped.
      info.frames = size / (static_cast<int64_t>(bytes) * info.channels);
      // Without samples, the count comes from the chunk header alone.
      if (samples) {
        std::vector<unsigned char> raw(size);
        if (!in.read(reinterpret_cast<char*>(raw.data()), size)) { error = file + ": the data chunk is cut short"; return false; }
        size_t n = static_cast<size_t>(info.frames * info.channels);
        samples->resize(n);
        // Unsigned 8-bit values are centred, then scaled: 128 becomes 0, 255 becomes 32512 and 0
        // becomes -32768.
        for (size_t i = 0; i < n; ++i)
          (*samples)[i] = bytes == 2 ? static_cast<int16_t>(U16(&raw[i * 2])) : static_cast<int16_t>((raw[i] - 128) << 8);
      }
      return true;
    } else {
      // Chunks are padded to an even length, so a size of 5 skips 6 bytes.
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  error = file + ": no data chunk";
  return false;
}

}  // namespace eng

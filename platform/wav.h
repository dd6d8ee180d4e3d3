#pragma once
// Reading the header (and, when asked, the samples) of a PCM WAV file: the format the game's
// sound tool writes. Used by the clip loader and by the content checks.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct WavInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int64_t frames = 0;
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// False with `error` saying why when the file is missing or not a 16-bit (or 8-bit) PCM WAV.
// With `samples`, the interleaved samples are read too (8-bit ones widened to 16 bits).
bool ReadWav(const std::string& file, WavInfo& info, std::vector<int16_t>* samples, std::string& error);

}  // namespace eng

#pragma once
// The figures of an Ogg Vorbis file (the music's format) that a clip needs, read from its
// headers without decoding: the channels and the rate from the identification header, the
// length from the sample position of the stream's last page. The mixer decodes the sound itself.
#include <string>

#include "platform/wav.h"

namespace eng {

// False with `error` saying why when the file is missing or not an Ogg Vorbis stream.
// `info.bitsPerSample` stays 0: Vorbis has no sample width.
bool ReadOggVorbis(const std::string& file, WavInfo& info, std::string& error);

}  // namespace eng

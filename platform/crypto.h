#pragma once
// The save file's cipher and text encoding: AES-128 in ECB mode with PKCS#7 padding, and
// Base64 with the standard alphabet and "=" padding. The game never sees the library behind it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

using CipherKey128 = std::array<uint8_t, 16>;

class Crypto {
 public:
  // Enciphers the bytes of `plain` in one final-block transform. False with `error` set when
  // the cipher library fails (it does not for valid input).
  static bool Aes128EcbEncrypt(const CipherKey128& key, std::string_view plain, std::string& out,
                               std::string& error);
  // Deciphers and removes the padding. False with `error` set when the length is not a whole
  // number of blocks or the padding is wrong (a wrong key shows up here, most of the time).
  static bool Aes128EcbDecrypt(const CipherKey128& key, std::string_view cipher, std::string& out,
                               std::string& error);

  // Standard alphabet, "=" padding, no line breaks.
  static std::string Base64Encode(std::string_view bytes);
  // Strict: standard alphabet, length a multiple of four once ASCII white space is skipped,
  // "=" only at the end. False with `error` saying what is wrong.
  static bool Base64Decode(std::string_view text, std::string& out, std::string& error);
};

}  // namespace eng

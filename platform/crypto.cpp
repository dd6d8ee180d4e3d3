#include "platform/crypto.h"

// The block cipher alone, without the library's provider framework: starting that (its
// configuration, its name tables of every algorithm) costs the game two megabytes of memory and
// some start-up time to encipher one small save. The mode and the padding are done here.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace eng {
namespace {
constexpr size_t kBlock = AES_BLOCK_SIZE;

std::string LibraryError(const char* what) {
  // Takes the oldest queued error as the reason; the queue is emptied below so that leftovers do
  // not show up in the message of a later failure.
  unsigned long e = ERR_get_error();
  std::string s = what;
  if (e) {
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    s += std::string(": ") + buf;
  }
  ERR_clear_error();
  return s;
}

bool Run(bool encrypt, const CipherKey128& key, std::string_view in, std::string& out, std::string& error) {
  AES_KEY k;
  if ((encrypt ? AES_set_encrypt_key(key.data(), 128, &k) : AES_set_decrypt_key(key.data(), 128, &k)) != 0) {
    error = "cannot set up AES-128-ECB";
    return false;
  }
  std::string buf(in);
  if (encrypt) {
    const size_t pad = kBlock - in.size() % kBlock;  // PKCS#7: 1 to 16 bytes, each the count
    buf.append(pad, static_cast<char>(pad));
  }
  auto* bytes = reinterpret_cast<unsigned char*>(buf.data());
  for (size_t at = 0; at < buf.size(); at += kBlock) AES_ecb_encrypt(bytes + at, bytes + at, &k, encrypt ? AES_ENCRYPT : AES_DECRYPT);
  if (!encrypt) {
    const size_t pad = bytes[buf.size() - 1];
    bool padded = pad >= 1 && pad <= kBlock;
    for (size_t i = 1; padded && i <= pad; ++i) padded = bytes[buf.size() - i] == pad;
    if (!padded) {
      error = "the cipher text does not decipher with this key (bad padding or wrong key)";
      return false;
    }
    buf.resize(buf.size() - pad);
  }
  out = std::move(buf);
  return true;
}

bool InAlphabet(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

bool Crypto::Aes128EcbEncrypt(const CipherKey128& key, std::string_view plain, std::string& out, std::string& error) {
  return Run(true, key, plain, out, error);
}

bool Crypto::Aes128EcbDecrypt(const CipherKey128& key, std::string_view cipher, std::string& out,
                              std::string& error) {
  // Padding makes even an empty plain text one whole block, so an empty cipher text cannot be a
  // valid one.
  if (cipher.empty() || cipher.size() % 16 != 0) {
    error = "the cipher text is " + std::to_string(cipher.size()) + " bytes long, not a whole number of 16-byte blocks";
    return false;
  }
  return Run(false, key, cipher, out, error);
}

std::string Crypto::Base64Encode(std::string_view bytes) {
  // Each started group of three bytes becomes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8,
  // plus the NUL.
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');  // the library ends it with a NUL
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

bool Crypto::Base64Decode(std::string_view text, std::string& out, std::string& error) {
  // The library decodes without judging: the checks below give the reasons a reader can act on.
  std::string clean;
  clean.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c != '=' && !InAlphabet(c)) {
      error = "not Base64: the character at byte " + std::to_string(i) + " is outside the Base64 alphabet";
      return false;
    }
    clean += static_cast<char>(c);
  }
  if (clean.empty()) { error = "not Base64: the text is empty"; return false; }
  if (clean.size() % 4 != 0) { error = "not Base64: the length is not a multiple of four"; return false; }
  size_t pad = 0;
  while (pad < clean.size() && clean[clean.size() - 1 - pad] == '=') ++pad;
  if (pad > 2) { error = "not Base64: too much '=' padding"; return false; }
  // With no '=' at all, find gives npos, which is never below the size, so the text passes.
  if (clean.find('=') < clean.size() - pad) { error = "not Base64: '=' inside the text"; return false; }
  std::string res(clean.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(res.data()),
                                reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  // A full decode gives three bytes for every four characters, padding included: "TQ==" gives 3
  // here and is cut to 1 below.
  if (n < 0 || static_cast<size_t>(n) != res.size()) {
    error = LibraryError("not Base64: the cipher library cannot decode it");
    return false;
  }
  res.resize(res.size() - pad);  // the library counts the padding as zero bytes
  out = std::move(res);
  return true;
}

}  // namespace eng

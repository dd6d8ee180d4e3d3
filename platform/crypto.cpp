#include "platform/crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace eng {
namespace {
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

std::string LibraryError(const char* what) {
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
  Ctx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) { error = "cannot create a cipher context"; return false; }
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1) {
    error = LibraryError("cannot set up AES-128-ECB");
    return false;
  }
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);  // PKCS#7
  std::string buf(in.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  auto* o = reinterpret_cast<unsigned char*>(buf.data());
  if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1) {
    error = LibraryError(encrypt ? "cannot encipher" : "cannot decipher");
    return false;
  }
  if (EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1) {
    ERR_clear_error();
    error = encrypt ? "cannot encipher the last block"
                    : "the cipher text does not decipher with this key (bad padding or wrong key)";
    return false;
  }
  buf.resize(static_cast<size_t>(n1 + n2));
  out = std::move(buf);
  return true;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

bool Crypto::Aes128EcbEncrypt(const CipherKey128& key, std::string_view plain, std::string& out, std::string& error) {
  return Run(true, key, plain, out, error);
}

bool Crypto::Aes128EcbDecrypt(const CipherKey128& key, std::string_view cipher, std::string& out,
                              std::string& error) {
  if (cipher.empty() || cipher.size() % 16 != 0) {
    error = "the cipher text is " + std::to_string(cipher.size()) + " bytes long, not a whole number of 16-byte blocks";
    return false;
  }
  return Run(false, key, cipher, out, error);
}

std::string Crypto::Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest == 1) {
    uint32_t v = at(i) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    uint32_t v = (at(i) << 16) | (at(i + 1) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

bool Crypto::Base64Decode(std::string_view text, std::string& out, std::string& error) {
  std::string clean;
  clean.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c != '=' && Sextet(c) < 0) {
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
  if (clean.find('=') < clean.size() - pad) { error = "not Base64: '=' inside the text"; return false; }
  std::string res;
  res.reserve(clean.size() / 4 * 3);
  for (size_t i = 0; i < clean.size(); i += 4) {
    int s[4];
    for (int k = 0; k < 4; ++k) s[k] = clean[i + k] == '=' ? 0 : Sextet(static_cast<unsigned char>(clean[i + k]));
    uint32_t v = (s[0] << 18) | (s[1] << 12) | (s[2] << 6) | s[3];
    res += static_cast<char>((v >> 16) & 0xFF);
    if (clean[i + 2] != '=') res += static_cast<char>((v >> 8) & 0xFF);
    if (clean[i + 3] != '=') res += static_cast<char>(v & 0xFF);
  }
  out = std::move(res);
  return true;
}

}  // namespace eng

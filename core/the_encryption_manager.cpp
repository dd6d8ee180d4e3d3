#include "core/the_encryption_manager.h"

#include <cstring>

#include "platform/files.h"
#include "platform/settings.h"

std::string TheEncryptionManager::KEY_FOR_ENCRYPTION() { return eng::Settings::GetKeptApart(kKeySetting, kDefaultKey); }

bool TheEncryptionManager::CreateRijndaelManaged(std::string_view keyText, eng::CipherKey128& key, std::string& error) {
  // Length is counted in bytes, not characters. A 21-byte text passes and its last 5 bytes have no
  // effect; a 15-byte text is refused.
  if (keyText.size() < key.size()) {
    error = "the save cipher key is " + std::to_string(keyText.size()) +
            " bytes long; it must be at least 16 bytes (UTF-8)";
    return false;
  }
  std::memcpy(key.data(), keyText.data(), key.size());
  return true;
}

bool TheEncryptionManager::CheckKeySetting(std::string& error) {
  eng::CipherKey128 key;
  std::string why;
  std::string file, damage;
  const std::string text = eng::Settings::GetKeptApart(kKeySetting, kDefaultKey, &file, &damage);
  if (!damage.empty()) {
    error = damage;
    return false;
  }
  if (CreateRijndaelManaged(text, key, why)) return true;
  error = file + ": " + std::string(kKeySetting) + ": " + why;
  return false;
}

bool TheEncryptionManager::EncryptData(std::string_view toEncrypt, std::string& out, std::string& error) {
  return EncryptData(toEncrypt, KEY_FOR_ENCRYPTION(), out, error);
}

bool TheEncryptionManager::DecryptData(std::string_view toDecrypt, std::string& out, std::string& error) {
  return DecryptData(toDecrypt, KEY_FOR_ENCRYPTION(), out, error);
}

bool TheEncryptionManager::EncryptData(std::string_view toEncrypt, std::string_view keyText, std::string& out,
                                       std::string& error) {
  eng::CipherKey128 key;
  std::string cipher;
  if (!CreateRijndaelManaged(keyText, key, error)) return false;
  if (!eng::Crypto::Aes128EcbEncrypt(key, toEncrypt, cipher, error)) return false;
  // Assigned only once the cipher has succeeded, so a failure leaves `out` as it was.
  out = eng::Crypto::Base64Encode(cipher);
  return true;
}

bool TheEncryptionManager::DecryptData(std::string_view toDecrypt, std::string_view keyText, std::string& out,
                                       std::string& error) {
  eng::CipherKey128 key;
  std::string cipher;
  if (!CreateRijndaelManaged(keyText, key, error)) return false;
  if (!eng::Crypto::Base64Decode(toDecrypt, cipher, error)) return false;
  return eng::Crypto::Aes128EcbDecrypt(key, cipher, out, error);
}

#pragma once
// The save file's cipher: AES-128 in ECB mode with PKCS#7 padding under a key taken from the
// first 16 UTF-8 bytes of a stored setting, the cipher text carried as Base64. The key is a
// setting (KEY_FOR_ENCRYPTION.json in the data folder, read first, else KEY_FOR_ENCRYPTION in
// settings.json, where earlier builds kept it) so that a build can change it; its default keeps
// the files of every earlier build readable. Its own file keeps it safe from damage to the
// other settings: a lost key would lose the save with it.
#include <string>
#include <string_view>

#include "platform/crypto.h"

class TheEncryptionManager {
 public:
  static constexpr std::string_view kKeySetting = "KEY_FOR_ENCRYPTION";
  static constexpr std::string_view kDefaultKey = "pildrovenkasu58066085";

  // The key text in use: the stored setting, or the default.
  static std::string KEY_FOR_ENCRYPTION();
  // The 16-byte key from a key text; false with `error` when the text is shorter than 16
  // bytes. The error never repeats the key.
  static bool CreateRijndaelManaged(std::string_view keyText, eng::CipherKey128& key, std::string& error);
  // Whether the stored setting forms a key; `error` names the setting and its file.
  static bool CheckKeySetting(std::string& error);

  // Plain text to Base64 cipher text, and back, with the setting's key or a given key text.
  static bool EncryptData(std::string_view toEncrypt, std::string& out, std::string& error);
  static bool DecryptData(std::string_view toDecrypt, std::string& out, std::string& error);
  static bool EncryptData(std::string_view toEncrypt, std::string_view keyText, std::string& out, std::string& error);
  static bool DecryptData(std::string_view toDecrypt, std::string_view keyText, std::string& out, std::string& error);
};

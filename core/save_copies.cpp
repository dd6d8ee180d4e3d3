#include "core/save_copies.h"

#include <unistd.h>

#include <cstdio>
#include <numeric>

#include "core/player_data_xml.h"
#include "core/the_encryption_manager.h"
#include "platform/calendar.h"
#include "platform/crypto.h"
#include "platform/files.h"

std::string SaveCopies::MainPath(const std::string& dir) { return dir + "/" + std::string(kMainName); }

std::string SaveCopies::BackupPath(const std::string& dir, int n) {
  return dir + "/PlayerData.backup-" + std::to_string(n) + ".xml";
}

SaveCopies::Copy SaveCopies::Read(const std::string& path, const ThePlayerData* base) {
  Copy c;
  c.path = path;
  if (!eng::Files::Exists(path)) return c;
  c.reading = Reading::Unreadable;
  std::uintmax_t size = 0;
  if (eng::Files::Size(path, size) && size > kMaxSaveBytes) {
    c.why = "it is " + std::to_string(size) + " bytes; a save holds at most " + std::to_string(kMaxSaveBytes);
    return c;
  }
  if (!eng::Files::ReadAllText(path, c.bytes)) {
    c.why = "cannot be read from the disk";
    return c;
  }
  // Text that is not Base64 is damage whatever the key; Base64 that does not decipher may be
  // a save enciphered under another key.
  std::string plain;
  if (!eng::Crypto::Base64Decode(c.bytes, plain, c.why)) return c;
  if (!TheEncryptionManager::DecryptData(c.bytes, plain, c.why)) {
    c.decipherFailed = true;
    return c;
  }
  if (!PlayerDataXml::Read(plain, c.record, c.why, &c.problems, base)) return c;
  c.reading = c.problems.empty() ? Reading::Whole : Reading::Partly;
  return c;
}

SaveCopies::Copy SaveCopies::NewestWholeBackup(const std::string& dir) {
  for (int n = 1; n <= kBackups; ++n) {
    Copy c = Read(BackupPath(dir, n));
    if (c.reading == Reading::Whole) return c;
  }
  return Copy{};
}

bool SaveCopies::Rotate(const std::string& dir, std::string_view mainBytes, std::string& error) {
  for (int n = kBackups - 1; n >= 1; --n)
    if (eng::Files::Exists(BackupPath(dir, n))) eng::Files::Move(BackupPath(dir, n), BackupPath(dir, n + 1));
  return eng::Files::WriteAllTextAtomic(BackupPath(dir, 1), mainBytes, &error);
}

std::string SaveCopies::AsideName(const std::string& dir, std::string_view kind) {
  const eng::LocalTime now = eng::Calendar::Now();
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  std::string target;
  for (int n = 1; n < 1000; ++n) {
    target = dir + "/PlayerData." + std::string(kind) + "-" + stamp;
    if (n > 1) target += "-" + std::to_string(n);
    target += ".xml";
    if (!eng::Files::Exists(target)) break;
  }
  return target;
}

std::string SaveCopies::Summary(const ThePlayerData& d) {
  auto sum = [](const std::vector<int>& l) { return std::accumulate(l.begin(), l.end(), 0); };
  return "stars " + std::to_string(sum(d.LIST_STAR_NORMAL)) + "/" + std::to_string(sum(d.LIST_STAR_HARD)) + "/" +
         std::to_string(sum(d.LIST_STAR_NIGHTMATE)) + ", gems " + std::to_string(d.GEM());
}

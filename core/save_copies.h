#pragma once
// The save file and its rolling backups in one data folder: PlayerData.xml, then
// PlayerData.backup-1.xml (the save it replaced), -2 and -3 (older). Before a save replaces a
// good file, that file becomes backup-1 and the older ones move down; when the save does not
// read, or reads only in part, the newest backup that reads whole stands in for it. Shared by
// the game's data manager and the save tool.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/the_player_data.h"

class SaveCopies {
 public:
  static constexpr int kBackups = 3;
  static constexpr std::string_view kMainName = "PlayerData.xml";
  static constexpr std::uintmax_t kMaxSaveBytes = 1u << 20;  // a real save is a few kilobytes

  static std::string MainPath(const std::string& dir);
  static std::string BackupPath(const std::string& dir, int n);  // n = 1 (newest) .. kBackups

  // How one copy reads.
  enum class Reading { Missing, Whole, Partly, Unreadable };
  struct Copy {
    std::string path;
    Reading reading = Reading::Missing;
    std::string why;                    // Unreadable: why not
    std::vector<std::string> problems;  // Partly: the elements that did not read
    ThePlayerData record;               // Whole, Partly: what read
    std::string bytes;                  // the file as it is on disk
    bool decipherFailed = false;        // Unreadable because it does not decipher with the key
  };
  // Reads a copy; with `base`, what does not read keeps the base's value.
  static Copy Read(const std::string& path, const ThePlayerData* base = nullptr);
  // The newest backup that reads whole (reading Missing when none does).
  static Copy NewestWholeBackup(const std::string& dir);

  // Moves the backups down one place and keeps `mainBytes` (the good save about to be
  // replaced) as backup-1; false with `error` when backup-1 could not be written.
  static bool Rotate(const std::string& dir, std::string_view mainBytes, std::string& error);

  // A free name beside the save for a copy kept aside: PlayerData.KIND-YYYYMMDD-HHMMSS[-N].xml.
  static std::string AsideName(const std::string& dir, std::string_view kind);
  // A line for the player or the tool: "stars 12/3/0, gems 250".
  static std::string Summary(const ThePlayerData& d);
};

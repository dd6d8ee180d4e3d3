#pragma once
// One-line notices for the player about what happened to their progress (a save that could
// not be read, a save that could not be written). Any layer queues one; the popup layer's
// banner shows them, one at a time, from the first screen of the run on. A notice is a key of
// the language map whose text may hold "{0}" for its detail (a file path). Main thread only.
#include <deque>
#include <string>
#include <string_view>

struct PlayerNotice {
  std::string key;
  std::string detail;
  bool operator==(const PlayerNotice&) const = default;
};

class PlayerNotices {
 public:
  // Queues a notice; the same notice already waiting is not queued twice.
  static void Post(std::string key, std::string detail = {});
  // Withdraws a waiting notice of that key (a failed save that has since succeeded).
  static void Withdraw(std::string_view key);
  static bool Empty() { return Queue().empty(); }
  // The next notice, taken out of the queue; false when there is none.
  static bool Take(PlayerNotice& out);
  static void Clear() { Queue().clear(); }
  static const std::deque<PlayerNotice>& Waiting() { return Queue(); }

  // The keys the game posts (their texts are in the language map).
  static constexpr std::string_view kSaveUnreadable = "notice_save_unreadable";
  static constexpr std::string_view kSavePartlyRead = "notice_save_partly_read";
  static constexpr std::string_view kSaveNotWritten = "notice_save_not_written";
  static constexpr std::string_view kSavePartlyFromBackup = "notice_save_partly_from_backup";
  static constexpr std::string_view kSaveUnreadableFromBackup = "notice_save_unreadable_from_backup";
  static constexpr std::string_view kSaveMissingFromBackup = "notice_save_missing_from_backup";
  static constexpr std::string_view kSaveNotDeciphered = "notice_save_not_deciphered";
  static constexpr std::string_view kFolderInUse = "notice_folder_in_use";
  static constexpr std::string_view kTabInUse = "notice_tab_in_use";
  static constexpr std::string_view kKeyUnusable = "notice_key_unusable";
  static constexpr std::string_view kKeyRestored = "notice_key_restored";
  static constexpr std::string_view kSettingsDamaged = "notice_settings_damaged";
  static constexpr std::string_view kSaveExported = "notice_save_exported";
  static constexpr std::string_view kSaveDownloaded = "notice_save_downloaded";
  static constexpr std::string_view kSaveNotExported = "notice_save_not_exported";
  static constexpr std::string_view kSaveImported = "notice_save_imported";
  static constexpr std::string_view kSaveNotImported = "notice_save_not_imported";

 private:
  static std::deque<PlayerNotice>& Queue() {
    static std::deque<PlayerNotice> q;
    return q;
  }
};

#pragma once
// The long-lived owner of the player record and of the configuration tables. It loads the
// record from the save file on its first frame (or writes a fresh one), saves the whole
// record whenever asked and when the application quits, and resets the game.
//
// The save never loses progress: the record is enciphered in memory and written to a
// temporary file that is renamed over the old one; a save that cannot be read is moved aside
// under a new name (and logged) before a fresh record replaces it; a save whose elements read
// only in part loads what reads (each bad element logged, keeping its initial value) after
// its original bytes are copied aside; either way the player is told on the first screen where
// the original is. A failed write keeps the record in memory, leaves the old file as it was,
// logs an error and tells the player once, until a save succeeds again. A save file larger
// than kMaxSaveBytes is unreadable (a real one is a few kilobytes).
//
// Before a save replaces a good file, that file becomes the newest of three rolling backups
// (SaveCopies); a save that is missing, does not read, or reads only in part is made whole from
// the newest backup that reads whole, and the player is told which copy was used. A save that
// does not decipher, with no backup that does, is left untouched and nothing is saved over it
// (the key may be what is wrong). Only one process writes a data folder: a second copy of the
// game on the same folder plays what it reads and saves nothing, and says so.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/game_tables.h"
#include "core/save_copies.h"
#include "core/shared_record_save.h"
#include "core/the_player_data.h"
#include "platform/object.h"
#include "platform/live.h"

class TheDataManager : public eng::Component, public GameTables {
 public:
  static inline eng::Live<TheDataManager> Instance;
  // The live player record; replaced on load and on reset (reach it here at the moment of use).
  static inline ThePlayerData THE_PLAYER_DATA;

  std::string PATH_OF_PLAYER_DATA_XML;
  int iGemFormWatchingAds = 50;

  static constexpr std::string_view kSaveFileName = SaveCopies::kMainName;
  static constexpr std::uintmax_t kMaxSaveBytes = SaveCopies::kMaxSaveBytes;

  // Saves THE_PLAYER_DATA; false (with the error logged) when it could not be written.
  bool SerialzerPlayerData();
  // The record in the save file; nothing when there is no file or it cannot be read.
  std::optional<ThePlayerData> DeserialzerPlayerData();
  void ResetGame();

  // The save as a file the player can carry to another machine (the save file itself, the
  // same cipher): handed to the platform's save transfer; `where` says where it went.
  bool ExportSave(std::string& where, std::string& error);
  // Takes the record in `bytes` (an exported save) as the player's progress, saved at once (the
  // progress it replaces stays in the backups). Refused, with the current record untouched, when
  // the bytes do not read whole or saving is blocked; `error` says why.
  bool ImportSave(std::string_view bytes, std::string& error);
  static constexpr std::string_view kExportFileName = "PlayerData.export.xml";
  static float ConvertStringToFloat(std::string_view _value);

  // While one is alive, saves are gathered and written once when the last one ends
  // (start-up and reset change the record many times in a row).
  class SaveBatch {
   public:
    SaveBatch() { ++depth_; }
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

   private:
    friend class TheDataManager;
    static inline int depth_ = 0;
    static inline bool pending_ = false;
  };

  // Whether every configuration table loaded at creation.
  bool TablesLoaded() const { return tablesLoaded_; }
  // Why saving is refused ("" when it is not): an unusable key setting, or an unreadable save
  // that could not be moved aside.
  const std::string& SaveBlockedReason() const { return saveBlocked_; }
  // The elements of the last loaded save that did not read (each kept its initial value).
  const std::vector<std::string>& LoadProblems() const { return problems_; }
  // Whether the last save asked for could not be written.
  bool LastSaveFailed() const { return lastSaveFailed_; }
  // Whether another process holds the data folder, so this one saves nothing.
  bool ReadOnly() const { return readOnly_; }

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  void Reflect(eng::Fields& f) override;

 private:
  void LoadOnStart();
  // Moves the unreadable save to a new name beside it; false when it cannot.
  bool MoveAside(const std::string& why, std::string_view notice, const std::string& detail);
  // Copies the partly read save to a new name beside it; false (saving blocked) when it cannot.
  bool KeepDamagedCopy(const std::string& bytes, std::string_view notice);
  bool SaveFailed();
  void SynchroniseRecords();
  std::string Folder() const;

  bool tablesLoaded_ = false;
  bool loadedOnce_ = false;
  std::string saveBlocked_;
  std::vector<std::string> problems_;
  bool lastSaveFailed_ = false;
  bool readOnly_ = false;
  bool keyUnusable_ = false;
  // The bytes of the good save on disk (written or read whole this run), kept as the newest
  // backup when the next save replaces it; empty when the file on disk is not a good save.
  std::string diskBytes_;
};

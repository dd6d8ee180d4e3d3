#include "core/the_data_manager.h"

#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "core/player_data_xml.h"
#include "core/player_notices.h"
#include "core/the_encryption_manager.h"
#include "platform/data_folder_lock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/save_transfer.h"
#include "platform/templates.h"
#include "core/scene_requests.h"
#include "platform/resets.h"

KEL_REGISTER_COMPONENT(TheDataManager);

TheDataManager::SaveBatch::~SaveBatch() {
  // With nested batches only the one that brings depth_ back to 0 writes, and only if a save was
  // asked for meanwhile.
  if (--depth_ > 0 || !pending_) return;
  pending_ = false;
  SaveSharedRecord();
}

void SaveSharedRecord() {
  if (TheDataManager* dm = TheDataManager::Instance.get()) dm->SerialzerPlayerData();
}

void TheDataManager::Reflect(eng::Fields& f) {
  f.Field("iGemFormWatchingAds", iGemFormWatchingAds);
  f.Check(iGemFormWatchingAds >= 0, "iGemFormWatchingAds", "a gem count of at least 0");
}

void TheDataManager::Awake() {
  if (!Instance.ClaimOrDestroy(this)) return;
  gameObject()->dontDestroyOnLoad = true;
  PATH_OF_PLAYER_DATA_XML = SaveCopies::MainPath(Folder());

  std::vector<eng::LoadError> errors;
  tablesLoaded_ = LoadTables(errors);
  for (auto& e : errors) eng::Log::Error("configuration table: " + e.ToString());

  if (eng::DataFolderLock::Acquire(Folder()) == eng::DataFolderLock::State::Elsewhere) {
    readOnly_ = true;
    saveBlocked_ = "another copy of the game has the data folder " + Folder() + " open; this copy saves nothing";
    eng::Log::Error("SERIALZER: " + saveBlocked_);
    PlayerNotices::Post(std::string(eng::DataFolderLock::kHoldersAreTabs ? PlayerNotices::kTabInUse : PlayerNotices::kFolderInUse),
                        Folder());
  }
  std::string keyError;
  if (!TheEncryptionManager::CheckKeySetting(keyError)) {
    keyUnusable_ = true;
    saveBlocked_ = "configuration error: " + keyError + "; the save file is neither read nor written";
    eng::Log::Error(saveBlocked_);
    PlayerNotices::Post(std::string(PlayerNotices::kKeyUnusable), keyError);
  }
}

std::string TheDataManager::Folder() const { return eng::Files::PersistentDataPath(); }

void TheDataManager::Start() {
  if (Instance.get() != this || loadedOnce_) return;
  loadedOnce_ = true;
  THE_PLAYER_DATA = ThePlayerData();
  if (!readOnly_)
    if (int n = eng::Files::RemoveLeftoverTemporaries(PATH_OF_PLAYER_DATA_XML); n > 0)
      eng::Log::Message("SERIALZER: removed " + std::to_string(n) + " temporary file(s) left by an interrupted save");
  SaveBatch batch;  // start-up changes the record many times; it is written once, at the end
  if (!keyUnusable_) LoadOnStart();
  SynchroniseRecords();
}

void TheDataManager::LoadOnStart() {
  const std::string dir = Folder();
  SaveCopies::Copy main = SaveCopies::Read(PATH_OF_PLAYER_DATA_XML);
  problems_ = main.problems;
  switch (main.reading) {
    case SaveCopies::Reading::Whole:
      THE_PLAYER_DATA = std::move(main.record);
      diskBytes_ = std::move(main.bytes);
      eng::Log::Message("SERIALZER: GET PLAYER DATA DONE!");
      return;
    case SaveCopies::Reading::Partly: {
      for (auto& p : problems_) eng::Log::Warning("SERIALZER: " + PATH_OF_PLAYER_DATA_XML + ": " + p);
      // What did not read comes from the newest backup that reads whole, if there is one.
      SaveCopies::Copy backup = SaveCopies::NewestWholeBackup(dir);
      const bool fromBackup = backup.reading == SaveCopies::Reading::Whole;
      if (fromBackup) {
        main = SaveCopies::Read(PATH_OF_PLAYER_DATA_XML, &backup.record);
        eng::Log::Message("SERIALZER: what did not read is taken from " + backup.path);
      }
      THE_PLAYER_DATA = std::move(main.record);
      eng::Log::Message("SERIALZER: GET PLAYER DATA DONE!");
      // Keep the original bytes before the next save replaces them; without a copy, nothing
      // is written over the file this run (what did read is still played).
      if (!readOnly_)
        KeepDamagedCopy(main.bytes, fromBackup ? PlayerNotices::kSavePartlyFromBackup : PlayerNotices::kSavePartlyRead);
      return;
    }
    case SaveCopies::Reading::Missing: {
      SaveCopies::Copy backup = SaveCopies::NewestWholeBackup(dir);
      if (backup.reading == SaveCopies::Reading::Whole) {
        THE_PLAYER_DATA = std::move(backup.record);
        eng::Log::Error("SERIALZER: " + PATH_OF_PLAYER_DATA_XML + " is missing; the progress comes from " + backup.path);
        PlayerNotices::Post(std::string(PlayerNotices::kSaveMissingFromBackup), backup.path);
      } else {
        eng::Log::Message("SERIALZER: NO FILE EXITS");
      }
      if (!readOnly_) SerialzerPlayerData();
      return;
    }
    case SaveCopies::Reading::Unreadable: {
      SaveCopies::Copy backup = SaveCopies::NewestWholeBackup(dir);
      const bool fromBackup = backup.reading == SaveCopies::Reading::Whole;
      if (fromBackup) THE_PLAYER_DATA = std::move(backup.record);
      if (readOnly_) return;
      if (main.decipherFailed && !fromBackup) {
        // Neither the save nor any backup deciphers: the key may be what changed. The file is
        // never replaced without the player's say: nothing is saved until it reads or is moved.
        saveBlocked_ = "the save " + PATH_OF_PLAYER_DATA_XML + " does not decipher with the game's key (" + main.why +
                       "); it is left untouched and nothing is saved this run";
        eng::Log::Error("SERIALZER: " + saveBlocked_);
        PlayerNotices::Post(std::string(PlayerNotices::kSaveNotDeciphered), PATH_OF_PLAYER_DATA_XML);
        return;
      }
      if (MoveAside(main.why, fromBackup ? PlayerNotices::kSaveUnreadableFromBackup : PlayerNotices::kSaveUnreadable,
                    backup.path)) {
        if (fromBackup) eng::Log::Message("SERIALZER: the progress comes from " + backup.path);
        SerialzerPlayerData();
      }
      return;
    }
  }
}

void TheDataManager::SynchroniseRecords() {
  // Copies flags out of THE_PLAYER_DATA, so the record must be in place before this call.
  UPGRADE_DATA_MANAGER.Init();
  TOWER_DATA_MANAGER.Init();
}

void TheDataManager::OnApplicationQuit() {
  if (Instance.get() != this) return;
  if (!SerialzerPlayerData())
    eng::Log::Error("SERIALZER: QUIT WITHOUT SAVING: the progress of this run could not be kept (" +
                    PATH_OF_PLAYER_DATA_XML + ")");
}

void TheDataManager::OnDestroy() { Instance.Release(this); }

bool TheDataManager::SerialzerPlayerData() {
  if (SaveBatch::depth_ > 0) {
    SaveBatch::pending_ = true;
    return true;
  }
  if (!saveBlocked_.empty()) {
    eng::Log::Error("SERIALZER: NOT SAVED: " + saveBlocked_);
    lastSaveFailed_ = true;  // the player was told why at start
    return false;
  }
  std::string cipher, error;
  if (!TheEncryptionManager::EncryptData(PlayerDataXml::Write(THE_PLAYER_DATA), cipher, error)) {
    eng::Log::Error("SERIALZER: NOT SAVED: " + PATH_OF_PLAYER_DATA_XML + ": " + error);
    return SaveFailed();
  }
  // The good save about to be replaced becomes the newest backup (not when nothing changed,
  // so the backups hold three different earlier states).
  if (!diskBytes_.empty() && diskBytes_ != cipher && !SaveCopies::Rotate(Folder(), diskBytes_, error))
    eng::Log::Warning("SERIALZER: the previous save was not kept as a backup: " + error);
  if (!eng::Files::WriteAllTextAtomic(PATH_OF_PLAYER_DATA_XML, cipher, &error)) {
    eng::Log::Error(std::string("SERIALZER: NOT SAVED") +
                    (eng::Files::Exists(PATH_OF_PLAYER_DATA_XML) ? " (the previous save is kept): " : " (there is no earlier save): ") +
                    error);
    return SaveFailed();
  }
  diskBytes_ = std::move(cipher);
  eng::Log::Message("SERIALZER: SAVE DONE!!!!");
  if (lastSaveFailed_) {
    lastSaveFailed_ = false;
    PlayerNotices::Withdraw(PlayerNotices::kSaveNotWritten);
    eng::Log::Message("SERIALZER: saving works again");
  }
  return true;
}

bool TheDataManager::SaveFailed() {
  // Told once, until a save succeeds again: a save happens on every gem change.
  if (!lastSaveFailed_) PlayerNotices::Post(std::string(PlayerNotices::kSaveNotWritten), eng::Files::PersistentDataPath());
  lastSaveFailed_ = true;
  // The fixed false lets a caller return this call's result directly.
  return false;
}

bool TheDataManager::KeepDamagedCopy(const std::string& bytes, std::string_view notice) {
  std::string error;
  const std::string target = SaveCopies::AsideName(Folder(), "damaged");
  if (!eng::Files::WriteAllTextAtomic(target, bytes, &error)) {
    saveBlocked_ = "the partly damaged save " + PATH_OF_PLAYER_DATA_XML + " could not be copied aside";
    eng::Log::Error("SERIALZER: " + saveBlocked_ + (error.empty() ? "" : " (" + error + ")") +
                    "; it is left untouched and nothing is saved this run");
    PlayerNotices::Post(std::string(PlayerNotices::kSaveUnreadable), PATH_OF_PLAYER_DATA_XML);
    return false;
  }
  eng::Log::Error("SERIALZER: " + PATH_OF_PLAYER_DATA_XML + ": " + std::to_string(problems_.size()) +
                  " element(s) did not read and keep their earlier values; the original is kept as " + target);
  PlayerNotices::Post(std::string(notice), target);
  return true;
}

std::optional<ThePlayerData> TheDataManager::DeserialzerPlayerData() {
  SaveCopies::Copy c = SaveCopies::Read(PATH_OF_PLAYER_DATA_XML);
  problems_ = c.problems;
  switch (c.reading) {
    case SaveCopies::Reading::Whole:
    case SaveCopies::Reading::Partly: eng::Log::Message("SERIALZER: GET PLAYER DATA DONE!"); return std::move(c.record);
    case SaveCopies::Reading::Missing: eng::Log::Message("SERIALZER: NO FILE EXITS"); return std::nullopt;
    case SaveCopies::Reading::Unreadable:
      eng::Log::Error("SERIALZER: " + PATH_OF_PLAYER_DATA_XML + " cannot be read: " + c.why);
      return std::nullopt;
  }
  return std::nullopt;
}

bool TheDataManager::MoveAside(const std::string& why, std::string_view notice, const std::string& backup) {
  const std::string target = SaveCopies::AsideName(Folder(), "unreadable");
  if (!eng::Files::Move(PATH_OF_PLAYER_DATA_XML, target)) {
    saveBlocked_ = "the unreadable save " + PATH_OF_PLAYER_DATA_XML + " could not be moved aside";
    eng::Log::Error("SERIALZER: " + PATH_OF_PLAYER_DATA_XML + " cannot be read (" + why + ") and " + saveBlocked_ +
                    "; it is left untouched and nothing is saved this run");
    PlayerNotices::Post(std::string(PlayerNotices::kSaveUnreadable), PATH_OF_PLAYER_DATA_XML);
    return false;
  }
  eng::Log::Error("SERIALZER: " + PATH_OF_PLAYER_DATA_XML + " cannot be read (" + why + "); kept as " + target +
                  (backup.empty() ? "; starting from a fresh record" : ""));
  PlayerNotices::Post(std::string(notice), notice == PlayerNotices::kSaveUnreadable ? target : backup);
  return true;
}

void TheDataManager::ResetGame() {
  // Without a save file nothing is reset, not even the record in memory.
  if (!eng::Files::Exists(PATH_OF_PLAYER_DATA_XML)) return;
  // Tested before the record is cleared, so a refused reset keeps the progress in memory.
  if (!saveBlocked_.empty()) {
    eng::Log::Error("reset refused: " + saveBlocked_);
    return;
  }
  // The old file is not deleted first: the fresh record's save replaces it in one rename, so
  // a failed write keeps the old progress on disk.
  THE_PLAYER_DATA = ThePlayerData();
  SaveBatch batch;
  // Only marks the save as pending; the write happens when the batch closes at the end, after both
  // managers are reset.
  SerialzerPlayerData();
  UPGRADE_DATA_MANAGER.Reset();
  TOWER_DATA_MANAGER.Reset();
  if (SceneRequests* s = SceneRequests::Current.get()) s->LoadScene(SCENE::Menu, false);
  else eng::Log::Warning("reset: no scene manager to open the Menu scene");
  SynchroniseRecords();
}

bool TheDataManager::ExportSave(std::string& where, std::string& error) {
  std::string cipher;
  if (!TheEncryptionManager::EncryptData(PlayerDataXml::Write(THE_PLAYER_DATA), cipher, error)) return false;
  if (!eng::SaveTransfer::Current().Export(kExportFileName, cipher, where, error)) return false;
  eng::Log::Message("SERIALZER: save exported to " + where);
  return true;
}

bool TheDataManager::ImportSave(std::string_view bytes, std::string& error) {
  if (!saveBlocked_.empty()) {
    error = saveBlocked_;
    return false;
  }
  if (bytes.size() > kMaxSaveBytes) {
    error = "it is " + std::to_string(bytes.size()) + " bytes; a save holds at most " + std::to_string(kMaxSaveBytes);
    return false;
  }
  std::string plain;
  ThePlayerData rec;
  std::vector<std::string> problems;
  if (!TheEncryptionManager::DecryptData(bytes, plain, error) || !PlayerDataXml::Read(plain, rec, error, &problems))
    return false;
  if (!problems.empty()) {
    error = problems.front() + (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "");
    return false;
  }
  ThePlayerData before = THE_PLAYER_DATA;
  {
    SaveBatch batch;  // the record and the tables it feeds, written once
    THE_PLAYER_DATA = std::move(rec);
    SynchroniseRecords();
    SerialzerPlayerData();
  }
  if (lastSaveFailed_) {
    SaveBatch batch;
    THE_PLAYER_DATA = std::move(before);
    SynchroniseRecords();
    error = "it could not be saved in " + eng::Files::PersistentDataPath();
    return false;
  }
  eng::Log::Message("SERIALZER: save imported");
  return true;
}

float TheDataManager::ConvertStringToFloat(std::string_view _value) {
  std::string s;
  for (char c : _value)
    if (c != ',') s += c;  // thousands separators
  std::istringstream in(s);
  // Fixes the decimal point as '.', whatever the global locale is: "1,250.5" reads as 1250.5.
  in.imbue(std::locale::classic());
  float v = 0;
  in >> v;
  // Empty text, text that does not start with a number and values too large for a float give 0;
  // "12 gems" gives 12.
  return in.fail() ? 0.0f : v;
}

// A fresh record, as before any save is read.
KEL_RESET_AT_TEARDOWN(player_record, [] { TheDataManager::THE_PLAYER_DATA = ThePlayerData{}; });

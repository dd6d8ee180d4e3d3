#include "core/the_data_manager.h"

#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "core/player_data_xml.h"
#include "core/player_notices.h"
#include "core/the_encryption_manager.h"
#include "platform/calendar.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/save_transfer.h"
#include "platform/templates.h"
#include "core/scene_requests.h"

KEL_REGISTER_COMPONENT(TheDataManager);

TheDataManager::SaveBatch::~SaveBatch() {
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
  PATH_OF_PLAYER_DATA_XML = eng::Files::PersistentDataPath() + "/" + std::string(kSaveFileName);

  std::vector<eng::LoadError> errors;
  tablesLoaded_ = LoadTables(errors);
  for (auto& e : errors) eng::Log::Error("configuration table: " + e.ToString());

  std::string keyError;
  if (!TheEncryptionManager::CheckKeySetting(keyError)) {
    saveBlocked_ = "configuration error: " + keyError + "; the save file is neither read nor written";
    eng::Log::Error(saveBlocked_);
  }
}

void TheDataManager::Start() {
  if (Instance.get() != this || loadedOnce_) return;
  loadedOnce_ = true;
  THE_PLAYER_DATA = ThePlayerData();
  if (int n = eng::Files::RemoveLeftoverTemporaries(PATH_OF_PLAYER_DATA_XML); n > 0)
    eng::Log::Message("SERIALZER: removed " + std::to_string(n) + " temporary file(s) left by an interrupted save");
  SaveBatch batch;  // start-up changes the record many times; it is written once, at the end
  if (saveBlocked_.empty()) {
    ThePlayerData loaded;
    std::string why;
    switch (Load(loaded, why)) {
      case LoadResult::Loaded:
        THE_PLAYER_DATA = std::move(loaded);
        eng::Log::Message("SERIALZER: GET PLAYER DATA DONE!");
        break;
      case LoadResult::PartlyRead:
        // Keep the original bytes before the next save replaces them; without a copy, nothing
        // is written over the file this run (what did read is still played).
        KeepDamagedCopy();
        THE_PLAYER_DATA = std::move(loaded);
        eng::Log::Message("SERIALZER: GET PLAYER DATA DONE!");
        break;
      case LoadResult::NoFile:
        eng::Log::Message("SERIALZER: NO FILE EXITS");
        SerialzerPlayerData();
        break;
      case LoadResult::Unreadable:
        if (MoveAside(why)) SerialzerPlayerData();
        break;
    }
  }
  SynchroniseRecords();
}

void TheDataManager::SynchroniseRecords() {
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
  if (!eng::Files::WriteAllTextAtomic(PATH_OF_PLAYER_DATA_XML, cipher, &error)) {
    eng::Log::Error(std::string("SERIALZER: NOT SAVED") +
                    (eng::Files::Exists(PATH_OF_PLAYER_DATA_XML) ? " (the previous save is kept): " : " (there is no earlier save): ") +
                    error);
    return SaveFailed();
  }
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
  return false;
}

TheDataManager::LoadResult TheDataManager::Load(ThePlayerData& out, std::string& why) {
  problems_.clear();
  if (!eng::Files::Exists(PATH_OF_PLAYER_DATA_XML)) return LoadResult::NoFile;
  std::uintmax_t size = 0;
  if (eng::Files::Size(PATH_OF_PLAYER_DATA_XML, size) && size > kMaxSaveBytes) {
    why = "it is " + std::to_string(size) + " bytes; a save holds at most " + std::to_string(kMaxSaveBytes);
    return LoadResult::Unreadable;
  }
  std::string text, plain;
  if (!eng::Files::ReadAllText(PATH_OF_PLAYER_DATA_XML, text)) {
    why = "cannot be read from the disk";
    return LoadResult::Unreadable;
  }
  if (!TheEncryptionManager::DecryptData(text, plain, why)) return LoadResult::Unreadable;
  if (!PlayerDataXml::Read(plain, out, why, &problems_)) return LoadResult::Unreadable;
  if (problems_.empty()) return LoadResult::Loaded;
  for (auto& p : problems_) eng::Log::Warning("SERIALZER: " + PATH_OF_PLAYER_DATA_XML + ": " + p);
  return LoadResult::PartlyRead;
}

std::string TheDataManager::AsideName(std::string_view kind) const {
  const eng::LocalTime now = eng::Calendar::Now();
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  const std::string dir = eng::Files::PersistentDataPath();
  std::string target;
  for (int n = 1; n < 1000; ++n) {
    target = dir + "/PlayerData." + std::string(kind) + "-" + stamp;
    if (n > 1) {
      target += '-';
      target += std::to_string(n);
    }
    target += ".xml";
    if (!eng::Files::Exists(target)) break;
  }
  return target;
}

bool TheDataManager::KeepDamagedCopy() {
  std::string text, error;
  const std::string target = AsideName("damaged");
  if (!eng::Files::ReadAllText(PATH_OF_PLAYER_DATA_XML, text) || !eng::Files::WriteAllTextAtomic(target, text, &error)) {
    saveBlocked_ = "the partly damaged save " + PATH_OF_PLAYER_DATA_XML + " could not be copied aside";
    eng::Log::Error("SERIALZER: " + saveBlocked_ + (error.empty() ? "" : " (" + error + ")") +
                    "; it is left untouched and nothing is saved this run");
    PlayerNotices::Post(std::string(PlayerNotices::kSaveUnreadable), PATH_OF_PLAYER_DATA_XML);
    return false;
  }
  eng::Log::Error("SERIALZER: " + PATH_OF_PLAYER_DATA_XML + ": " + std::to_string(problems_.size()) +
                  " element(s) did not read and keep their initial values; the original is kept as " + target);
  PlayerNotices::Post(std::string(PlayerNotices::kSavePartlyRead), target);
  return true;
}

std::optional<ThePlayerData> TheDataManager::DeserialzerPlayerData() {
  ThePlayerData rec;
  std::string why;
  switch (Load(rec, why)) {
    case LoadResult::Loaded:
    case LoadResult::PartlyRead: eng::Log::Message("SERIALZER: GET PLAYER DATA DONE!"); return rec;
    case LoadResult::NoFile: eng::Log::Message("SERIALZER: NO FILE EXITS"); return std::nullopt;
    case LoadResult::Unreadable:
      eng::Log::Error("SERIALZER: " + PATH_OF_PLAYER_DATA_XML + " cannot be read: " + why);
      return std::nullopt;
  }
  return std::nullopt;
}

bool TheDataManager::MoveAside(const std::string& why) {
  const std::string target = AsideName("unreadable");
  if (!eng::Files::Move(PATH_OF_PLAYER_DATA_XML, target)) {
    saveBlocked_ = "the unreadable save " + PATH_OF_PLAYER_DATA_XML + " could not be moved aside";
    eng::Log::Error("SERIALZER: " + PATH_OF_PLAYER_DATA_XML + " cannot be read (" + why + ") and " + saveBlocked_ +
                    "; it is left untouched and nothing is saved this run");
    PlayerNotices::Post(std::string(PlayerNotices::kSaveUnreadable), PATH_OF_PLAYER_DATA_XML);
    return false;
  }
  eng::Log::Error("SERIALZER: " + PATH_OF_PLAYER_DATA_XML + " cannot be read (" + why + "); kept as " + target +
                  "; starting from a fresh record");
  PlayerNotices::Post(std::string(PlayerNotices::kSaveUnreadable), target);
  return true;
}

void TheDataManager::ResetGame() {
  if (!eng::Files::Exists(PATH_OF_PLAYER_DATA_XML)) return;
  if (!saveBlocked_.empty()) {
    eng::Log::Error("reset refused: " + saveBlocked_);
    return;
  }
  // The old file is not deleted first: the fresh record's save replaces it in one rename, so
  // a failed write keeps the old progress on disk.
  THE_PLAYER_DATA = ThePlayerData();
  SaveBatch batch;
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
  THE_PLAYER_DATA = std::move(rec);
  if (!SerialzerPlayerData()) {
    THE_PLAYER_DATA = std::move(before);
    error = "it could not be saved in " + eng::Files::PersistentDataPath();
    return false;
  }
  eng::Log::Message("SERIALZER: save imported");
  SynchroniseRecords();
  return true;
}

float TheDataManager::ConvertStringToFloat(std::string_view _value) {
  std::string s;
  for (char c : _value)
    if (c != ',') s += c;  // thousands separators
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  float v = 0;
  in >> v;
  return in.fail() ? 0.0f : v;
}

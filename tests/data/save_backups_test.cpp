// The save's rolling backups, the data folder's single writer and the key file's backup: a
// save lost or damaged between two starts comes back from the newest good backup, a second copy
// of the game on the folder writes nothing, a damaged key file is never taken for "no key".
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/player_data_xml.h"
#include "core/player_notices.h"
#include "core/save_copies.h"
#include "core/the_encryption_manager.h"
#include "data_world.h"
#include "platform/data_folder_lock.h"
#include "platform/settings.h"

namespace {
namespace fs = std::filesystem;

struct TempDir {
  std::string path;
  TempDir() {
    std::string t = (fs::temp_directory_path() / "keltrovia-backups-XXXXXX").string();
    path = ::mkdtemp(t.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

int GemsIn(const std::string& path) {
  SaveCopies::Copy c = SaveCopies::Read(path);
  EXPECT_EQ(c.reading, SaveCopies::Reading::Whole) << path << ": " << c.why;
  return c.record.GEM();
}

std::vector<std::string> Named(const std::string& dir, std::string_view prefix) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
  return out;
}

struct Backups : ::testing::Test {
  void SetUp() override { PlayerNotices::Clear(); }
  void TearDown() override { PlayerNotices::Clear(); }
};

TEST_F(Backups, EachSaveKeepsTheOneItReplacesAndThreeRoll) {
  DataWorld w;
  w.Boot();
  const std::string dir = w.h.dataDir();
  for (int gems : {100, 200, 300, 400}) TheDataManager::THE_PLAYER_DATA.GEM(gems);
  EXPECT_EQ(GemsIn(w.SavePath()), 400);
  EXPECT_EQ(GemsIn(SaveCopies::BackupPath(dir, 1)), 300);
  EXPECT_EQ(GemsIn(SaveCopies::BackupPath(dir, 2)), 200);
  EXPECT_EQ(GemsIn(SaveCopies::BackupPath(dir, 3)), 100);
  EXPECT_FALSE(fs::exists(SaveCopies::BackupPath(dir, 4)));
  TheDataManager::THE_PLAYER_DATA.GEM(400);  // the same record again: the backups keep three different states
  EXPECT_EQ(GemsIn(SaveCopies::BackupPath(dir, 1)), 300);
}

// Between two starts the save is deleted or damaged: the next start loads what it can, the
// rest from the newest backup that reads whole, tells the player which copy it used and keeps
// the original aside.
TEST_F(Backups, ASaveLostOrDamagedBetweenStartsComesBackFromTheNewestGoodBackup) {
  struct Case {
    const char* what;
    std::function<void(const std::string& save)> damage;
    std::string_view notice;
    int gems;            // what the start after plays
    const char* aside;   // the prefix of the original kept aside ("" when there is none)
  };
  auto write = [](std::string text) { return [text](const std::string& p) { eng::Files::WriteAllTextAtomic(p, text); }; };
  auto encipher = [](std::string_view xml) {
    std::string out, err;
    TheEncryptionManager::EncryptData(xml, out, err);
    return out;
  };
  const Case cases[] = {
      {"deleted", [](const std::string& p) { fs::remove(p); }, PlayerNotices::kSaveMissingFromBackup, 300, ""},
      {"emptied", write(""), PlayerNotices::kSaveUnreadableFromBackup, 300, "PlayerData.unreadable-"},
      {"cut short", write("QUJD"), PlayerNotices::kSaveUnreadableFromBackup, 300, "PlayerData.unreadable-"},
      {"not XML inside", write(encipher("<ThePlayerData><GEM>")), PlayerNotices::kSaveUnreadableFromBackup, 300,
       "PlayerData.unreadable-"},
      // The stars read; the gems do not and come from the backup.
      {"a field damaged", write(encipher("<ThePlayerData><GEM>lots</GEM><LIST_STAR_NORMAL><int>3</int><int>3</int>"
                                         "</LIST_STAR_NORMAL></ThePlayerData>")),
       PlayerNotices::kSavePartlyFromBackup, 300, "PlayerData.damaged-"},
      {"a list damaged", write(encipher("<ThePlayerData><GEM>999</GEM><LIST_STAR_NORMAL>33</LIST_STAR_NORMAL></ThePlayerData>")),
       PlayerNotices::kSavePartlyFromBackup, 999, "PlayerData.damaged-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    {
      DataWorld first(dir.path);
      first.Boot();
      TheDataManager::THE_PLAYER_DATA.SetStar(0, 2, DIFFICUFT::Normal);
      TheDataManager::THE_PLAYER_DATA.GEM(300);
      TheDataManager::THE_PLAYER_DATA.GEM(350);  // the save: 350; backup-1: 300 with the star
    }
    const std::string save = SaveCopies::MainPath(dir.path);
    std::string original;
    c.damage(save);
    eng::Files::ReadAllText(save, original);
    PlayerNotices::Clear();
    DataWorld second(dir.path);
    second.Boot();
    EXPECT_EQ(TheDataManager::THE_PLAYER_DATA.GEM(), c.gems);
    ASSERT_FALSE(TheDataManager::THE_PLAYER_DATA.LIST_STAR_NORMAL.empty());
    EXPECT_GE(TheDataManager::THE_PLAYER_DATA.LIST_STAR_NORMAL[0], 2) << "the stars are kept";
    ASSERT_EQ(PlayerNotices::Waiting().size(), 1u);
    EXPECT_EQ(PlayerNotices::Waiting()[0].key, c.notice);
    EXPECT_EQ(GemsIn(save), c.gems) << "the start after saves what it plays";
    if (*c.aside) {
      auto kept = Named(dir.path, c.aside);
      ASSERT_EQ(kept.size(), 1u);
      std::string bytes;
      eng::Files::ReadAllText(kept[0], bytes);
      EXPECT_EQ(bytes, original) << "the original is kept aside byte for byte";
    }
  }
}

// Another process holds the folder (as a second copy of the game would find the first).
TEST_F(Backups, ASecondCopyOnTheFolderPlaysWhatItReadsAndWritesNothing) {
  TempDir dir;
  {
    DataWorld first(dir.path);
    first.Boot();
    TheDataManager::THE_PLAYER_DATA.GEM(500);
  }
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    char c = eng::DataFolderLock::Acquire(dir.path) == eng::DataFolderLock::State::Held ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(done[0], &c, 1);
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  const auto before = [&] {
    std::vector<std::pair<std::string, std::uintmax_t>> files;
    for (auto& e : fs::directory_iterator(dir.path)) files.emplace_back(e.path().filename().string(), e.file_size());
    std::sort(files.begin(), files.end());
    return files;
  };
  const auto listing = before();
  {
    DataWorld second(dir.path);
    second.Boot();
    EXPECT_TRUE(second.dm->ReadOnly());
    EXPECT_EQ(TheDataManager::THE_PLAYER_DATA.GEM(), 500) << "it plays what it reads";
    TheDataManager::THE_PLAYER_DATA.GEM(1);
    eng::Settings::SetString("music", "off");
    second.dm->OnApplicationQuit();
    ASSERT_FALSE(PlayerNotices::Waiting().empty());
    EXPECT_EQ(PlayerNotices::Waiting()[0].key, PlayerNotices::kFolderInUse);
  }
  EXPECT_EQ(before(), listing) << "nothing in the folder changed";
  EXPECT_EQ(GemsIn(SaveCopies::MainPath(dir.path)), 500);
  char c = 'x';
  (void)!::write(done[1], &c, 1);
  int status = 0;
  ::waitpid(holder, &status, 0);
  // The holder has ended: the kernel dropped its lock, the next start writes again.
  PlayerNotices::Clear();
  DataWorld third(dir.path);
  third.Boot();
  EXPECT_FALSE(third.dm->ReadOnly());
  TheDataManager::THE_PLAYER_DATA.GEM(600);
  EXPECT_EQ(GemsIn(SaveCopies::MainPath(dir.path)), 600);
}

// The player's own key, in its file and the backup written with it; then the file is damaged.
TEST_F(Backups, ADamagedKeyFileIsNeverTakenForNoKey) {
  const std::string key = "the-players-own-key-1234";
  auto keyJson = [&] { return "{\"KEY_FOR_ENCRYPTION\": \"" + key + "\"}"; };
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> damage;
    bool backupKept;
  };
  auto write = [](std::string text) { return [text](const std::string& p) { eng::Files::WriteAllTextAtomic(p, text); }; };
  const Case cases[] = {
      {"not JSON", write("KEY_FOR_ENCRYPTION=abc"), true},
      {"empty", write(""), true},
      {"a folder", [](const std::string& p) { fs::remove(p); fs::create_directory(p); }, true},
      {"the key written twice", write("{\"KEY_FOR_ENCRYPTION\": \"a\", \"KEY_FOR_ENCRYPTION\": \"b\"}"), true},
      {"deleted", [](const std::string& p) { fs::remove(p); }, true},
      {"not JSON, no backup", write("garbage"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string keyFile = dir.path + "/KEY_FOR_ENCRYPTION.json";
    const std::string backup = dir.path + "/KEY_FOR_ENCRYPTION.backup.json";
    ASSERT_TRUE(eng::Files::WriteAllTextAtomic(keyFile, keyJson()));
    {
      DataWorld first(dir.path);
      first.Boot();
      TheDataManager::THE_PLAYER_DATA.GEM(777);
    }
    ASSERT_TRUE(fs::is_regular_file(backup)) << "the backup is written beside the key file";
    std::string saved;
    ASSERT_TRUE(eng::Files::ReadAllText(SaveCopies::MainPath(dir.path), saved));
    c.damage(keyFile);
    if (!c.backupKept) fs::remove(backup);
    PlayerNotices::Clear();
    eng::Settings::TakeDamage();
    DataWorld second(dir.path);
    second.Boot();
    std::string now;
    const auto told = eng::Settings::TakeDamage();
    if (c.backupKept && std::string(c.what) != "deleted") {
      ASSERT_EQ(told.size(), 1u) << "the player is told, with where the damaged file is";
      EXPECT_EQ(told[0].kind, eng::Settings::Damage::Kind::KeyFileRestored);
      EXPECT_TRUE(fs::exists(told[0].keptAs)) << told[0].keptAs;
    }
    if (c.backupKept) {
      EXPECT_EQ(TheDataManager::THE_PLAYER_DATA.GEM(), 777) << "the save reads with the backup key";
      EXPECT_EQ(eng::Settings::GetKeptApart("KEY_FOR_ENCRYPTION", ""), key);
      std::string restored, why;
      eng::Files::ReadAllText(keyFile, restored);
      EXPECT_NE(restored.find(key), std::string::npos) << "the key file is rewritten from its backup";
      TheDataManager::THE_PLAYER_DATA.GEM(778);
      EXPECT_EQ(GemsIn(SaveCopies::MainPath(dir.path)), 778);
    } else {
      EXPECT_FALSE(second.dm->SaveBlockedReason().empty());
      ASSERT_FALSE(PlayerNotices::Waiting().empty());
      EXPECT_EQ(PlayerNotices::Waiting()[0].key, PlayerNotices::kKeyUnusable);
      TheDataManager::THE_PLAYER_DATA.GEM(1);
      second.dm->OnApplicationQuit();
      ASSERT_TRUE(eng::Files::ReadAllText(SaveCopies::MainPath(dir.path), now));
      EXPECT_EQ(now, saved) << "no new game is saved over the save";
    }
  }
}

TEST_F(Backups, EachDamagedSettingsFileIsKeptUnderANameOfItsOwnAndTold) {
  TempDir dir;
  const std::string settings = dir.path + "/settings.json";
  const std::vector<std::string> damages = {"{not json", "[1, 2]", "", "{\"music\": \"on\", \"music\": \"off\"}"};
  for (const std::string& damage : damages) {
    SCOPED_TRACE(damage);
    ASSERT_TRUE(eng::Files::WriteAllTextAtomic(settings, damage));
    eng::Settings::TakeDamage();
    DataWorld w(dir.path);
    w.Boot();
    EXPECT_EQ(eng::Settings::GetString("anything", "default"), "default");
    auto found = eng::Settings::TakeDamage();
    ASSERT_EQ(found.size(), 1u);
    std::string kept;
    ASSERT_TRUE(eng::Files::ReadAllText(found[0].keptAs, kept));
    EXPECT_EQ(kept, damage);
  }
  EXPECT_EQ(Named(dir.path, "settings.json.unreadable").size(), damages.size()) << "no earlier damaged copy is overwritten";
}

}  // namespace

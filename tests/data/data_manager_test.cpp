// The data manager: start-up order, loading and saving, unreadable saves, failed writes, the
// reset and a bad key setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/player_data_xml.h"
#include "core/player_notices.h"
#include "core/save_copies.h"
#include "core/the_encryption_manager.h"
#include "data_world.h"
#include "platform/calendar.h"
#include "platform/crypto.h"
#include "platform/settings.h"
#include "support/scene_recorder.h"

namespace {
namespace fs = std::filesystem;

// Runs the data manager against a real save file in a headless world. A test usually puts a file
// in place, boots the manager, which reads the tables on creation and the record in its first
// frame, and then compares the live record, the file and the log. A prepared file has to be there
// before the boot. This helper builds such a file from a record, while OnDisk deciphers and parses
// the file without the manager's own loading code. The live record is static and shared by the
// tests, so each relies on the boot to fill it.
std::string Enciphered(const ThePlayerData& d, std::string_view key = TheEncryptionManager::kDefaultKey) {
  std::string out, err;
  EXPECT_TRUE(TheEncryptionManager::EncryptData(PlayerDataXml::Write(d), key, out, err)) << err;
  return out;
}

// Uses EXPECT because ASSERT works only in functions that return void. After a failure the
// returned record means nothing, and the failure already logged is the one to look at.
ThePlayerData OnDisk(const DataWorld& w) {
  ThePlayerData d;
  std::string plain, err;
  EXPECT_TRUE(TheEncryptionManager::DecryptData(w.FileText(), plain, err)) << err;
  EXPECT_TRUE(PlayerDataXml::Read(plain, d, err)) << err;
  return d;
}

// A search with rfind from position 0 matches only at the start of the name. The directory is
// listed in no particular order, so a caller that expects several files has to sort them.
std::vector<std::string> MovedAside(const DataWorld& w) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(w.h.dataDir()))
    if (e.path().filename().string().rfind("PlayerData.unreadable-", 0) == 0) out.push_back(e.path().string());
  return out;
}

TEST(DataManager, FirstStartWritesAFreshRecordAndSynchronisesTheTables) {
  DataWorld w;
  w.Boot();
  ASSERT_TRUE(w.dm->TablesLoaded());
  EXPECT_EQ(w.dm->PATH_OF_PLAYER_DATA_XML, w.SavePath());
  ASSERT_TRUE(eng::Files::Exists(w.SavePath()));
  EXPECT_EQ(w.Saves(), 1) << "start-up writes the record once";
  ThePlayerData d = OnDisk(w);
  EXPECT_EQ(d.GEM(), 80);
  // Five skills with a stock of two each.
  EXPECT_EQ(d.iSkillGuardian + d.iSkillFreeze + d.iSkillBoomFromSky + d.iSkillMineOnRoad + d.iSkillPoison, 10);
  // Every upgrade has its stored entry, not bought.
  EXPECT_EQ(d.LIST_ID_OF_UPGRADE_SYSTEM.size(), 35u);
  EXPECT_EQ(d.LIST_ID_OF_UPGRADE_SYSTEM.front(), "Skill_MoreRangeForFireFromSky");
  EXPECT_EQ(d, TheDataManager::THE_PLAYER_DATA);
  EXPECT_TRUE(eng::Log::Contains("SERIALZER: NO FILE EXITS"));
}

TEST(DataManager, StartUpLoadsTheRecordThenAppliesUpgradesAndUnlocks) {
  DataWorld w;
  ThePlayerData saved;
  // Each result goes to the end of the list, so levels 0 to 3 give four entries, which count as
  // four levels won.
  for (int i = 0; i < 4; ++i) saved.SetStar(i, 3, DIFFICUFT::Normal);
  saved.SetActiveOfUpgradeSystem("TowerMagic_MoreDamage", true);
  saved.GEM(555);  // no manager yet: nothing is written
  ASSERT_FALSE(eng::Files::Exists(w.SavePath()));
  ASSERT_TRUE(eng::Files::WriteAllTextAtomic(w.SavePath(), Enciphered(saved)));
  w.Boot();
  const ThePlayerData& live = TheDataManager::THE_PLAYER_DATA;
  EXPECT_EQ(live.GEM(), 555);
  EXPECT_EQ(live.LIST_STAR_NORMAL.size(), 4u);
  // The upgrade records took the stored flag, and the damage reads it.
  EXPECT_TRUE(w.dm->UPGRADE_DATA_MANAGER.Get(UPGRADE::TowerMagic_MoreDamage)->ACTIVED());
  const TowerData* mage = w.dm->TOWER_DATA_MANAGER.Get(TOWER::tower_magic);
  // The first entry of the table is the damage without upgrades, so a higher result shows that the
  // stored flag reached the calculation.
  EXPECT_GT(mage->GetDamage(TOWER_LEVEL::level_1), mage->LIST_DAMAGE[0]);
  // Four levels won unlock every kind whose level is 4 or less, and no other.
  for (const TowerData& t : w.dm->TOWER_DATA_MANAGER.MY_LIST) {
    // The two soldier kinds have no unlock flag in the record, so they read as locked whatever
    // their level.
    bool flagged = t.eTower != TOWER::tower_soldier && t.eTower != TOWER::soldier;
    EXPECT_EQ(live.CheckUnlockTower(t.eTower), flagged && t.iLevelToUnlock <= 4) << eng::EnumName(t.eTower);
  }
  // The unlocks made during start-up have to be in the file too, not only in memory.
  EXPECT_EQ(OnDisk(w), live);
}

TEST(DataManager, LoadingAloneDoesNotWriteTheFile) {
  DataWorld w;
  w.Boot();
  TheDataManager::THE_PLAYER_DATA.GEM(99);
  std::string before = w.FileText();
  // Rewriting the same record might leave the text as it was, so the time stamp and the number of
  // saves are checked as well.
  auto stamp = fs::last_write_time(w.SavePath());
  int saves = w.Saves();
  auto rec = w.dm->DeserialzerPlayerData();
  ASSERT_TRUE(rec.has_value());
  EXPECT_EQ(rec->GEM(), 99);
  EXPECT_EQ(w.Saves(), saves);
  EXPECT_EQ(w.FileText(), before);
  EXPECT_EQ(fs::last_write_time(w.SavePath()), stamp);
  eng::Files::Delete(w.SavePath());
  // A missing file gives an empty result, not a fresh record.
  EXPECT_FALSE(w.dm->DeserialzerPlayerData().has_value());
}

TEST(DataManager, AnUnreadableSaveIsMovedAsideAndLoggedBeforeAFreshRecordReplacesIt) {
  ThePlayerData rich;
  rich.GEM(4321);
  std::string good = Enciphered(rich);
  std::string otherKey = Enciphered(rich, "a-different-key-entirely");
  // Good Base64 over a cipher text whose last block's padding is wrong.
  std::string badPadding;
  {
    std::string raw, err;
    ASSERT_TRUE(eng::Crypto::Base64Decode(good, raw, err));
    raw.back() = static_cast<char>(raw.back() ^ 0x5A);
    raw[raw.size() - 17] = static_cast<char>(raw[raw.size() - 17] ^ 0x01);
    badPadding = eng::Crypto::Base64Encode(raw);
  }
  std::string notXml;
  {
    std::string err;
    ASSERT_TRUE(TheEncryptionManager::EncryptData("<ThePlayerData><GEM>1</GEM>", TheEncryptionManager::kDefaultKey,
                                                  notXml, err));
  }
  struct Case { const char* what; std::string content; };
  for (const Case& c : {Case{"not Base64", "this is not a save file!"}, Case{"malformed XML", notXml}}) {
    SCOPED_TRACE(c.what);
    DataWorld w;
    ASSERT_TRUE(eng::Files::WriteAllTextAtomic(w.SavePath(), c.content));
    eng::Log::Clear();
    w.Boot();
    EXPECT_EQ(TheDataManager::THE_PLAYER_DATA.GEM(), 80);
    auto aside = MovedAside(w);
    ASSERT_EQ(aside.size(), 1u);
    std::string kept;
    ASSERT_TRUE(eng::Files::ReadAllText(aside[0], kept));
    EXPECT_EQ(kept, c.content) << "the unreadable file is kept byte for byte";
    EXPECT_TRUE(eng::Log::Contains("cannot be read")) << "the move is logged";
    EXPECT_TRUE(eng::Log::Contains(aside[0]));
    EXPECT_EQ(OnDisk(w).GEM(), 80) << "a fresh record replaces it";
  }
}

// A save that does not decipher (another key, or damage that looks like it) is never replaced
// while no backup deciphers: it stays as it is, nothing is saved, the player is told. With a
// backup that reads, the key is right and the file is damaged: it goes aside, the backup loads.
TEST(DataManager, ASaveThatDoesNotDecipherIsNeverReplacedUnlessABackupReads) {
  ThePlayerData rich;
  rich.GEM(4321);
  std::string good = Enciphered(rich);
  std::string raw, err;
  ASSERT_TRUE(eng::Crypto::Base64Decode(good, raw, err));
  raw.back() = static_cast<char>(raw.back() ^ 0x5A);
  raw[raw.size() - 17] = static_cast<char>(raw[raw.size() - 17] ^ 0x01);
  struct Case { const char* what; std::string content; };
  for (const Case& c : {Case{"wrong key", Enciphered(rich, "a-different-key-entirely")},
                        Case{"bad padding", eng::Crypto::Base64Encode(raw)}}) {
    SCOPED_TRACE(c.what);
    {
      PlayerNotices::Clear();
      DataWorld w;
      ASSERT_TRUE(eng::Files::WriteAllTextAtomic(w.SavePath(), c.content));
      w.Boot();
      EXPECT_EQ(w.FileText(), c.content) << "left untouched";
      EXPECT_TRUE(MovedAside(w).empty());
      EXPECT_FALSE(w.dm->SerialzerPlayerData()) << "nothing is saved over it";
      EXPECT_EQ(w.FileText(), c.content);
      ASSERT_FALSE(PlayerNotices::Waiting().empty());
      EXPECT_EQ(PlayerNotices::Waiting()[0].key, PlayerNotices::kSaveNotDeciphered);
    }
    PlayerNotices::Clear();
    DataWorld w;
    ASSERT_TRUE(eng::Files::WriteAllTextAtomic(w.SavePath(), c.content));
    ASSERT_TRUE(eng::Files::WriteAllTextAtomic(SaveCopies::BackupPath(w.h.dataDir(), 2), good));
    w.Boot();
    EXPECT_EQ(TheDataManager::THE_PLAYER_DATA.GEM(), 4321);
    EXPECT_EQ(MovedAside(w).size(), 1u);
    EXPECT_EQ(OnDisk(w).GEM(), 4321);
    ASSERT_FALSE(PlayerNotices::Waiting().empty());
    EXPECT_EQ(PlayerNotices::Waiting()[0].key, PlayerNotices::kSaveUnreadableFromBackup);
    EXPECT_EQ(PlayerNotices::Waiting()[0].detail, SaveCopies::BackupPath(w.h.dataDir(), 2)) << "which copy was used";
  }
  PlayerNotices::Clear();
}

TEST(DataManager, AnUnreadableSaveIsKeptUnderTheLocalTimeOfTheMove) {
  // The destructor gives the clock back even when a failed ASSERT leaves the test early; otherwise
  // later tests would run at the pinned time.
  struct PinnedClock {
    PinnedClock() { eng::Calendar::SetNowOverride({2027, 2, 14, 9, 30, 5}); }
    ~PinnedClock() { eng::Calendar::ClearOverride(); }
  } pinned;
  DataWorld w;
  // The pinned 14 February 2027, 9:30:05, gives 20270214-093005 in the name.
  const std::string first = w.h.dataDir() + "/PlayerData.unreadable-20270214-093005.xml";
  const std::string second = w.h.dataDir() + "/PlayerData.unreadable-20270214-093005-2.xml";
  ASSERT_TRUE(eng::Files::WriteAllTextAtomic(w.SavePath(), "this is not a save file!"));
  // Occupies the name the move would choose first, which forces the one ending in -2.
  ASSERT_TRUE(eng::Files::WriteAllTextAtomic(first, "older"));
  w.Boot();
  auto aside = MovedAside(w);
  std::sort(aside.begin(), aside.end());
  // The name with -2 sorts first because '-' comes before '.' in ASCII.
  EXPECT_EQ(aside, (std::vector<std::string>{second, first})) << "a second move in the same second keeps the first";
  std::string kept;
  ASSERT_TRUE(eng::Files::ReadAllText(first, kept));
  EXPECT_EQ(kept, "older");
  ASSERT_TRUE(eng::Files::ReadAllText(second, kept));
  EXPECT_EQ(kept, "this is not a save file!");
}

TEST(DataManager, AFailedWriteKeepsTheRecordInMemoryAndTheOldFile) {
  DataWorld w;
  w.Boot();
  TheDataManager::THE_PLAYER_DATA.GEM(200);
  std::string before = w.FileText();
  // A folder where the temporary file would go: the write cannot happen.
  fs::create_directory(w.SavePath() + ".tmp-" + std::to_string(::getpid()));
  // The boot and the change to 200 have already logged successful saves, which would spoil the
  // check for their absence below.
  eng::Log::Clear();
  // The setter saves by itself, so this is already a failed write. The value stays in memory
  // although the file keeps 200.
  TheDataManager::THE_PLAYER_DATA.GEM(300);
  EXPECT_EQ(TheDataManager::THE_PLAYER_DATA.GEM(), 300);
  EXPECT_FALSE(w.dm->SerialzerPlayerData());
  EXPECT_EQ(w.FileText(), before);
  EXPECT_EQ(OnDisk(w).GEM(), 200);
  EXPECT_FALSE(eng::Log::Contains("SAVE DONE"));
  EXPECT_TRUE(eng::Log::Contains("NOT SAVED"));
  // With the obstacle gone, the same record can be saved again without setting the value anew.
  fs::remove(w.SavePath() + ".tmp-" + std::to_string(::getpid()));
  EXPECT_TRUE(w.dm->SerialzerPlayerData());
  EXPECT_EQ(OnDisk(w).GEM(), 300);
}

TEST(DataManager, ResetWipesProgressAndAsksForTheMenu) {
  DataWorld w;
  SceneRecorder scenes;
  // Must come before the reset, so that the request for the menu reaches the recorder and no scene
  // is loaded.
  scenes.TakeOver();
  w.Boot();
  // A reference to the static record. The checks after the reset read the new values through it,
  // as the reset refills the same object.
  ThePlayerData& p = TheDataManager::THE_PLAYER_DATA;
  p.SetStar(0, 3, DIFFICUFT::Normal);
  p.SetStar(1, 3, DIFFICUFT::Normal);
  w.dm->UPGRADE_DATA_MANAGER.Get(UPGRADE::TowerArcher_MoreDamage)->ACTIVED(true);
  w.dm->TOWER_DATA_MANAGER.Init();  // two levels won: the first kinds unlock
  p.GEM(1000);
  ASSERT_TRUE(p.UnlockTower_Archer);
  w.dm->ResetGame();
  EXPECT_EQ(scenes.loads, (std::vector<std::pair<SCENE, bool>>{{SCENE::Menu, false}}));
  EXPECT_EQ(p.GEM(), 80);
  EXPECT_FALSE(p.UnlockTower_Archer);
  EXPECT_FALSE(w.dm->UPGRADE_DATA_MANAGER.Get(UPGRADE::TowerArcher_MoreDamage)->ACTIVED());
  // The wiped record gets its 35 upgrade entries back, just as after a first start.
  EXPECT_EQ(p.LIST_ID_OF_UPGRADE_SYSTEM.size(), 35u);
  EXPECT_EQ(OnDisk(w), p);
  // Without a save file a reset does nothing at all.
  eng::Files::Delete(w.SavePath());
  p.GEM(5);
  // Setting the gems has just written the file again, so it has to be deleted a second time.
  eng::Files::Delete(w.SavePath());
  w.dm->ResetGame();
  EXPECT_EQ(scenes.loads.size(), 1u);
  EXPECT_EQ(p.GEM(), 5);
  EXPECT_FALSE(eng::Files::Exists(w.SavePath()));
  // The recorder is a local of this test and must give up its place before it is destroyed.
  SceneRequests::Current.Release(&scenes);
}

TEST(DataManager, AShortKeySettingIsAConfigurationErrorAndTheSaveIsLeftAlone) {
  DataWorld w;
  ThePlayerData saved;
  saved.GEM(777);
  std::string content = Enciphered(saved);
  ASSERT_TRUE(eng::Files::WriteAllTextAtomic(w.SavePath(), content));
  // Set after the file is enciphered with the default key and before the boot. The save itself is
  // therefore good, and only the setting is at fault.
  eng::Settings::SetString(TheEncryptionManager::kKeySetting, "too-short");
  eng::Log::Clear();
  w.Boot();
  EXPECT_FALSE(w.dm->SaveBlockedReason().empty());
  EXPECT_TRUE(eng::Log::Contains("settings.json: KEY_FOR_ENCRYPTION"));
  EXPECT_FALSE(eng::Log::Contains("too-short")) << "the key itself is never logged";
  // This setter and the reset would both normally write. While saving is blocked, neither may
  // touch the file.
  TheDataManager::THE_PLAYER_DATA.GEM(1);
  w.dm->ResetGame();
  EXPECT_EQ(w.FileText(), content);
  // A bad key says nothing about the save, so the file is not treated as unreadable and moved.
  EXPECT_TRUE(MovedAside(w).empty());
}

TEST(DataManager, ALaterCopyRemovesItselfAndTheFirstSurvivesSceneLoads) {
  DataWorld w;
  TheDataManager* first = w.Boot();
  eng::GameObject* second = w.h.engine().CreateObject("Copy");
  second->AddComponent<TheDataManager>();
  // The copy is gone after one frame, and the instance still points to the first manager.
  w.h.Step(1);
  EXPECT_EQ(TheDataManager::Instance.get(), first);
  EXPECT_EQ(w.h.Find("Copy"), nullptr);
  EXPECT_TRUE(first->gameObject()->dontDestroyOnLoad);
  ASSERT_TRUE(w.h.OpenScene("Boot"));
  EXPECT_EQ(TheDataManager::Instance.get(), first);
}

TEST(DataManager, QuitSavesTheRecord) {
  DataWorld w;
  w.Boot();
  TheDataManager::THE_PLAYER_DATA.iPlayerScore = 42;  // a direct change, not saved by itself
  EXPECT_EQ(OnDisk(w).iPlayerScore, 0);
  // Quitting is what brings a direct field change to disk; until then the file still holds 0.
  w.h.engine().BroadcastQuit();
  EXPECT_EQ(OnDisk(w).iPlayerScore, 42);
}

}  // namespace

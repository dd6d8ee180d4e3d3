// Damaged and hostile save files, and saves that cannot be written: what reads is kept, the
// original bytes are kept aside, the player is told once on the first screen, and no file can
// crash the start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/player_data_xml.h"
#include "core/player_notices.h"
#include "core/the_encryption_manager.h"
#include "data_world.h"
#include "platform/settings.h"

namespace {
namespace fs = std::filesystem;

// EXPECT is used because the fatal ASSERT macros work only in functions returning void. On failure
// the test is marked failed and carries on with whatever is in out.
std::string Encipher(std::string_view xml, std::string_view key = TheEncryptionManager::kDefaultKey) {
  std::string out, err;
  EXPECT_TRUE(TheEncryptionManager::EncryptData(xml, key, out, err)) << err;
  return out;
}

// Lists the files in the data folder whose names begin with the prefix; rfind with position 0 can
// match only at the start. Directory order is unspecified, so callers check the count before using
// entry 0.
std::vector<std::string> Beside(const DataWorld& w, std::string_view prefix) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(w.h.dataDir()))
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().string());
  return out;
}

// Notices are kept in static state shared by the whole process. Clearing before and after keeps
// the counts of waiting notices exact, whatever ran earlier.
struct SaveDamage : ::testing::Test {
  void SetUp() override { PlayerNotices::Clear(); }
  void TearDown() override { PlayerNotices::Clear(); }
};

// Follows one bad value through a whole start: 99999999999 does not fit the gem count, so GEM
// stays at 80 while the skill and the stars load. The damaged original is copied before a new save
// replaces it, and the notice carries the path of that copy.
TEST_F(SaveDamage, AnElementThatDoesNotReadKeepsItsDefaultTheRestLoadsAndTheOriginalIsKept) {
  DataWorld w;
  const std::string original =
      Encipher("<ThePlayerData><GEM>99999999999</GEM><iSkillFreeze>7</iSkillFreeze>"
               "<LIST_STAR_NORMAL><int>3</int><int>2</int></LIST_STAR_NORMAL></ThePlayerData>");
  // The file has to be in place before Boot, which is where the save is read.
  ASSERT_TRUE(eng::Files::WriteAllTextAtomic(w.SavePath(), original));
  eng::Log::Clear();
  w.Boot();
  const ThePlayerData& live = TheDataManager::THE_PLAYER_DATA;
  EXPECT_EQ(live.GEM(), 80);
  EXPECT_EQ(live.iSkillFreeze, 7);
  EXPECT_EQ(live.LIST_STAR_NORMAL, std::vector<int>({3, 2}));
  EXPECT_TRUE(eng::Log::Contains("element GEM")) << "the element is named";
  EXPECT_TRUE(eng::Log::Contains("99999999999")) << "with its value";
  auto copies = Beside(w, "PlayerData.damaged-");
  ASSERT_EQ(copies.size(), 1u);
  std::string kept;
  ASSERT_TRUE(eng::Files::ReadAllText(copies[0], kept));
  EXPECT_EQ(kept, original) << "the original bytes are kept aside";
  ASSERT_EQ(PlayerNotices::Waiting().size(), 1u);
  EXPECT_EQ(PlayerNotices::Waiting()[0].key, PlayerNotices::kSavePartlyRead);
  EXPECT_EQ(PlayerNotices::Waiting()[0].detail, copies[0]) << "the player is told where the original is";
  // The save written since reads cleanly, with what was read.
  std::string plain, err;
  ThePlayerData back;
  std::vector<std::string> problems;
  // Deciphers and parses the file now on disk. An empty problem list means the default that stood
  // in for the bad value was written back as a proper number, so the next start has nothing to
  // report.
  ASSERT_TRUE(TheEncryptionManager::DecryptData(w.FileText(), plain, err)) << err;
  ASSERT_TRUE(PlayerDataXml::Read(plain, back, err, &problems)) << err;
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(back.LIST_STAR_NORMAL, std::vector<int>({3, 2}));
}

// The three cases fail at different checks: nesting depth, text after the root, and file size. All
// end alike, with a default player, the file moved to an "unreadable" name and one notice. A file
// that reads in part gets a "damaged" name instead.
TEST_F(SaveDamage, HostileSavesAreMovedAsideWithTheirBytesNotACrash) {
  std::string deep = "<ThePlayerData>";
  // Opening and closing tags balance, so depth is the sole thing wrong with this document.
  for (int i = 0; i < 65000; ++i) deep += "<a>";
  for (int i = 0; i < 65000; ++i) deep += "</a>";
  deep += "</ThePlayerData>";
  struct Case { const char* what; std::string content; const char* logged; };
  for (const Case& c : {Case{"65,000 elements deep", Encipher(deep), "nested more than"},
                        Case{"junk after the root element", Encipher("<ThePlayerData/>trailing"), "outside the root"},
                        Case{"larger than a save can be", std::string(TheDataManager::kMaxSaveBytes + 1, 'A'),
                             "a save holds at most"}}) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole test, not once per case, and each case expects exactly one
    // notice.
    PlayerNotices::Clear();
    // A new world per case starts with its own data folder, so the file set aside by the case
    // before is not counted below.
    DataWorld w;
    ASSERT_TRUE(eng::Files::WriteAllTextAtomic(w.SavePath(), c.content));
    eng::Log::Clear();
    w.Boot();
    EXPECT_EQ(TheDataManager::THE_PLAYER_DATA.GEM(), 80);
    EXPECT_TRUE(eng::Log::Contains(c.logged));
    auto aside = Beside(w, "PlayerData.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    std::uintmax_t size = 0;
    ASSERT_TRUE(eng::Files::Size(aside[0], size));
    // Comparing lengths is enough to show that the file was neither cut short nor rewritten as an
    // empty one.
    EXPECT_EQ(size, c.content.size());
    ASSERT_EQ(PlayerNotices::Waiting().size(), 1u);
    EXPECT_EQ(PlayerNotices::Waiting()[0].key, PlayerNotices::kSaveUnreadable);
    EXPECT_EQ(PlayerNotices::Waiting()[0].detail, aside[0]);
  }
}

TEST_F(SaveDamage, AFailedSaveIsToldOnceUntilASaveSucceedsAgain) {
  DataWorld w;
  w.Boot();
  ASSERT_TRUE(PlayerNotices::Empty());
  // A save goes first to a temporary file named after the save and the process id. A directory
  // already holding that name makes the file impossible to create, and this works even for a user
  // whom file permissions do not stop.
  const std::string blocker = w.SavePath() + ".tmp-" + std::to_string(::getpid());
  fs::create_directory(blocker);  // the temporary file cannot be made: every save fails
  eng::Log::Clear();
  EXPECT_FALSE(w.dm->SerialzerPlayerData());
  // The second failure in a row returns false like the first but adds no notice.
  EXPECT_FALSE(w.dm->SerialzerPlayerData());
  EXPECT_TRUE(w.dm->LastSaveFailed());
  ASSERT_EQ(PlayerNotices::Waiting().size(), 1u) << "once, not on every gem change";
  EXPECT_EQ(PlayerNotices::Waiting()[0].key, PlayerNotices::kSaveNotWritten);
  EXPECT_TRUE(eng::Log::Contains("the previous save is kept"));
  PlayerNotices::Clear();  // the banner took it
  fs::remove(blocker);
  // A successful save clears the failed state and so arms the notice again. The next failure is
  // then reported although an earlier one already was.
  EXPECT_TRUE(w.dm->SerialzerPlayerData());
  EXPECT_FALSE(w.dm->LastSaveFailed());
  fs::create_directory(blocker);
  EXPECT_FALSE(w.dm->SerialzerPlayerData());
  EXPECT_EQ(PlayerNotices::Waiting().size(), 1u) << "failing again after a success is told again";
  // Quitting now says the progress could not be kept.
  eng::Log::Clear();
  // The blocking directory is still there, so the save tried on quitting fails too.
  w.dm->OnApplicationQuit();
  EXPECT_TRUE(eng::Log::Contains("could not be kept"));
  fs::remove(blocker);
}

// The blocker is placed before Boot, so the very first save fails. With nothing on disk yet, the
// log must not comfort the player with a previous save; it uses its other wording.
TEST_F(SaveDamage, AFailedFirstSaveDoesNotClaimAnEarlierOne) {
  DataWorld w;
  fs::create_directory(w.SavePath() + ".tmp-" + std::to_string(::getpid()));
  eng::Log::Clear();
  w.Boot();
  EXPECT_TRUE(eng::Log::Contains("NOT SAVED (there is no earlier save)"));
  EXPECT_FALSE(eng::Log::Contains("the previous save is kept"));
  EXPECT_EQ(PlayerNotices::Waiting().size(), 1u);
  fs::remove(w.SavePath() + ".tmp-" + std::to_string(::getpid()));
}

TEST_F(SaveDamage, TemporaryFilesOfInterruptedSavesAreRemovedAtStart) {
  DataWorld w;
  // A process that has ended: its temporary file is a left-over.
  pid_t child = ::fork();
  // The child leaves through _exit, so it runs none of the exit handlers and flushes none of the
  // buffered output it inherited from the test process.
  if (child == 0) ::_exit(0);
  // A failed fork returns -1, which waitpid would take to mean any child; the test stops here
  // instead. Waiting matters as well: until it is reaped, an ended child still holds its process
  // id and could pass for running.
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = w.SavePath() + ".tmp-" + std::to_string(child);
  // The parent of the test process is a convenient id of a live process other than this one.
  const std::string running = w.SavePath() + ".tmp-" + std::to_string(::getppid());  // still alive
  const std::string other = w.h.dataDir() + "/notes.tmp-1";
  for (auto& f : {dead, running, other}) ASSERT_TRUE(eng::Files::WriteAllTextAtomic(f, "half a save"));
  w.Boot();
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(running)) << "a writer that still runs keeps its file";
  EXPECT_TRUE(fs::exists(other)) << "only this program's temporary save files are touched";
  EXPECT_TRUE(eng::Files::Exists(w.SavePath()));
  // One match remains, the file of the live process. The save made during Boot has left no
  // temporary file of its own.
  EXPECT_TRUE(Beside(w, "PlayerData.xml.tmp-").size() == 1u);
}

TEST_F(SaveDamage, TheCipherKeySurvivesADamagedSettingsFile) {
  const std::string key = "a-custom-key-of-thirty-bytes!!";
  ThePlayerData rich;
  // An amount unlike the default 80, so that a save that failed to load cannot pass for one that
  // did.
  rich.GEM(777);
  std::string cipher, err;
  ASSERT_TRUE(TheEncryptionManager::EncryptData(PlayerDataXml::Write(rich), key, cipher, err));
  {
    DataWorld w;
    // An earlier build kept the key in settings.json.
    ASSERT_TRUE(eng::Files::WriteAllTextAtomic(w.h.dataDir() + "/settings.json",
                                               "{\"KEY_FOR_ENCRYPTION\": \"" + key + "\", \"music\": \"no\"}"));
    // Makes the settings take up the file just written, in place of what was loaded before.
    eng::Settings::Reload();
    ASSERT_TRUE(eng::Files::WriteAllTextAtomic(w.SavePath(), cipher));
    w.Boot();
    // The save was enciphered with the custom key, so 777 also proves that this key was picked up.
    EXPECT_EQ(TheDataManager::THE_PLAYER_DATA.GEM(), 777);
    EXPECT_TRUE(fs::exists(w.h.dataDir() + "/KEY_FOR_ENCRYPTION.json")) << "copied into its own file";
    // Now settings.json is damaged: the key is still there and the save still reads.
    ASSERT_TRUE(eng::Files::WriteAllTextAtomic(w.h.dataDir() + "/settings.json", "{\"music\": \"no\", \"sou"));
    eng::Settings::Reload();
    EXPECT_EQ(TheEncryptionManager::KEY_FOR_ENCRYPTION(), key);
    // Reads the same save again with settings.json cut off in the middle; a value in the result
    // means the load succeeded.
    EXPECT_TRUE(w.dm->DeserialzerPlayerData().has_value());
  }
  // Runs after the world above is gone, so that later tests do not go on with this test's
  // settings.
  eng::Settings::Reload();
}

}  // namespace

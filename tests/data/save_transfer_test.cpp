// Moving the save to another machine: the exported file is the save itself, an import that
// reads whole becomes the progress, and one that does not is refused with its reason, the
// progress and the save file untouched.
#include <gtest/gtest.h>

#include "core/player_data_xml.h"
#include "core/player_notices.h"
#include "core/save_copies.h"
#include "core/the_encryption_manager.h"
#include "data_world.h"
#include "platform/save_transfer.h"
#include "services/setting.h"

namespace {

std::string Encipher(std::string_view xml) {
  std::string out, err;
  EXPECT_TRUE(TheEncryptionManager::EncryptData(xml, TheEncryptionManager::kDefaultKey, out, err)) << err;
  return out;
}

std::string ImportPath() { return eng::FolderSaveTransfer::PathOf(TheDataManager::kExportFileName); }

struct SaveTransferTest : ::testing::Test {
  void SetUp() override { PlayerNotices::Clear(); }
  void TearDown() override { PlayerNotices::Clear(); }
};

TEST_F(SaveTransferTest, TheExportedFileIsTheSaveItselfAndImportsBackOnAnotherMachine) {
  std::string exported;
  {
    DataWorld desktop;
    desktop.Boot();
    TheDataManager::THE_PLAYER_DATA.GEM(1234);
    TheDataManager::THE_PLAYER_DATA.SetStar(0, 3, DIFFICUFT::Normal);
    Setting::ExportSave();
    ASSERT_EQ(PlayerNotices::Waiting().size(), 1u);
    EXPECT_EQ(PlayerNotices::Waiting()[0].key, PlayerNotices::kSaveExported);
    EXPECT_EQ(PlayerNotices::Waiting()[0].detail, ImportPath()) << "the player is told where the file is";
    ASSERT_TRUE(eng::Files::ReadAllText(ImportPath(), exported));
    std::string plain, err;
    ThePlayerData back;
    std::vector<std::string> problems;
    ASSERT_TRUE(TheEncryptionManager::DecryptData(exported, plain, err)) << err;
    ASSERT_TRUE(PlayerDataXml::Read(plain, back, err, &problems)) << err;
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(back.GEM(), 1234);
  }
  PlayerNotices::Clear();
  DataWorld browser;
  browser.Boot();
  ASSERT_EQ(TheDataManager::THE_PLAYER_DATA.GEM(), 80);
  ASSERT_TRUE(eng::Files::WriteAllTextAtomic(ImportPath(), exported));
  Setting::ImportSave();
  ASSERT_EQ(PlayerNotices::Waiting().size(), 1u);
  EXPECT_EQ(PlayerNotices::Waiting()[0].key, PlayerNotices::kSaveImported);
  EXPECT_EQ(TheDataManager::THE_PLAYER_DATA.GEM(), 1234);
  EXPECT_EQ(TheDataManager::THE_PLAYER_DATA.LIST_STAR_NORMAL.at(0), 3);
  std::string plain, err;
  ThePlayerData saved;
  ASSERT_TRUE(TheEncryptionManager::DecryptData(browser.FileText(), plain, err)) << err;
  ASSERT_TRUE(PlayerDataXml::Read(plain, saved, err));
  EXPECT_EQ(saved.GEM(), 1234) << "the import is saved at once";
  SaveCopies::Copy replaced = SaveCopies::Read(SaveCopies::BackupPath(browser.h.dataDir(), 1));
  EXPECT_EQ(replaced.reading, SaveCopies::Reading::Whole);
  EXPECT_EQ(replaced.record.GEM(), 80) << "the progress the import replaced is the newest backup";
}

TEST_F(SaveTransferTest, AnImportThatDoesNotReadIsRefusedWithItsReasonAndTheProgressUntouched) {
  struct Case { const char* what; std::optional<std::string> file; const char* reason; };
  const Case cases[] = {
      {"no file to import", std::nullopt, "there is no file"},
      {"not a save at all", std::string("hello, world"), "Base64"},
      {"plain XML, not enciphered", std::string("<ThePlayerData><GEM>5</GEM></ThePlayerData>"), "Base64"},
      {"another document", Encipher("<Other/>"), "root element"},
      {"a field that does not read", Encipher("<ThePlayerData><GEM>-4</GEM></ThePlayerData>"), "element GEM"},
      {"a star list entry of another kind",
       Encipher("<ThePlayerData><LIST_STAR_NORMAL><int>3</int><string>x</string></LIST_STAR_NORMAL></ThePlayerData>"),
       "LIST_STAR_NORMAL"},
      {"larger than any save", std::string(TheDataManager::kMaxSaveBytes + 1, 'A'), "bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerNotices::Clear();
    DataWorld w;
    w.Boot();
    TheDataManager::THE_PLAYER_DATA.GEM(321);
    const std::string before = w.FileText();
    if (c.file) {
      ASSERT_TRUE(eng::Files::WriteAllTextAtomic(ImportPath(), *c.file));
    }
    Setting::ImportSave();
    EXPECT_EQ(TheDataManager::THE_PLAYER_DATA.GEM(), 321);
    EXPECT_EQ(w.FileText(), before) << "the save file is not touched";
    ASSERT_EQ(PlayerNotices::Waiting().size(), 1u);
    EXPECT_EQ(PlayerNotices::Waiting()[0].key, PlayerNotices::kSaveNotImported);
    EXPECT_NE(PlayerNotices::Waiting()[0].detail.find(c.reason), std::string::npos) << PlayerNotices::Waiting()[0].detail;
  }
}

// A way of moving saves that hands the player a download, as a browser does: it keeps what it
// was given, so the test can read the download.
struct DownloadTransfer : eng::SaveTransfer {
  std::string* kept;
  explicit DownloadTransfer(std::string* k) : kept(k) {}
  bool Export(std::string_view fileName, std::string_view bytes, std::string& where, std::string&) override {
    *kept = std::string(bytes);
    where = std::string(fileName);
    return true;
  }
  void Import(std::string_view, std::size_t, Imported done) override { done(std::nullopt, "no file picked"); }
  bool ExportIsADownload() const override { return true; }
};

TEST_F(SaveTransferTest, ADownloadedSaveIsToldAsADownloadNamingItsFile) {
  std::string downloaded;
  DataWorld w;
  w.Boot();
  eng::SaveTransfer::Use(std::make_unique<DownloadTransfer>(&downloaded));
  Setting::ExportSave();
  eng::SaveTransfer::Use(nullptr);  // back to the data folder's way
  ASSERT_EQ(PlayerNotices::Waiting().size(), 1u);
  EXPECT_EQ(PlayerNotices::Waiting()[0].key, PlayerNotices::kSaveDownloaded) << "not the data folder's wording";
  EXPECT_EQ(PlayerNotices::Waiting()[0].detail, std::string(TheDataManager::kExportFileName));
  EXPECT_EQ(downloaded, w.FileText()) << "the download is the save itself";
}

}  // namespace

// The notice banner of the popup layer: a notice queued before the first screen shows on it in
// the current language with its detail, the close button shows the next, and the text is
// broken into lines that fit the banner.
#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

#include <filesystem>

#include "core/player_notices.h"
#include "core/popup_kind.h"
#include "core/the_data_manager.h"
#include "platform/headless/harness.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "services/notice_banner.h"
#include "services/pop_up.h"
#include "services/the_popup_manager.h"

namespace {

// Plays the banner on a headless harness: a test posts to the PlayerNotices queue or makes a save
// fail, steps frames so the banner can take the notice up, then reads its label and presses Close
// by object path. The queue and the language are static and outlive a harness, so the fixture
// empties the queue around each test and the language test puts English back. The line-breaking
// test needs no scene and calls NoticeBanner::Compose directly.
const std::string kBanner = "ThePopupManager/PopupCanvas/NoticeBanner/";

struct Banner : ::testing::Test {
  std::unique_ptr<eng::Harness> h;
  void SetUp() override {
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Warning);
    PlayerNotices::Clear();
    h = std::make_unique<eng::Harness>(eng::HarnessOptions{.seed = 3, .assetsRoot = KEL_TEST_ASSETS});
  }
  void TearDown() override {
    // The world goes first, so a notice posted while it shuts down is cleared too and can't reach
    // the next test.
    h.reset();
    PlayerNotices::Clear();
    eng::Log::SetMinimumEchoLevel(eng::LogLevel::Message);
  }
  // A missing panel counts as not up, and so does an active panel under a hidden parent.
  bool Up() {
    eng::GameObject* p = h->Find(kBanner + "Panel");
    return p && p->activeInHierarchy();
  }
  std::string Text() {
    eng::GameObject* t = h->Find(kBanner + "Panel/Text");
    return t && t->GetComponent<eng::Text>() ? t->GetComponent<eng::Text>()->text : "<no text>";
  }
};

// Undoes the banner's line breaks so a whole sentence can be compared. This holds only for breaks
// at spaces: a word cut in two would come back with a space inside it.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n') c = ' ';
  return s;
}

TEST_F(Banner, ANoticeQueuedBeforeTheFirstScreenShowsOnItUntilClosed) {
  PlayerNotices::Post(std::string(PlayerNotices::kSaveUnreadable), "/data/PlayerData.unreadable-1.xml");
  PlayerNotices::Post(std::string(PlayerNotices::kSaveNotWritten), "/data");
  ASSERT_TRUE(h->OpenScene("Boot"));
  h->Step(3);
  ASSERT_TRUE(Up());
  EXPECT_EQ(OneLine(Text()),
            "Your saved game could not be read, so a new game has begun; the original file is kept at "
            "/data/PlayerData.unreadable-1.xml");
  ASSERT_TRUE(h->PressButton(kBanner + "Panel/Close"));
  h->Step(2);
  ASSERT_TRUE(Up()) << "the next notice follows";
  // Searched without OneLine, so this phrase has to stand on a single line of the banner.
  EXPECT_NE(Text().find("could not be saved in /data"), std::string::npos) << Text();
  ASSERT_TRUE(h->PressButton(kBanner + "Panel/Close"));
  h->Step(2);
  EXPECT_FALSE(Up());
  EXPECT_TRUE(PlayerNotices::Empty());
}

TEST_F(Banner, TheNoticeSpeaksTheCurrentLanguage) {
  ASSERT_TRUE(h->OpenScene("Boot"));
  h->Step(2);
  EXPECT_FALSE(Up()) << "nothing to tell, nothing shown";
  // Each expected phrase ends in the posted detail, so it checks the translation and the filled-in
  // path together.
  for (auto [lang, words] : {std::pair{eng::Language::Spanish, "el archivo original se guarda en /x"},
                             std::pair{eng::Language::Vietnamese, "tệp gốc được giữ tại /x"}}) {
    eng::Localization::SetCurrentLanguage(lang);
    PlayerNotices::Post(std::string(PlayerNotices::kSavePartlyRead), "/x");
    h->Step(2);
    ASSERT_TRUE(Up());
    EXPECT_NE(OneLine(Text()).find(words), std::string::npos) << Text();
    ASSERT_TRUE(h->PressButton(kBanner + "Panel/Close"));
    h->Step(1);
  }
  eng::Localization::SetCurrentLanguage(eng::Language::English);
}

TEST_F(Banner, AFailedSaveIsToldOnTheScreenAndWhenQuitting) {
  ASSERT_TRUE(h->OpenScene("Boot"));
  h->Step(2);
  TheDataManager* dm = TheDataManager::Instance.get();
  ASSERT_NE(dm, nullptr);
  // A directory holding this name can't be opened as a file for writing, which is how the save is
  // made to fail.
  const std::string blocker = dm->PATH_OF_PLAYER_DATA_XML + ".tmp-" + std::to_string(::getpid());
  std::filesystem::create_directory(blocker);
  TheDataManager::THE_PLAYER_DATA.GEM(500);  // a gem change saves, and the save fails
  TheDataManager::THE_PLAYER_DATA.GEM(501);
  h->Step(2);
  ASSERT_TRUE(Up());
  EXPECT_NE(Text().find("could not be saved"), std::string::npos) << Text();
  ASSERT_TRUE(h->PressButton(kBanner + "Panel/Close"));
  h->Step(2);
  EXPECT_FALSE(Up()) << "told once, not on every gem change";
  auto quitText = [&] {
    eng::GameObject* t = h->Find("ThePopupManager/PopupCanvas/Quit/Panel/Content");
    return t ? t->GetComponent<eng::Text>()->text : std::string("<no text>");
  };
  PopupRequests::Current.get()->Show(POP_UP::Quit);
  h->Step(2);
  EXPECT_EQ(quitText(), "Your progress could not be saved:\nwhat you played this time\nwill be lost if you quit.");
  std::filesystem::remove(blocker);
  // Freeing the name saves nothing by itself; a save has to succeed before the quit popup is
  // opened again.
  ASSERT_TRUE(dm->SerialzerPlayerData());
  ASSERT_TRUE(h->PressButton("ThePopupManager/PopupCanvas/Quit/Panel/Close"));
  h->Step(2);
  PopupRequests::Current.get()->Show(POP_UP::Quit);
  h->Step(2);
  EXPECT_NE(quitText().find("Leaving so soon?"), std::string::npos) << "saving works again: the usual farewell";
}

TEST(NoticeText, IsBrokenIntoLinesThatFit) {
  struct Case { const char* text; const char* detail; int width; const char* want; };
  // Width counts characters, not UTF-8 bytes: "được giữ" is exactly 8 and stays whole. A word
  // longer than the width is cut: the 20-character path gives pieces of 8, 8 and 4, and " now"
  // fills the last line to 8. Without {0} the detail is dropped.
  for (Case c : {Case{"kept at {0}", "/a/b", 40, "kept at /a/b"},
                 Case{"one two three four", "", 9, "one two\nthree\nfour"},
                 Case{"at {0} now", "/very/long/path/name", 8, "at\n/very/lo\nng/path/\nname now"},
                 Case{"tệp gốc được giữ", "", 8, "tệp gốc\nđược giữ"},
                 Case{"no placeholder", "ignored", 40, "no placeholder"}}) {
    EXPECT_EQ(NoticeBanner::Compose(c.text, c.detail, c.width), c.want) << c.text;
  }
}

}  // namespace

// Whatever popup opens after it (the daily gifts open on every new day), the banner is drawn,
// and takes presses, above it until it is closed.
TEST_F(Banner, TheBannerStandsAboveEveryPopupShownAfterIt) {
  PlayerNotices::Post(std::string(PlayerNotices::kSaveUnreadable), "/data/PlayerData.unreadable-1.xml");
  ASSERT_TRUE(h->OpenScene("Boot"));
  h->Step(3);
  ASSERT_TRUE(Up());
  ThePopupManager* pm = ThePopupManager::Instance.get();
  ASSERT_NE(pm, nullptr);
  eng::GameObject* banner = h->Find("ThePopupManager/PopupCanvas/NoticeBanner");
  ASSERT_NE(banner, nullptr);
  for (auto& ref : pm->LIST_POPUP) {
    PopUp* p = ref.get();
    ASSERT_NE(p, nullptr);
    SCOPED_TRACE(std::string(eng::EnumName(p->ePopUp)));
    pm->Show(p->ePopUp);
    h->Step(1);
    ASSERT_TRUE(p->isShowing);
    eng::Transform& t = banner->transform();
    EXPECT_EQ(t.GetSiblingIndex(), t.parent()->childCount() - 1) << "the banner is the last drawn";
    EXPECT_GT(t.GetSiblingIndex(), p->transform().GetSiblingIndex());
    pm->HideAllPopup();
  }
  EXPECT_TRUE(Up());
}

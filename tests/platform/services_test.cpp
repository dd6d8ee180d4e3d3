// Settings, files, random numbers, the calendar and the program's own path.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "platform/application.h"
#include "platform/calendar.h"
#include "platform/executable.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/random.h"
#include "platform/settings.h"

namespace {

TEST(Settings, ValuesSurviveARestartAndDeleteAllClearsThem) {
  // Not used by name again, but it has to live through the test: the settings file lies in the
  // harness's data folder, as the next test shows.
  eng::Harness h;
  eng::Settings::SetString("music", "mute");
  eng::Settings::SetString("like", "done");
  // No explicit save comes before this, so setting a value must be enough for it to survive the
  // reload.
  eng::Settings::Reload();  // as a fresh launch reads the file
  EXPECT_EQ(eng::Settings::GetString("music"), "mute");
  EXPECT_EQ(eng::Settings::GetString("absent", "no"), "no");
  eng::Settings::DeleteAll();
  // Reloading again shows that the deletion holds for the stored file too and not just for the
  // values in memory.
  eng::Settings::Reload();
  EXPECT_FALSE(eng::Settings::HasKey("like"));
}

TEST(Settings, AnUnreadableFileIsKeptAsideAndDefaultsApply) {
  eng::Harness h;
  std::string file = h.dataDir() + "/settings.json";
  // The broken text goes exactly where the settings are read from, so the reload has to deal with
  // it.
  ASSERT_TRUE(eng::Files::WriteAllTextAtomic(file, "{ not json"));
  eng::Settings::Reload();
  EXPECT_EQ(eng::Settings::GetString("music", "no"), "no");
  std::string kept;
  // The old content moves to a name with ".unreadable" added, byte for byte, so that saving new
  // settings later need not cost the user the old file.
  EXPECT_TRUE(eng::Files::ReadAllText(file + ".unreadable", kept));
  EXPECT_EQ(kept, "{ not json");
}

// A value set again unchanged (a choice restored at start) costs no write; but after a save
// that failed, the same value is written, so the file catches up.
TEST(Settings, TheSameValueAgainWritesNothingUnlessTheLastSaveFailed) {
  eng::Harness h;
  const std::string file = h.dataDir() + "/settings.json";
  eng::Settings::SetString("music", "mute");
  const std::string marked = "{\n  \"music\": \"mute\",\n  \"marker\": \"left alone\"\n}\n";
  ASSERT_TRUE(eng::Files::WriteAllTextAtomic(file, marked));
  eng::Settings::SetString("music", "mute");
  std::string text;
  ASSERT_TRUE(eng::Files::ReadAllText(file, text));
  EXPECT_EQ(text, marked);

  std::filesystem::remove(file);
  ASSERT_TRUE(eng::Files::MakeDirectories(file));  // a folder in the file's place: the save fails
  eng::Settings::SetString("music", "no");
  std::filesystem::remove(file);
  eng::Settings::SetString("music", "no");
  eng::Settings::Reload();
  EXPECT_EQ(eng::Settings::GetString("music"), "no");
}

TEST(Files, AFailedWriteLeavesTheOldFileAsItWas) {
  eng::Harness h;
  std::string file = h.dataDir() + "/PlayerData.xml";
  ASSERT_TRUE(eng::Files::WriteAllTextAtomic(file, "old record"));
  // A second write replaces the whole text and does not append to it.
  ASSERT_TRUE(eng::Files::WriteAllTextAtomic(file, "new record"));
  std::string text;
  ASSERT_TRUE(eng::Files::ReadAllText(file, text));
  EXPECT_EQ(text, "new record");
  // A folder where the file should be: the write must fail and say so.
  std::string blocked = h.dataDir() + "/blocked";
  ASSERT_TRUE(eng::Files::MakeDirectories(blocked));
  std::string why;
  // The reason is an optional last argument, left out in the calls above; on failure it must hold
  // some text.
  EXPECT_FALSE(eng::Files::WriteAllTextAtomic(blocked, "x", &why));
  EXPECT_FALSE(why.empty());
  // The failure at the blocked path must not disturb the record stored beside it.
  EXPECT_TRUE(eng::Files::ReadAllText(file, text));
  EXPECT_EQ(text, "new record");
}

TEST(Random, RangesAreHalfOpenForWholeNumbersAndClosedForFloats) {
  eng::Random::InitState(7);
  // Collects the whole numbers drawn. Range(0, 3) can give 0, 1 and 2, so a size of 3 after 2000
  // draws shows that each value comes up. The fixed seed makes the outcome the same on every run.
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = eng::Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen.insert(v);
    float f = eng::Random::Range(-0.5f, 0.5f);
    ASSERT_GE(f, -0.5f);
    ASSERT_LE(f, 0.5f);
  }
  EXPECT_EQ(seen.size(), 3u);
  // Equal bounds leave a half-open range with nothing in it; the lower bound is returned instead
  // of an error.
  EXPECT_EQ(eng::Random::Range(4, 4), 4);
  EXPECT_EQ(eng::Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  auto draw = [](uint64_t seed) {
    // The generator is shared by the program, so each draw seeds it anew. Without this the second
    // call would go on where the first one stopped.
    eng::Random::InitState(seed);
    std::vector<int> v;
    for (int i = 0; i < 20; ++i) v.push_back(eng::Random::Range(0, 1000));
    return v;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
}

TEST(Calendar, TheDateCanBePinned) {
  eng::Calendar::SetOverride({2027, 45});
  EXPECT_EQ(eng::Calendar::Today().year, 2027);
  EXPECT_EQ(eng::Calendar::Today().dayOfYear, 45);
  // The pin is shared too and would carry over into later tests. Once it is gone the real date
  // shows, of which only a lower bound can be expected.
  eng::Calendar::ClearOverride();
  EXPECT_GE(eng::Calendar::Today().year, 2024);
}

TEST(Calendar, APinnedDayAndAPinnedMomentAgree) {
  struct Case { eng::CalendarDate day; eng::LocalTime midnight; };
  // The days are picked around leap years. In 2027 day 45 is 31 + 14, the 14th of February. In
  // 2028 day 60 is 31 + 29, the 29th of February. 2100 is divisible by 100 but not by 400 and has
  // no such day, so its day 60 is already the 1st of March, while 2000 is a leap year with 366
  // days.
  for (const Case& c : {Case{{2027, 1}, {2027, 1, 1}}, Case{{2027, 45}, {2027, 2, 14}}, Case{{2027, 365}, {2027, 12, 31}},
                        Case{{2028, 60}, {2028, 2, 29}}, Case{{2028, 61}, {2028, 3, 1}}, Case{{2100, 60}, {2100, 3, 1}},
                        Case{{2000, 366}, {2000, 12, 31}}}) {
    SCOPED_TRACE(std::to_string(c.day.year) + " day " + std::to_string(c.day.dayOfYear));
    // A pinned day reads as its midnight. From the second case on, this call also has to replace
    // the moment pinned by the case before.
    eng::Calendar::SetOverride(c.day);
    eng::LocalTime t = eng::Calendar::Now();
    EXPECT_EQ(std::make_tuple(t.year, t.month, t.day, t.hour, t.minute, t.second),
              std::make_tuple(c.midnight.year, c.midnight.month, c.midnight.day, 0, 0, 0));
    // The last minute of the day must still count as the same day, so that the time plays no part
    // in the day number.
    eng::LocalTime later = c.midnight;
    later.hour = 23;
    later.minute = 59;
    eng::Calendar::SetNowOverride(later);
    EXPECT_EQ(eng::Calendar::Today().year, c.day.year);
    EXPECT_EQ(eng::Calendar::Today().dayOfYear, c.day.dayOfYear);
    EXPECT_EQ(eng::Calendar::Now().hour, 23);
  }
  eng::Calendar::ClearOverride();
}

TEST(Executable, ThePathIsThisProgramsOwnFile) {
  auto path = eng::ExecutablePath();
  ASSERT_TRUE(path);
  std::filesystem::path p(*path);
  EXPECT_TRUE(p.is_absolute()) << *path;
  // This is the name of the test program itself; if the program is renamed, the expectation has to
  // change with it.
  EXPECT_EQ(p.filename(), "test_platform");
  EXPECT_TRUE(std::filesystem::is_regular_file(p)) << *path;
}

TEST(Application, LinksAreRecordedHeadlessAndQuitEndsTheRun) {
  eng::Harness h;
  eng::Application::OpenURL("mailto:help@example.org?subject=Bug");
  // The headless backend keeps opened links in a list, so the test can read back the exact text,
  // query part included.
  ASSERT_EQ(h.backend().links.size(), 1u);
  EXPECT_EQ(h.backend().links[0], "mailto:help@example.org?subject=Bug");
  // The request is made before the loop starts and must not be lost; the low frame count shows
  // that the loop took notice of it early.
  eng::Application::Quit();
  h.engine().Run(100);
  EXPECT_LT(h.engine().time().frame, 5) << "the run loop stops after the frame that asked to quit";
}

}  // namespace

// The two audio players on the first scene: mute choices kept across restarts, the random
// track and soldier draws, missing clips and a short table.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/files.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/templates.h"
#include "services/the_music.h"
#include "services/the_sound.h"

namespace {
namespace fs = std::filesystem;
using SIG = TheSound::SOUND_IN_GAME;

// A data folder that outlives one harness, as the user's folder outlives one launch.
struct DataDir {
  std::string path;
  DataDir() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string and not a
    // literal.
    std::string tmpl = (fs::temp_directory_path() / "kel-audio-XXXXXX").string();
    path = ::mkdtemp(tmpl.data());
  }
  ~DataDir() {
    // With an error_code, remove_all reports failure without throwing a filesystem error out of
    // the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  void WriteSettings(const std::string& json) const {
    // A failed ASSERT_TRUE returns from this helper only; the calling test goes on.
    ASSERT_TRUE(eng::Files::WriteAllTextAtomic(path + "/settings.json", json));
  }
  std::string ReadSettings() const {
    std::string s;
    eng::Files::ReadAllText(path + "/settings.json", s);
    return s;
  }
};

// Two launches with the same folder act as a restart. The seed is fixed by default, so random
// draws can be repeated.
eng::HarnessOptions Launch(const DataDir& d, uint64_t seed = 1) {
  eng::HarnessOptions o;
  o.assetsRoot = KEL_TEST_ASSETS;
  o.dataDir = d.path;
  o.seed = seed;
  return o;
}

// Checks both instances, so a test can dereference them once ASSERT_TRUE(Boot(h)) has passed.
bool Boot(eng::Harness& h) { return h.OpenScene("Boot") && TheSound::Instance && TheMusic::Instance; }

TEST(TheSoundMute, StoredChoiceHoldsAfterARestart) {
  DataDir dir;
  {
    // The inner scope destroys this harness before the next is made, so the choice has to come
    // back through the data folder.
    eng::Harness h(Launch(dir));
    ASSERT_TRUE(Boot(h));
    EXPECT_FALSE(TheSound::Instance->Mute());
    TheSound::Instance->Mute(true);
    TheMusic::Instance->Mute(true);
  }
  {
    eng::Harness h(Launch(dir));
    ASSERT_TRUE(Boot(h));
    EXPECT_TRUE(TheSound::Instance->Mute());
    EXPECT_TRUE(TheMusic::Instance->Mute());
    h.audio().Clear();
    TheSound::Instance->PlaySoundInGame(SIG::ui_coin);
    EXPECT_TRUE(h.audio().OneShots().empty()) << "a muted effect must not be heard";
    // Passing true also counts muted one-shots: the effect still reached the output and was
    // silenced there, not skipped.
    EXPECT_EQ(h.audio().OneShots(true), std::vector<std::string>{"Audio/ui_coin"});
  }
}

TEST(TheSoundMute, OnlyTheWordMuteMutes) {
  const std::map<std::string, bool> cases = {
      {R"({"sound": "mute", "music": "mute"})", true}, {R"({"sound": "no", "music": "no"})", false},
      {R"({"sound": "Mute", "music": "yes"})", false}, {R"({})", false}};
  // Each case has its own folder and launch, so no setting leaks into the next. The capitalised
  // word and the missing key both have to leave the players unmuted.
  for (auto& [settings, muted] : cases) {
    DataDir dir;
    dir.WriteSettings(settings);
    eng::Harness h(Launch(dir));
    ASSERT_TRUE(Boot(h));
    EXPECT_EQ(TheSound::Instance->Mute(), muted) << settings;
    EXPECT_EQ(TheMusic::Instance->Mute(), muted) << settings;
    h.audio().Clear();
    TheSound::Instance->PlaySoundInGame(SIG::tower_build);
    EXPECT_EQ(h.audio().OneShots().size(), muted ? 0u : 1u) << settings;
    // The value read is stored back in the file's own words.
    eng::Settings::Reload();
    // After the reload this is the stored text, so "Mute", "yes" and a missing key have all been
    // rewritten as "no".
    EXPECT_EQ(eng::Settings::GetString("sound"), muted ? "mute" : "no") << settings;
  }
}

TEST(TheMusicMute, TogglingTwiceLeavesNoStoredAndTheTrackPlaysOn) {
  DataDir dir;
  eng::Harness h(Launch(dir));
  ASSERT_TRUE(Boot(h));
  auto& out = *TheMusic::Instance->m_AudioSource;
  ASSERT_TRUE(out.isPlaying());
  TheMusic::Instance->Mute(!TheMusic::Instance->Mute());
  // Reads the file straight after the toggle, which shows that Mute saves at once and does not
  // wait for shutdown.
  EXPECT_NE(dir.ReadSettings().find(R"("music": "mute")"), std::string::npos);
  float before = out.time();
  h.StepSeconds(2.0);
  EXPECT_TRUE(out.isPlaying()) << "a muted track keeps playing";
  // Two seconds of stepping must move the position by two seconds; a mute that paused the track
  // would leave the difference at 0.
  EXPECT_NEAR(out.time() - before, 2.0f, 0.1f) << "and keeps advancing";
  TheMusic::Instance->Mute(!TheMusic::Instance->Mute());
  EXPECT_NE(dir.ReadSettings().find(R"("music": "no")"), std::string::npos);
  EXPECT_FALSE(TheMusic::Instance->Mute());
}

TEST(TheMusicPlay, TitleAtStartAndNeverTrackZeroAtRandom) {
  DataDir dir;
  eng::Harness h(Launch(dir, 7));
  ASSERT_TRUE(Boot(h));
  ASSERT_EQ(TheMusic::Instance->LIST_SOUNDTRACK.size(), 4u);
  EXPECT_EQ(h.audio().LastTrack(), "Audio/Music/title");
  std::map<std::string, int> drawn;
  // 400 draws over three tracks average about 133 each, so the floor of 80 leaves room for chance
  // while still catching a badly uneven draw.
  for (int i = 0; i < 400; ++i) {
    TheMusic::Instance->Play();
    drawn[h.audio().LastTrack()]++;
  }
  EXPECT_EQ(drawn.count("Audio/Music/title"), 0u);
  EXPECT_EQ(drawn.size(), 3u) << "every battle track comes up";
  for (auto& [track, n] : drawn) EXPECT_GT(n, 80) << track;
}

TEST(TheMusicPlay, TooFewTracksDrawsNothing) {
  DataDir dir;
  eng::Harness h(Launch(dir));
  ASSERT_TRUE(Boot(h));
  // Leaves only the title, so n is 1 and Play returns before it touches the output.
  TheMusic::Instance->LIST_SOUNDTRACK.resize(1);
  h.audio().Clear();
  eng::Log::Clear();
  TheMusic::Instance->Play();
  EXPECT_TRUE(h.audio().LastTrack().empty());
  EXPECT_TRUE(eng::Log::Contains("at least two tracks"));
}

TEST(TheSoundPlay, SoldierAttackDrawsAllThreeAndNothingElse) {
  DataDir dir;
  eng::Harness h(Launch(dir, 3));
  ASSERT_TRUE(Boot(h));
  h.audio().Clear();
  // 300 draws average 100 per sound, well above the floor of 60 checked below.
  for (int i = 0; i < 300; ++i) TheSound::Instance->PlayerSoundSoldierAttack();
  std::map<std::string, int> heard;
  for (auto& c : h.audio().OneShots()) heard[c]++;
  // Exactly three names here, and each expected name above 60 below, together exclude any other
  // clip. A missing name would read as 0 and fail.
  ASSERT_EQ(heard.size(), 3u);
  for (const char* c : {"Audio/attack_soldier", "Audio/attack_soldier1", "Audio/attack_soldier2"})
    EXPECT_GT(heard[c], 60) << c;
}

TEST(TheSoundPlay, EveryMemberPlaysItsOwnClipOnce) {
  DataDir dir;
  eng::Harness h(Launch(dir));
  ASSERT_TRUE(Boot(h));
  h.audio().Clear();
  for (int v = 0; v < eng::EnumCount<SIG>(); ++v) TheSound::Instance->PlaySoundInGame(static_cast<SIG>(v));
  auto shots = h.audio().OneShots();
  ASSERT_EQ(shots.size(), 39u);
  // Shots are recorded in call order and the expected path is built from the member's name, so two
  // swapped clips would fail here.
  for (int v = 0; v < 39; ++v) EXPECT_EQ(shots[v], "Audio/" + eng::EnumName(static_cast<SIG>(v)));
  // Runs before Stop adds its own event, so only the one-shots are checked for volume.
  for (auto& e : h.audio().events) EXPECT_FLOAT_EQ(e.volume, 1.0f);
  // Stop silences the effect output.
  TheSound::Instance->Stop();
  EXPECT_EQ(h.audio().events.back().kind, eng::AudioEvent::Kind::Stop);
}

TEST(TheSoundPlay, MissingClipPlaysNothingAndLogsOnce) {
  DataDir dir;
  eng::Harness h(Launch(dir));
  ASSERT_TRUE(Boot(h));
  // Clearing the clip but keeping the entry leaves the index valid, so the call reaches the
  // missing-clip branch and not the table error.
  TheSound::Instance->LIST_SOUND_IN_GAME[eng::Value(SIG::heart)].auSound = nullptr;
  h.audio().Clear();
  eng::Log::Clear();
  for (int i = 0; i < 3; ++i) TheSound::Instance->PlaySoundInGame(SIG::heart);
  // Muted shots are counted too, so an empty list means nothing was sent to the output at all.
  EXPECT_TRUE(h.audio().OneShots(true).empty());
  EXPECT_EQ(eng::Log::Count("no clip for heart"), 1);
}

TEST(TheSoundTable, AutoUpdateBuildsAllMembersInOrder) {
  DataDir dir;
  eng::Harness h(Launch(dir));
  ASSERT_TRUE(Boot(h));
  eng::Log::Clear();
  TheSound::Instance->AutoUpdateSound();
  EXPECT_TRUE(TheSound::TableIsComplete(TheSound::Instance->LIST_SOUND_IN_GAME));
  for (auto& e : TheSound::Instance->LIST_SOUND_IN_GAME)
    EXPECT_TRUE(e.auSound) << eng::EnumName(e.eSound);
  EXPECT_TRUE(eng::Log::Contains("SOUND UPDATE: DONE"));
}

TEST(TheSoundTable, AShortTableIsAConfigurationErrorAtLoad) {
  std::string text;
  ASSERT_TRUE(eng::Files::ReadAllText(std::string(KEL_TEST_ASSETS) + "/Managers/TheSound.json", text));
  // The match starts at the comma before the last entry, so cutting it leaves valid JSON. The raw
  // string spans a line break and must match the asset's indentation exactly.
  auto at = text.find(R"(,
            { "eSound": "soldier_no_fair")");
  ASSERT_NE(at, std::string::npos);
  // The length runs through the entry's closing brace: with the comma at 100 and the brace at 160,
  // 61 characters go.
  text.erase(at, text.find('}', at) + 1 - at);
  eng::LoadError err;
  auto t = eng::Template::Parse(text, "TheSound.json", "Managers/TheSound", err);
  // The check in TheSound::Reflect makes the parse fail: 39 members less the one removed gives the
  // 38 in the message.
  EXPECT_FALSE(t);
  EXPECT_EQ(err.file, "TheSound.json");
  EXPECT_NE(err.path.find("LIST_SOUND_IN_GAME"), std::string::npos) << err.ToString();
  EXPECT_NE(err.what.find("got 38 entries"), std::string::npos) << err.ToString();
}

TEST(TheSoundTable, AShortTableBuiltInCodeReportsAndSkips) {
  DataDir dir;
  eng::Harness h(Launch(dir));
  eng::Log::Clear();
  auto* go = h.engine().CreateObject("Sound");
  // The output is added first because TheSound looks for it on waking, and PlaySoundInGame would
  // return early without one.
  go->AddComponent<eng::AudioSource>();
  auto* s = go->AddComponent<TheSound>();
  // No scene was opened, so this player claims the free instance and goes on to check its empty
  // table.
  EXPECT_TRUE(eng::Log::Contains("configuration error"));
  s->PlaySoundInGame(SIG::soldier_no_fair);
  EXPECT_TRUE(h.audio().OneShots(true).empty());
}

TEST(Players, ALaterCopyRemovesItselfAndTheMusicGoesOn) {
  DataDir dir;
  eng::Harness h(Launch(dir));
  ASSERT_TRUE(Boot(h));
  TheSound* firstSound = TheSound::Instance.get();
  TheMusic* firstMusic = TheMusic::Instance.get();
  // Taken before the scene is reopened, as the baseline for the check that no second title start
  // was recorded.
  int titles = h.audio().Count("Audio/Music/title");
  ASSERT_TRUE(h.OpenScene("Boot"));  // the first scene again brings copies of both players
  // Gives the rejected copies time to be removed before the objects are counted.
  h.Step(2);
  EXPECT_EQ(TheSound::Instance.get(), firstSound);
  EXPECT_EQ(TheMusic::Instance.get(), firstMusic);
  int sounds = 0, musics = 0;
  for (auto& r : h.engine().roots()) {
    // Each comparison adds 1 for a root object that carries the player, so a surviving copy would
    // make the total 2.
    sounds += r->GetComponent<TheSound>() != nullptr;
    musics += r->GetComponent<TheMusic>() != nullptr;
  }
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(musics, 1);
  EXPECT_EQ(h.audio().Count("Audio/Music/title"), titles) << "the copy must not restart the title track";
  EXPECT_TRUE(firstMusic->m_AudioSource->isPlaying());
}

}  // namespace

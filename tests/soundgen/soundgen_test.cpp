// soundgen on small recipes: a broken recipe stops with the file and the key at fault; an
// effect is trimmed and faded; a music loop is exactly its bars long and its tails wrap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/wav.h"

namespace {
namespace fs = std::filesystem;

// Runs the soundgen program as a separate process and judges it by its exit status, its printed
// text and the WAV it writes. Render puts a recipe into the test's own temporary directory and
// returns once the program has ended, so the output can be read straight away. The tests of good
// recipes then load the WAV as 16-bit samples and measure them. TearDown removes the directory
// with everything in it.
struct Result {
  int status;
  std::string output;
};

class Soundgen : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's in the buffer it is given, so the template must be a writable string
  // and not a literal.
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "kel-soundgen-XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The output holds both streams: popen reads standard output alone, and 2>&1 joins the error
  // messages to it. The status is the raw value from pclose, good for comparing with zero but not
  // an exit code; -1 also stands for a pipe that did not open.
  Result Render(const std::string& name, const std::string& recipe) {
    std::string in = dir_ + "/" + name + ".json";
    EXPECT_TRUE(eng::Files::WriteAllTextAtomic(in, recipe));
    std::string cmd = std::string(KEL_SOUNDGEN) + " " + in + " -o " + dir_ + "/" + name + ".wav 2>&1";
    Result r{0, {}};
    FILE* p = ::popen(cmd.c_str(), "r");
    std::array<char, 512> buf{};
    while (p && std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    r.status = p ? ::pclose(p) : -1;
    return r;
  }
  std::string Out(const std::string& name) const { return dir_ + "/" + name + ".wav"; }
  std::string dir_;
};

TEST_F(Soundgen, BrokenRecipesNameTheFileAndTheKey) {
  struct Case {
    const char* recipe;
    const char* says;
  };
  // Each text is a fragment looked for anywhere in the output. In the case with a step count, a
  // bar at grid 1 holds 4 steps and "A4 . ." gives 3.
  const Case cases[] = {
      {R"({"voices": [{"wave": "sine", "freqq": 440}]})", "/voices/0/freqq: unknown key"},
      {R"({"voices": [{"wave": "kazoo"}]})", "/voices/0/wave: expected a wave"},
      {R"({"voices": [{"note": "H4"}]})", "/voices/0/note: expected a note name"},
      {R"({"voices": [{"gain": 9}]})", "/voices/0/gain: expected a number from 0 to 4"},
      {R"({"voices": []})", "/voices: expected a list of voices"},
      {R"({"kind": "music", "bars": 2, "instruments": {"a": {"wave": "sine"}},
           "parts": [{"instrument": "a", "grid": 1, "pattern": ["A4 . ."]}]})",
       "/parts/0/pattern/0: a bar holds 4 steps"},
      {R"({"kind": "music", "bars": 2, "instruments": {},
           "parts": [{"instrument": "lute", "pattern": ["A4 . . . . . . ."]}]})",
       "/parts/0/instrument: no instrument named 'lute'"},
      {R"({"kind": "music", "bars": 2, "instruments": {"a": {"wave": "sine"}},
           "parts": [{"instrument": "a", "type": "chord", "pattern": ["0 . . . . . . ."]}]})",
       "a chord part needs the recipe's \"chords\""},
      {"{ not json", "not valid JSON"},
  };
  int i = 0;
  for (auto& c : cases) {
    std::string name = "bad" + std::to_string(i++);
    Result r = Render(name, c.recipe);
    EXPECT_NE(r.status, 0) << c.recipe;
    EXPECT_NE(r.output.find(name + ".json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(Out(name))) << "no file is left behind";
  }
}

TEST_F(Soundgen, AnEffectIsNormalisedTrimmedAndFaded) {
  Result r = Render("blip", R"({"voices": [{"wave": "square", "note": "A4", "len": 0.1, "env": [0.001, 0.05, 0.5, 0.05]}],
                             "level": -14})");
  ASSERT_EQ(r.status, 0) << r.output;
  eng::WavInfo info;
  std::vector<int16_t> s;
  std::string err;
  ASSERT_TRUE(eng::ReadWav(Out("blip"), info, &s, err)) << err;
  EXPECT_EQ(info.channels, 1);
  EXPECT_GT(info.seconds(), 0.1);
  EXPECT_LT(info.seconds(), 0.2) << "silence after the release is trimmed";
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  // -1 dB is a factor of 10^(-1/20), about 0.891, so the ceiling is 29203 plus 2 for rounding. The
  // lower bound of 8191 keeps a nearly silent file from passing.
  EXPECT_LE(peak, static_cast<int>(32767 * std::pow(10.0, -1.0 / 20)) + 2) << "peaks stay under -1 dBFS";
  EXPECT_GT(peak, 32767 / 4);
  EXPECT_LE(std::abs(s.back()), 2) << "faded to silence";
}

TEST_F(Soundgen, AMusicLoopIsExactlyItsBarsAndItsTailsWrap) {
  // Two bars at 120 bpm: 4 s. A long note in the last step rings past the end: its tail must
  // sound at the start of the file, where nothing else plays.
  Result r = Render("loop", R"({"kind": "music", "bpm": 120, "bars": 2,
      "instruments": {"tone": {"wave": "sine", "env": [0.005, 1.0, 0.8, 0.8]}},
      "parts": [{"instrument": "tone", "grid": 1, "humanize": 0, "velocity": 0,
                 "pattern": [". . . .", ". . . A4"]}]})");
  ASSERT_EQ(r.status, 0) << r.output;
  eng::WavInfo info;
  std::vector<int16_t> s;
  std::string err;
  ASSERT_TRUE(eng::ReadWav(Out("loop"), info, &s, err)) << err;
  EXPECT_EQ(info.channels, 2);
  // Eight beats of 0.5 s give 176400 frames. The A4 starts on the last beat, at 3.5 s, and its
  // release must not lengthen the file.
  EXPECT_EQ(info.frames, 4 * 44100);
  // Takes frame numbers, not sample numbers: the channels are interleaved, so 2 * i is the left
  // sample of frame i and the right one is not measured. An empty range would divide by zero.
  auto rms = [&](size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[2 * i]) * s[2 * i];
    return std::sqrt(sum / double(to - from));
  };
  EXPECT_GT(rms(0, 4410), 200.0) << "the release wraps onto the first 0.1 s";
  EXPECT_LT(rms(44100, 2 * 44100), 50.0) << "and has died away a second later";
  // When the loop repeats, the first frame follows the last, so a big jump between these two left
  // samples would be heard as a click.
  const int seam = std::abs(s[0] - s[2 * (info.frames - 1)]);
  EXPECT_LT(seam, 1200) << "the end runs on into the start";
}

}  // namespace

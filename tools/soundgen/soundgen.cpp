// soundgen: synthesises the game's sound effects and music from recipes (JSON under
// assets/Audio/) into 16-bit WAV files. Run at build time by cmake/content/sound.cmake.
//
//   soundgen RECIPE.json -o OUT.wav [--report]
//
// An effect recipe lists voices; a music recipe ("kind": "music") lists instruments, a chord
// progression and parts whose bar patterns play those instruments. The format is described in
// assets/Audio/README.md. Every key is checked: a typo is an error naming the file and the key.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "synth.h"

using nlohmann::json;
using namespace soundgen;

namespace {

// Turns one JSON recipe into one WAV file. main sets g_file, reads the recipe and hands it to
// RenderEffect or RenderMusic; both turn JSON into Voice values, mix them into one Stereo buffer,
// then run echo, reverb, master filter, DC removal and normalising in that order. The parsing
// helpers report bad input through Fail, whose exception travels up to main, so no WAV is written
// for a recipe that fails. Timing and level variations come from seeds held in or derived from the
// recipe, so they repeat from run to run.
struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Has to be set before the first call of Fail, which puts it in front of its message; main does so
// before reading the recipe.
std::string g_file;  // the recipe being read, for error messages

// where is a slash-separated path into the recipe, such as "/voices/0/env"; an empty one stands
// for the root and prints as "/". Being noreturn lets callers such as ParseSweep end on it without
// a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw RecipeError(g_file + ": " + (where.empty() ? "/" : where) + ": " + what);
}

// Checks an object's keys against those a reader takes.
void OnlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> keys) {
  // This test also protects the readers that follow, which look up keys and would otherwise take a
  // non-object for an object with every key absent.
  if (!j.is_object()) Fail(where, "expected an object");
  for (auto& [k, v] : j.items()) {
    bool known = false;
    for (const char* a : keys) known = known || k == a;
    if (!known) Fail(where + "/" + k, "unknown key");
  }
}

// Reads an optional number. A missing key gives def as it is, without the range test, so a default
// may lie outside lo to hi: "to" in ParseVoice or a computed seed are passed that way. Both limits
// are themselves allowed.
double Num(const json& j, const char* key, double def, const std::string& where, double lo = -1e9, double hi = 1e9) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_number()) Fail(where + "/" + key, "expected a number");
  double v = it->get<double>();
  if (v < lo || v > hi) {
    std::ostringstream s;
    s << "expected a number from " << lo << " to " << hi << ", got " << v;
    Fail(where + "/" + key, s.str());
  }
  return v;
}

// A missing key gives def, but a key with a value of another type is an error and not a silent
// default.
std::string Str(const json& j, const char* key, const std::string& def, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_string()) Fail(where + "/" + key, "expected a text");
  return it->get<std::string>();
}

double Hz(const std::string& note, const std::string& where) {
  bool ok = false;
  double f = NoteToHz(note, ok);
  if (!ok) Fail(where, "expected a note name such as A4, C#5 or Bb3, got '" + note + "'");
  return f;
}

// The map is the list of accepted names; a new wave needs an entry here and a mention in the
// message below.
Wave ParseWave(const std::string& s, const std::string& where) {
  static const std::map<std::string, Wave> m = {
      {"sine", Wave::Sine},   {"triangle", Wave::Triangle}, {"square", Wave::Square},  {"saw", Wave::Saw},
      {"pulse", Wave::Pulse}, {"noise", Wave::Noise},       {"pink", Wave::Pink},      {"brown", Wave::Brown},
      {"crackle", Wave::Crackle}, {"pluck", Wave::Pluck}};
  auto it = m.find(s);
  if (it == m.end()) Fail(where, "expected a wave (sine, triangle, square, saw, pulse, noise, pink, brown, crackle, pluck)");
  return it->second;
}

Sweep ParseSweep(const std::string& s, const std::string& where) {
  if (s == "exp") return Sweep::Exp;
  if (s == "lin") return Sweep::Lin;
  Fail(where, "expected exp or lin");
}

Filter ParseFilter(const json& j, const std::string& where) {
  OnlyKeys(j, where, {"type", "cutoff", "to", "q", "sweep"});
  Filter f;
  std::string t = Str(j, "type", "lp", where);
  if (t == "lp") f.type = FilterType::LowPass;
  else if (t == "hp") f.type = FilterType::HighPass;
  else if (t == "bp") f.type = FilterType::BandPass;
  else Fail(where + "/type", "expected lp, hp or bp");
  // Frequencies are in Hz. "to" may go down to 0, below the lowest cutoff, because 0 is also its
  // value when the key is absent.
  f.cutoff = Num(j, "cutoff", 1000, where, 10, 22000);
  f.to = Num(j, "to", 0, where, 0, 22000);
  f.q = Num(j, "q", 0.707, where, 0.1, 30);
  f.sweep = ParseSweep(Str(j, "sweep", "exp", where), where + "/sweep");
  return f;
}

// Takes four numbers in a fixed order: [0.01, 0.1, 0.5, 0.2] is attack 0.01, decay 0.1, sustain
// level 0.5 and release 0.2. Types are tested before any get, so a wrong element is reported with
// its index.
Envelope ParseEnv(const json& j, const std::string& where) {
  Envelope e;
  if (!j.is_array() || j.size() != 4) Fail(where, "expected [attack, decay, sustain, release]");
  for (size_t i = 0; i < 4; ++i)
    if (!j[i].is_number()) Fail(where + "/" + std::to_string(i), "expected a number");
  e.attack = j[0].get<double>();
  e.decay = j[1].get<double>();
  e.sustain = j[2].get<double>();
  e.release = j[3].get<double>();
  // Zero passes for each of the four, and the sustain level may be exactly 1.
  if (e.attack < 0 || e.decay < 0 || e.release < 0 || e.sustain < 0 || e.sustain > 1)
    Fail(where, "times must be positive and the sustain level from 0 to 1");
  return e;
}

// A voice, relative to a base (an instrument layer over which a note sets pitch and length).
// `pitched` voices take their pitch from the note; their "bend" is in semitones from it.
Voice ParseVoice(const json& j, const std::string& where, uint32_t seed) {
  // The list also holds keys this function doesn't read: "notes", "step" and "repeat" belong to
  // ExpandVoice and "ratio" to RenderMusic. A new voice key must be added here or it is refused.
  OnlyKeys(j, where, {"wave", "at", "len", "freq", "note", "to", "toNote", "bend", "sweepTime", "sweep",
                      "vibrato", "duty", "fm", "unison", "detune", "density", "damping", "gain", "db", "pan",
                      "drive", "env", "filter", "filter2", "seed", "ratio", "repeat", "notes", "step", "comment"});
  Voice v;
  // Without a "seed" the caller's value is used, which differs with the voice's or layer's
  // position, so noise voices side by side don't start from the same number.
  v.seed = static_cast<uint32_t>(Num(j, "seed", seed, where, 0, 4e9));
  v.wave = ParseWave(Str(j, "wave", "sine", where), where + "/wave");
  v.at = Num(j, "at", 0, where, 0, 600);
  v.len = Num(j, "len", 0.2, where, 0.0005, 600);
  if (j.contains("note")) v.freq = Hz(Str(j, "note", "", where), where + "/note");
  // "freq" is read after "note" with the note's pitch as its default, so an explicit frequency
  // wins over a note name. "to" and "toNote" work the same way.
  v.freq = Num(j, "freq", v.freq, where, 1, 20000);
  if (j.contains("toNote")) v.to = Hz(Str(j, "toNote", "", where), where + "/toNote");
  v.to = Num(j, "to", v.to, where, 0, 20000);
  // Must come after freq is final, since the target is worked out from it, and it replaces any
  // "to" or "toNote". A bend of 12 from 440 Hz gives 440 * 2^(12/12) = 880 Hz; -12 gives 220 Hz.
  if (j.contains("bend")) v.to = v.freq * std::pow(2.0, Num(j, "bend", 0, where, -96, 96) / 12.0);
  v.sweepTime = Num(j, "sweepTime", 0, where, 0, 600);
  v.sweep = ParseSweep(Str(j, "sweep", "exp", where), where + "/sweep");
  if (auto it = j.find("vibrato"); it != j.end()) {
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
      Fail(where + "/vibrato", "expected [rate Hz, depth semitones]");
    v.vibRate = (*it)[0].get<double>();
    v.vibDepth = (*it)[1].get<double>();
  }
  v.duty = Num(j, "duty", 0.5, where, 0.05, 0.95);
  if (auto it = j.find("fm"); it != j.end()) {
    OnlyKeys(*it, where + "/fm", {"ratio", "index", "decay"});
    v.fmRatio = Num(*it, "ratio", 1, where + "/fm", 0.01, 32);
    v.fmIndex = Num(*it, "index", 1, where + "/fm", 0, 50);
    v.fmDecay = Num(*it, "decay", 0, where + "/fm", 0, 60);
    // Tested against the wave parsed above, so an "fm" block on a voice without a "wave" key
    // passes, sine being the default.
    if (v.wave != Wave::Sine) Fail(where + "/fm", "frequency modulation needs the sine wave");
  }
  v.unison = static_cast<int>(Num(j, "unison", 1, where, 1, 9));
  v.detune = Num(j, "detune", 0, where, 0, 2);
  v.density = Num(j, "density", 200, where, 1, 20000);
  v.damping = Num(j, "damping", 0.5, where, 0, 1);
  v.gain = Num(j, "gain", 1, where, 0, 4);
  // "db" replaces "gain" when both are given: -20 dB becomes 10^(-20/20) = 0.1, and 0 dB becomes
  // 1.
  if (j.contains("db")) v.gain = std::pow(10.0, Num(j, "db", 0, where, -60, 12) / 20);
  v.pan = Num(j, "pan", 0, where, -1, 1);
  v.drive = Num(j, "drive", 0, where, 0, 20);
  if (auto it = j.find("env"); it != j.end()) v.env = ParseEnv(*it, where + "/env");
  if (auto it = j.find("filter"); it != j.end()) v.filter = ParseFilter(*it, where + "/filter");
  if (auto it = j.find("filter2"); it != j.end()) v.filter2 = ParseFilter(*it, where + "/filter2");
  return v;
}

// A voice entry of an effect may expand into several: "notes" plays the voice once per note,
// "step" seconds apart; "repeat" plays it again and again, each time shifted in pitch and gain.
void ExpandVoice(const json& j, const std::string& where, uint32_t seed, std::vector<Voice>& out) {
  Voice v = ParseVoice(j, where, seed);
  if (auto it = j.find("notes"); it != j.end()) {
    if (!it->is_array() || it->empty()) Fail(where + "/notes", "expected a list of note names");
    double step = Num(j, "step", 0.1, where, 0, 60);
    // Keeps the sweep as a ratio so that each note bends by the same interval. With freq 400 and
    // to 800 the ratio is 2, so a note at 300 Hz sweeps to 600 Hz. A target of 0 stays 0.
    double ratio = v.to > 0 ? v.to / v.freq : 0;
    for (size_t i = 0; i < it->size(); ++i) {
      if (!(*it)[i].is_string()) Fail(where + "/notes/" + std::to_string(i), "expected a note name");
      Voice c = v;
      c.freq = Hz((*it)[i].get<std::string>(), where + "/notes/" + std::to_string(i));
      c.to = ratio > 0 ? c.freq * ratio : 0;
      c.at = v.at + step * static_cast<double>(i);
      // Each copy gets its own seed, so noisy waves don't repeat the same sample pattern on each
      // note. The arithmetic is unsigned and simply wraps.
      c.seed = v.seed + static_cast<uint32_t>(i) * 7919u;
      out.push_back(c);
    }
    return;
  }
  // Reached only without "notes", where a step would have nothing to space out.
  if (j.contains("step")) Fail(where + "/step", "\"step\" goes with \"notes\"");
  if (auto it = j.find("repeat"); it != j.end()) {
    OnlyKeys(*it, where + "/repeat", {"count", "every", "semitones", "gain", "jitter"});
    int count = static_cast<int>(Num(*it, "count", 2, where + "/repeat", 1, 200));
    double every = Num(*it, "every", 0.1, where + "/repeat", 0, 60);
    double semis = Num(*it, "semitones", 0, where + "/repeat", -48, 48);
    double g = Num(*it, "gain", 1, where + "/repeat", 0, 2);
    double jitter = Num(*it, "jitter", 0, where + "/repeat", 0, 1);
    // Jitter has a number sequence of its own, started from the voice's seed, so changing one
    // voice's repeats leaves the others' timing alone.
    uint32_t s = v.seed * 31u + 7u;
    for (int i = 0; i < count; ++i) {
      Voice c = v;
      // Pitch moves by the same interval on each repeat: with 2 semitones, copy 3 is 6 semitones
      // up, a factor of 2^(6/12), about 1.41. Start and target take the same factor, which keeps
      // the sweep's interval.
      double k = std::pow(2.0, semis * i / 12.0);
      c.freq = v.freq * k;
      c.to = v.to > 0 ? v.to * k : 0;
      s = s * 1664525u + 1013904223u;
      // The top 24 bits of s become a fraction from 0 up to 1, shifted to lie around 0. With
      // jitter 1 and every 0.1 a copy moves by at most 0.05 s either way.
      double jt = jitter * ((s >> 8) * (1.0 / 16777216.0) - 0.5) * every;
      // Jitter could push an early copy before the start of the sound, so the time is held at 0 or
      // later.
      c.at = std::max(0.0, v.at + every * i + jt);
      // The gain builds up by powers: 0.5 gives 1, 0.5, 0.25 of the voice's gain. The first copy
      // keeps the full gain, even with a factor of 0.
      c.gain = v.gain * std::pow(g, i);
      c.seed = v.seed + static_cast<uint32_t>(i) * 104729u;
      out.push_back(c);
    }
    return;
  }
  out.push_back(v);
}

Echo ParseEcho(const json& j, const std::string& where) {
  OnlyKeys(j, where, {"delay", "feedback", "mix"});
  // The feedback limit of 0.95 matters to RenderEffect too: it divides by the logarithm of the
  // feedback, which would be 0 at 1.
  return {Num(j, "delay", 0.2, where, 0.001, 4), Num(j, "feedback", 0.3, where, 0, 0.95), Num(j, "mix", 0.3, where, 0, 1)};
}
Reverb ParseReverb(const json& j, const std::string& where) {
  OnlyKeys(j, where, {"size", "mix", "damp"});
  return {Num(j, "size", 0.5, where, 0, 1), Num(j, "mix", 0.2, where, 0, 1), Num(j, "damp", 0.4, where, 0, 0.95)};
}

// Its errors name path and not g_file, because it also reads the library files a music recipe
// includes, while g_file stays the recipe.
json ReadJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw RecipeError(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  // The false turns off the parser's exceptions; bad input gives a discarded value instead, which
  // the next line turns into a RecipeError.
  json j = json::parse(ss.str(), nullptr, false);
  if (j.is_discarded()) throw RecipeError(path + ": not valid JSON");
  return j;
}

// ---- effects ----------------------------------------------------------------------------------

Stereo RenderEffect(const json& r) {
  OnlyKeys(r, "", {"kind", "comment", "voices", "echo", "reverb", "level", "ceiling", "min", "master"});
  auto vs = r.find("voices");
  if (vs == r.end() || !vs->is_array() || vs->empty()) Fail("/voices", "expected a list of voices");
  std::vector<Voice> voices;
  for (size_t i = 0; i < vs->size(); ++i)
    ExpandVoice((*vs)[i], "/voices/" + std::to_string(i), static_cast<uint32_t>(i + 1) * 977u, voices);
  Echo echo;
  Reverb rev;
  // The test comes first because r is const, and [] on a const json object needs the key to exist.
  if (r.contains("echo")) echo = ParseEcho(r["echo"], "/echo");
  if (r.contains("reverb")) rev = ParseReverb(r["reverb"], "/reverb");
  // The buffer has a fixed size once rendering starts, so the end of the last voice and the room
  // for the effects are worked out beforehand.
  double end = 0;
  for (auto& v : voices) end = std::max(end, VoiceEnd(v));
  double tail = 0;
  // Counts the echoes until they fall to 0.001 of the start (-60 dB), plus one delay. Delay 0.2
  // and feedback 0.3 give 0.2 * 5.74 + 0.2, about 1.35 s. The floor of 0.05 avoids the logarithm
  // of 0.
  if (echo.delay > 0) tail += echo.delay * std::log(0.001) / std::log(std::max(echo.feedback, 0.05)) + echo.delay;
  // Room for the reverb grows with its size: 0.5 gives 0.5 + 1.25 = 1.75 s. It is added to the
  // echo's time because the reverb runs on the echoed sound.
  if (rev.size > 0) tail += 0.5 + 2.5 * rev.size;
  Stereo s;
  s.Resize(static_cast<size_t>((end + tail + 0.05) * kRate));
  for (auto& v : voices) RenderVoice(v, s, false);
  ApplyEcho(echo, s, false);
  ApplyReverb(rev, s, false);
  if (r.contains("master")) ApplyFilter(ParseFilter(r["master"], "/master"), s);
  RemoveDc(s);
  // Comes after the steps that change the signal, so the level is set on the finished sound;
  // trimming follows, working on the final loudness.
  Normalise(s, Num(r, "level", -14, "", -40, -3), Num(r, "ceiling", -1, "", -20, -0.1), false);
  TrimTail(s, Num(r, "min", 0.05, "", 0, 60));
  return s;
}

// ---- music ------------------------------------------------------------------------------------

struct Instrument {
  // In these stored voices "to" is not in Hz but a multiple of freq, or 0 without a sweep; play
  // turns it back into Hz.
  std::vector<Voice> layers;
  std::vector<double> ratio;  // a layer's pitch as a multiple of the note's
  bool pitched = true;
};

// Chord tones in semitones above the root: "Am", "F", "G7", "Dm7", "Cmaj7", "Esus4", "Bdim", "A5".
std::vector<int> ChordTones(const std::string& name, int& root, const std::string& where) {
  bool ok = false;
  // Takes the root letter and an accidental if there is one: "Bbm7" splits into "Bb" and "m7",
  // "Am" into "A" and "m".
  std::string r = name.substr(0, name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1);
  // The octave is added just to make a full note name for the check; the frequency is not used.
  NoteToHz(r + "4", ok);
  if (!ok) Fail(where, "expected a chord name such as Am, F, G7, got '" + name + "'");
  // Semitones above C for the letters A to G in that order, so A is 9 and C is 0. An accidental
  // moves it by one: "Bb" is 11 - 1 = 10, and "Cb" is -1, which the later sums take as the note
  // below C.
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};
  root = base[r[0] - 'A'] + (r.size() > 1 ? (r[1] == '#' ? 1 : -1) : 0);
  std::string q = name.substr(r.size());
  static const std::map<std::string, std::vector<int>> kinds = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},  {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"sus2", {0, 2, 7}},     {"sus4", {0, 5, 7}},   {"dim", {0, 3, 6}},
      {"5", {0, 7}},            {"add9", {0, 4, 7, 14}}, {"m9", {0, 3, 7, 10, 14}}};
  auto it = kinds.find(q);
  if (it == kinds.end()) Fail(where, "unknown chord kind '" + q + "' in '" + name + "'");
  return it->second;
}

// Splits on white space. "|" is dropped, so it can group steps for reading without counting as
// one, provided it has spaces around it.
std::vector<std::string> Tokens(const std::string& bar) {
  std::vector<std::string> t;
  std::istringstream in(bar);
  std::string w;
  while (in >> w)
    if (w != "|") t.push_back(w);
  return t;
}

Stereo RenderMusic(const json& r, const std::string& recipeDir) {
  OnlyKeys(r, "", {"kind", "comment", "bpm", "beats", "bars", "chords", "chordBars", "instruments", "include",
                   "parts", "echo", "reverb", "level", "ceiling", "swing", "seed", "master"});
  const double bpm = Num(r, "bpm", 120, "", 30, 300);
  const int beats = static_cast<int>(Num(r, "beats", 4, "", 1, 16));
  const int bars = static_cast<int>(Num(r, "bars", 16, "", 1, 1000));
  const double swing = Num(r, "swing", 0, "", 0, 0.5);
  // Seconds per bar: 4 beats at 120 bpm take 4 * 60 / 120 = 2 s.
  const double barDur = beats * 60.0 / bpm;
  const uint32_t seed = static_cast<uint32_t>(Num(r, "seed", 1, "", 0, 4e9));

  // Instruments: the recipe's own, over any library files it includes.
  json instr = json::object();
  if (auto it = r.find("include"); it != r.end()) {
    if (!it->is_array()) Fail("/include", "expected a list of library files");
    for (size_t i = 0; i < it->size(); ++i) {
      if (!(*it)[i].is_string()) Fail("/include/" + std::to_string(i), "expected a file name");
      std::string lib = (std::filesystem::path(recipeDir) / (*it)[i].get<std::string>()).string();
      json lj = ReadJson(lib);
      if (!lj.is_object() || !lj.contains("instruments") || !lj["instruments"].is_object())
        Fail("/include/" + std::to_string(i), lib + " holds no \"instruments\" object");
      // Assigning by name lets a later library replace an instrument from an earlier one, and the
      // recipe's own, merged last, replace both. The whole definition is replaced; layers are not
      // merged.
      for (auto& [k, v] : lj["instruments"].items()) instr[k] = v;
    }
  }
  if (auto it = r.find("instruments"); it != r.end()) {
    if (!it->is_object()) Fail("/instruments", "expected an object of instruments");
    for (auto& [k, v] : it->items()) instr[k] = v;
  }
  std::map<std::string, Instrument> instruments;
  for (auto& [name, def] : instr.items()) {
    std::string where = "/instruments/" + name;
    Instrument in;
    // A single object is wrapped in a list, so one-layer and many-layer instruments share the loop
    // below.
    json layers = def.is_array() ? def : json::array({def});
    for (size_t i = 0; i < layers.size(); ++i) {
      std::string lw = where + (def.is_array() ? "/" + std::to_string(i) : "");
      // Both keys pass the key check in ParseVoice but are carried out by ExpandVoice, which
      // instruments don't go through, so they are refused here.
      if (layers[i].contains("notes") || layers[i].contains("repeat"))
        Fail(lw, "an instrument layer cannot use notes or repeat");
      Voice v = ParseVoice(layers[i], lw, seed + static_cast<uint32_t>(i) * 131u);
      double ratio = Num(layers[i], "ratio", 1, lw, 0.01, 32);
      // A layer's bend is relative to whatever note it plays.
      if (v.to > 0 && v.freq > 0) v.to = v.to / v.freq;
      in.layers.push_back(v);
      in.ratio.push_back(ratio);
    }
    instruments[name] = in;
  }

  std::vector<std::vector<int>> chordTones;
  std::vector<int> chordRoot;
  if (auto it = r.find("chords"); it != r.end()) {
    if (!it->is_array() || it->empty()) Fail("/chords", "expected a list of chord names");
    for (size_t i = 0; i < it->size(); ++i) {
      if (!(*it)[i].is_string()) Fail("/chords/" + std::to_string(i), "expected a chord name");
      int root = 0;
      chordTones.push_back(ChordTones((*it)[i].get<std::string>(), root, "/chords/" + std::to_string(i)));
      chordRoot.push_back(root);
    }
  }
  const int chordBars = static_cast<int>(Num(r, "chordBars", 1, "", 1, 64));

  Stereo s;
  // The length is exactly the bars, with no extra room for tails as RenderEffect adds: 16 bars of
  // 2 s make 32 s.
  s.Resize(static_cast<size_t>(std::llround(bars * barDur * kRate)));
  uint32_t hum = seed * 2246822519u + 3u;
  // Gives numbers from -0.5 up to 0.5. All parts share this one sequence and each sounding token
  // draws two, so adding a token or moving a part changes the variations of what follows.
  auto rnd = [&hum]() {
    hum = hum * 1664525u + 1013904223u;
    return (hum >> 8) * (1.0 / 16777216.0) - 0.5;
  };

  auto parts = r.find("parts");
  if (parts == r.end() || !parts->is_array()) Fail("/parts", "expected a list of parts");
  for (size_t pi = 0; pi < parts->size(); ++pi) {
    const json& p = (*parts)[pi];
    std::string where = "/parts/" + std::to_string(pi);
    OnlyKeys(p, where, {"instrument", "type", "grid", "pattern", "bars", "octave", "gain", "pan", "legato",
                        "transpose", "humanize", "velocity", "comment"});
    std::string iname = Str(p, "instrument", "", where);
    auto ii = instruments.find(iname);
    if (ii == instruments.end()) Fail(where + "/instrument", "no instrument named '" + iname + "'");
    // A reference into the map, which is complete by now and must not change while parts play.
    const Instrument& ins = ii->second;
    std::string type = Str(p, "type", "notes", where);
    if (type != "notes" && type != "chord" && type != "hits") Fail(where + "/type", "expected notes, chord or hits");
    // Checked here because the chord branch below indexes chordTones without another test.
    if (type == "chord" && chordTones.empty()) Fail(where + "/type", "a chord part needs the recipe's \"chords\"");
    const int grid = static_cast<int>(Num(p, "grid", 2, where, 1, 16));
    const int steps = grid * beats;
    const double stepDur = barDur / steps;
    const int octave = static_cast<int>(Num(p, "octave", 3, where, 0, 8));
    const double gain = Num(p, "gain", 1, where, 0, 4);
    const double pan = Num(p, "pan", 0, where, -1, 1);
    const double legato = Num(p, "legato", 0.92, where, 0.05, 4);
    const double transpose = Num(p, "transpose", 0, where, -48, 48);
    const double humanize = Num(p, "humanize", 0.004, where, 0, 0.05);
    const double velVar = Num(p, "velocity", 0.1, where, 0, 1);
    auto pat = p.find("pattern");
    if (pat == p.end() || !pat->is_array() || pat->empty()) Fail(where + "/pattern", "expected a list of bars");
    std::vector<std::vector<std::string>> barTokens;
    for (size_t b = 0; b < pat->size(); ++b) {
      if (!(*pat)[b].is_string()) Fail(where + "/pattern/" + std::to_string(b), "expected a bar of tokens");
      auto t = Tokens((*pat)[b].get<std::string>());
      // Each bar must fill its steps exactly, rests and holds included: grid 2 with 4 beats needs
      // 8 tokens. The loop below depends on it when it reads toks by step.
      if (static_cast<int>(t.size()) != steps)
        Fail(where + "/pattern/" + std::to_string(b),
             "a bar holds " + std::to_string(steps) + " steps (grid " + std::to_string(grid) + " x " +
                 std::to_string(beats) + " beats), this one " + std::to_string(t.size()));
      barTokens.push_back(std::move(t));
    }
    std::vector<std::pair<int, int>> ranges;
    if (auto br = p.find("bars"); br != p.end()) {
      if (!br->is_array()) Fail(where + "/bars", "expected a list of [from, to) bar ranges");
      for (size_t k = 0; k < br->size(); ++k) {
        const json& rg = (*br)[k];
        // The types are tested before the values are read. The end is exclusive, so [0, 4] covers
        // bars 0 to 3, and the end may equal the song's bar count.
        if (!rg.is_array() || rg.size() != 2 || !rg[0].is_number_integer() || !rg[1].is_number_integer() ||
            rg[0].get<int>() < 0 || rg[1].get<int>() > bars || rg[0].get<int>() >= rg[1].get<int>())
          Fail(where + "/bars/" + std::to_string(k), "expected [from, to) inside the song's " + std::to_string(bars) + " bars");
        ranges.emplace_back(rg[0].get<int>(), rg[1].get<int>());
      }
    } else {
      // Without "bars" the part plays through the whole song.
      ranges.emplace_back(0, bars);
    }

    auto play = [&](double at, double len, double freq, double vel, int tok) {
      for (size_t li = 0; li < ins.layers.size(); ++li) {
        // A copy for each note, since pitch, seed, gain and pan are changed below and the stored
        // layer must stay as parsed.
        Voice v = ins.layers[li];
        v.at = std::max(0.0, at);
        // tok differs between the part's successive tokens, so repeated hits on a noise layer get
        // different seeds.
        v.seed = v.seed + static_cast<uint32_t>(tok) * 2654435761u;
        if (type != "hits") {
          // A layer with ratio 2 sounds an octave above the written note, one with 1.5 a fifth
          // above.
          double f = freq * ins.ratio[li];
          double bendRatio = v.to;
          v.freq = f;
          v.to = bendRatio > 0 ? f * bendRatio : 0;
          v.len = len;
        } else if (v.to > 0) {
          // Hits keep the layer's own pitch and length and ignore freq and len, but the stored
          // ratio must still become Hz.
          v.to = v.freq * v.to;
        }
        v.gain *= gain * vel;
        // The part's pan shifts each layer's own pan, and the sum is held within -1 to 1.
        v.pan = std::clamp(v.pan + pan, -1.0, 1.0);
        RenderVoice(v, s, true);
      }
    };

    int tokCounter = 0;
    for (auto [from, to] : ranges)
      for (int bar = from; bar < to; ++bar) {
        // The pattern repeats and starts again with each range: with two pattern bars and a range
        // from 4, bar 5 plays pattern bar 1 and bar 6 pattern bar 0.
        const auto& toks = barTokens[static_cast<size_t>(bar - from) % barTokens.size()];
        // Chords count from the start of the song, not of the range, so all parts agree on the
        // harmony: with chordBars 2 and 4 chords, bar 5 has chord 5 / 2 = 2. The max avoids
        // dividing by 0 in a recipe without chords.
        int ci = (bar / chordBars) % std::max<int>(1, static_cast<int>(chordTones.size()));
        for (int st = 0; st < steps; ++st) {
          const std::string& tk = toks[static_cast<size_t>(st)];
          // A "-" after a note was already counted in that note's hold; one with no note before it
          // in the bar is silent like a rest.
          if (tk == "." || tk == "-") continue;
          // Counts the "-" steps right after the token, up to the end of the bar, so a note can't
          // be held across the bar line. "A4 - - ." holds 2 and lasts 3 steps times legato.
          int hold = 0;
          while (st + 1 + hold < steps && toks[static_cast<size_t>(st + 1 + hold)] == "-") hold++;
          double at = bar * barDur + st * stepDur;
          // Delays every second step of the bar by a share of a step: steps of 0.25 s with swing
          // 0.2 come 0.05 s late.
          if (st % 2 == 1) at += swing * stepDur;
          // rnd reaches half a unit either way, so the factor 2 makes humanize the largest shift
          // in seconds: 0.004 is up to 4 ms early or late. play holds a negative time at 0.
          at += humanize * 2 * rnd();
          double len = (1 + hold) * stepDur * legato;
          // Varies downwards from full strength: with velocity 0.1 the result lies between 0.9 and
          // 1.
          double vel = 1.0 - velVar * (0.5 + rnd());
          std::string bw = where + "/pattern/" + std::to_string((bar - from) % barTokens.size());
          ++tokCounter;
          if (type == "hits") {
            if (tk != "x" && tk != "X" && tk != "o") Fail(bw, "a hit is x, X (accent) or o (ghost), got '" + tk + "'");
            double hv = tk == "X" ? 1.0 : tk == "x" ? 0.78 : 0.4;
            play(at, len, 0, hv * vel, tokCounter);
          } else if (type == "notes") {
            // Transposing here works on the frequency, so parts of a semitone count; the chord
            // branch cuts transpose to whole semitones.
            double f = Hz(tk, bw) * std::pow(2.0, transpose / 12.0);
            play(at, len, f, vel, tokCounter);
          } else {
            const auto& tones = chordTones[static_cast<size_t>(ci)];
            // The root as a MIDI note number, where C4 is 60: A (9) in octave 3 is 9 + 12 * 4 =
            // 57, which hz turns into 220 Hz.
            int root = chordRoot[static_cast<size_t>(ci)] + 12 * (octave + 1) + static_cast<int>(transpose);
            auto hz = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
            if (tk == "C") {
              // Dividing by the square root of the tone count keeps a chord about as strong as one
              // note: three tones get 0.58 each. The largest chord has 5 tones, so token * 8 + k
              // gives each tone of each chord its own seed number.
              for (size_t k = 0; k < tones.size(); ++k) play(at, len, hz(root + tones[k]), vel / std::sqrt(double(tones.size())), tokCounter * 8 + static_cast<int>(k));
            } else {
              int idx = 0;
              for (char c : tk) {
                if (c < '0' || c > '9') Fail(bw, "a chord step is a tone index (0 root, 1, 2, ...) or C, got '" + tk + "'");
                idx = idx * 10 + (c - '0');
              }
              int n = static_cast<int>(tones.size());
              // Indexes past the last tone go on in the next octave: in Am (0, 3, 7) index 4 is
              // tone 1 plus 12, 15 semitones above the root.
              play(at, len, hz(root + tones[static_cast<size_t>(idx % n)] + 12 * (idx / n)), vel, tokCounter);
            }
          }
        }
      }
  }

  if (r.contains("echo")) ApplyEcho(ParseEcho(r["echo"], "/echo"), s, true);
  if (r.contains("reverb")) ApplyReverb(ParseReverb(r["reverb"], "/reverb"), s, true);
  if (r.contains("master")) ApplyFilter(ParseFilter(r["master"], "/master"), s);
  RemoveDc(s);
  // A default level of -20 against -14 for effects, so music sits below the effects unless a
  // recipe says otherwise.
  Normalise(s, Num(r, "level", -20, "", -40, -3), Num(r, "ceiling", -1, "", -20, -0.1), true);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::string in, out;
  bool report = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A "-o" at the very end has no value to take and falls through to the unexpected argument
    // error.
    if (a == "-o" && i + 1 < argc) out = argv[++i];
    else if (a == "--report") report = true;
    else if (a == "-h" || a == "--help") {
      std::printf("usage: soundgen RECIPE.json -o OUT.wav [--report]\n");
      return 0;
    } else if (in.empty() && !a.empty() && a[0] != '-') in = a;
    else {
      std::fprintf(stderr, "soundgen: unexpected argument '%s'\n", a.c_str());
      return 2;
    }
  }
  if (in.empty() || out.empty()) {
    std::fprintf(stderr, "usage: soundgen RECIPE.json -o OUT.wav [--report]\n");
    return 2;
  }
  auto t0 = std::chrono::steady_clock::now();
  try {
    g_file = in;
    json r = ReadJson(in);
    // Str would find no "kind" in a list or a plain value and fall back to "effect", so the shape
    // is settled first.
    if (!r.is_object()) Fail("", "expected an object (a recipe)");
    std::string kind = Str(r, "kind", "effect", "");
    Stereo s;
    bool stereo = false;
    if (kind == "music") {
      s = RenderMusic(r, std::filesystem::path(in).parent_path().string());
      stereo = true;
    } else if (kind == "effect") {
      s = RenderEffect(r);
    } else {
      Fail("/kind", "expected effect or music");
    }
    std::filesystem::path op(out);
    // Done after rendering, so a bad recipe leaves no new folders behind. A bare file name has no
    // parent and needs none.
    if (op.has_parent_path()) std::filesystem::create_directories(op.parent_path());
    std::string err;
    if (!WriteWav(out, s, stereo, err)) {
      std::fprintf(stderr, "soundgen: %s\n", err.c_str());
      return 1;
    }
    if (report) {
      Levels lv = Measure(s);
      // The time covers reading, rendering, writing and measuring, not just the synthesis.
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      std::printf("%-28s %7.2f s  peak %6.1f dB  rms %6.1f dB  loudest %6.1f dB  %7.0f ms\n",
                  std::filesystem::path(out).stem().string().c_str(), double(s.size()) / kRate, lv.peakDb, lv.rmsDb,
                  lv.loudDb, ms);
    }
  } catch (const RecipeError& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s: %s\n", in.c_str(), e.what());
    return 1;
  }
  return 0;
}

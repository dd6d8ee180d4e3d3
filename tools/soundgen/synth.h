#pragma once
// soundgen's synthesis core: oscillators, noise, envelopes, filters and effects, rendering
// voices into float buffers. Everything is deterministic (seeded noise), so a recipe always
// renders to the same file.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Pulse, Noise, Pink, Brown, Crackle, Pluck };
enum class FilterType { None, LowPass, HighPass, BandPass };
enum class Sweep { Exp, Lin };

struct Envelope {
  double attack = 0.002;   // seconds, linear rise (never shorter than 1 ms: no clicks)
  double decay = 0.1;      // seconds to fall from 1 to the sustain level (-60 dB shaped)
  double sustain = 0.0;    // level held until the gate closes
  double release = 0.05;   // seconds to fall to silence after the gate (-60 dB shaped)
};

struct Filter {
  FilterType type = FilterType::None;
  double cutoff = 1000, to = 0;  // to > 0: the cutoff sweeps to this over the voice
  double q = 0.707;
  Sweep sweep = Sweep::Exp;
};

// One sounding voice: a source, its pitch path, its envelope and a filter.
struct Voice {
  Wave wave = Wave::Sine;
  double at = 0;            // start, seconds
  double len = 0.2;         // gate length, seconds (the release follows)
  double freq = 440;        // Hz
  double to = 0;            // > 0: the pitch sweeps to this many Hz over `sweepTime`
  double sweepTime = 0;     // 0: the whole gate
  Sweep sweep = Sweep::Exp;
  double vibRate = 0, vibDepth = 0;   // Hz, semitones
  double duty = 0.5;                  // pulse width
  double fmRatio = 0, fmIndex = 0, fmDecay = 0;  // a sine modulator (fmRatio > 0)
  int unison = 1;
  double detune = 0;                  // semitones of spread across the unison copies
  double density = 200;               // crackle: impulses per second
  double damping = 0.5;               // pluck: 0 bright .. 1 dull
  double gain = 1.0;
  double pan = 0;                     // -1 left .. 1 right
  double drive = 0;                   // > 0: tanh saturation
  Envelope env;
  Filter filter;
  Filter filter2;                     // a second stage, in series
  uint32_t seed = 1;
};

struct Stereo {
  std::vector<float> l, r;
  void Resize(size_t n) { l.assign(n, 0.f); r.assign(n, 0.f); }
  size_t size() const { return l.size(); }
};

// Adds the voice into the buffer. With `wrap` the part past the end folds onto the start, so
// a loop's tails sound at its beginning (a seamless loop).
void RenderVoice(const Voice& v, Stereo& out, bool wrap);
// The seconds the voice sounds: gate plus release.
double VoiceEnd(const Voice& v);

struct Echo {
  double delay = 0, feedback = 0.3, mix = 0.3;
};
struct Reverb {
  double size = 0, mix = 0.2, damp = 0.4;
};
// Effects over the whole buffer. With `loop` they run twice around the buffer and keep the
// second pass, so their state at the end carries into the start.
void ApplyEcho(const Echo& e, Stereo& s, bool loop);
void ApplyReverb(const Reverb& r, Stereo& s, bool loop);
void ApplyFilter(const Filter& f, Stereo& s);
void RemoveDc(Stereo& s);

struct Levels {
  double peakDb = -200, rmsDb = -200, loudDb = -200;  // loud: the loudest 50 ms window
};
Levels Measure(const Stereo& s);
// Scales to the loudness target, keeping the peak at or under the ceiling. Effects are matched
// by their loudest 50 ms window (what the ear compares in a short sound), music by its whole
// RMS (`limit`: a track's few peaks over the knee are rounded off instead of the whole track
// being turned down).
void Normalise(Stereo& s, double targetDb, double ceilingDb, bool limit);
// Drops silence at the end (below -70 dB) and fades the last few milliseconds to zero.
void TrimTail(Stereo& s, double minSeconds);

double NoteToHz(const std::string& name, bool& ok);  // "A4" = 440, "C#5", "Bb3"

// 16-bit PCM RIFF/WAVE, mono or stereo. False with `error` set when the file cannot be written.
bool WriteWav(const std::string& path, const Stereo& s, bool stereo, std::string& error);

}  // namespace soundgen

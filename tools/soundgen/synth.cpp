/*
 * Synthesises sound voice by voice into a pair of float buffers, shapes the whole buffer with
 * effects and level control, and writes it out as 16-bit WAV. RenderVoice adds to what the buffer
 * already holds, so voices mix by being rendered in turn; the caller sizes the buffer first,
 * because the effects never lengthen it. For each sample a source runs through two filters, the
 * drive and the envelope before it is panned. Every voice seeds its own generator, so its samples
 * don't depend on the other voices. Normalise takes its gain from Measure, so steps that change
 * the level belong before it.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace soundgen {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kLn1000 = -6.907755278982137;  // ln(0.001): -60 dB

// xorshift32: small, fast and the same everywhere.
struct Rng {
  uint32_t s;
  // Zero is swapped for a fixed constant because xorshift cannot leave the zero state: each later
  // draw would be zero too.
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  double Uni() { return (Next() >> 8) * (1.0 / 16777216.0); }   // [0, 1)
  double Bi() { return Uni() * 2.0 - 1.0; }                      // [-1, 1)
};

// The state-variable filter in its trapezoidal form: stable under fast cutoff sweeps.
struct Svf {
  // ic1 and ic2 carry the signal's history from sample to sample. The rest comes from Set, which
  // must run before the first Run: with the zero defaults the input never reaches the integrators.
  double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
  void Set(double fc, double q) {
    // The upper limit keeps the tangent finite and positive: at 0.45 of the rate g is about 6.3,
    // while at half the rate the tangent has its pole.
    fc = std::clamp(fc, 15.0, kRate * 0.45);
    double g = std::tan(kPi * fc / kRate);
    k = 1.0 / std::max(q, 0.1);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  double Run(double v0, FilterType t) {
    double v3 = v0 - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    // The states move only after v1 and v2 are both known, since v2 still needs the old ic1.
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (t) {
      case FilterType::LowPass: return v2;
      case FilterType::HighPass: return v0 - k * v1 - v2;
      case FilterType::BandPass: return v1 * k;  // unity gain at the centre
      case FilterType::None: break;
    }
    return v0;
  }
};

// Value at fraction p of a sweep; a target of zero or less means no sweep. Exponential steps cover
// equal ratios in equal times: 400 to 100 at p = 0.5 gives 200, where the linear path gives 250.
// Clamping p holds the target once the sweep is over.
double SweepAt(double from, double to, double p, Sweep s) {
  if (to <= 0) return from;
  p = std::clamp(p, 0.0, 1.0);
  if (s == Sweep::Lin) return from + (to - from) * p;
  return from * std::pow(to / from, p);
}

// Soft corner for band-limited edges (PolyBLEP).
double Blep(double t, double dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0;
}

// Level of the envelope at time t (seconds from the voice's start), gate closing at `len`.
double EnvAt(const Envelope& e, double t, double len) {
  const double a = std::max(e.attack, 0.001);
  auto held = [&](double u) {
    if (u < a) return u / a;
    double d = std::max(e.decay, 0.001);
    // After the decay time, a thousandth of the distance to the sustain level is left, so the
    // curve meets it without an audible step.
    return e.sustain + (1.0 - e.sustain) * std::exp(kLn1000 * (u - a) / d);
  };
  if (t < len) return held(t);
  double r = std::max(e.release, 0.002);
  // The release starts from the level actually reached, so a short gate causes no jump: with a 0.1
  // s attack and a 0.05 s gate it falls from 0.5, not from 1.
  double at = held(len);
  double u = t - len;
  if (u >= r) return 0;
  // -60 dB shape, then pulled to exactly zero at its end.
  return at * std::exp(kLn1000 * u / r) * (1.0 - u / r);
}

// A delay line fed back through a two-point average: its length sets the pitch and the averaging
// dulls the tone as it rings. Init must come before Next, which divides by the buffer's size.
struct Pluck {
  std::vector<double> buf;
  size_t pos = 0;
  double delay = 100, damping = 0.5, last = 0;
  void Init(double freq, double damp, Rng& rng) {
    // The half sample taken off makes up for the delay of the averaging at full damping. 440 Hz
    // gives 100.23 - 0.5 = 99.73 samples.
    delay = std::max(2.0, kRate / std::max(freq, 20.0) - 0.5);
    damping = std::clamp(damp, 0.0, 1.0) * 0.5;
    buf.assign(static_cast<size_t>(delay) + 4, 0.0);
    // A softened burst: a plucked string starts from a rounded shape, not from white noise
    // (which would click right up to the top of the spectrum).
    double lp = 0, lp2 = 0;
    const double k = 0.55 - 0.4 * damping;
    for (auto& x : buf) {
      lp += (rng.Bi() - lp) * k;
      lp2 += (lp - lp2) * k;
      x = lp2 * 2.0;
    }
    pos = 0;
  }
  double Next() {
    size_t n = buf.size();
    // Adding n keeps the position from going negative. With a delay of 99.73 and n = 103 the read
    // falls at pos + 3.27, between two of the oldest values, which have not been overwritten yet.
    double rd = static_cast<double>(pos) + static_cast<double>(n) - delay;
    size_t i0 = static_cast<size_t>(rd) % n;
    size_t i1 = (i0 + n - 1) % n;
    double fr = rd - std::floor(rd);
    double a = buf[i0], b = buf[(i0 + 1) % n];
    double y = a + (b - a) * fr;
    double older = buf[i1];
    // The weights sum to 1 and the factor just under 1 makes the string lose a little on each
    // trip, so it dies away even with no damping.
    double nv = ((1.0 - damping) * y + damping * older) * 0.9995;
    buf[pos] = nv;
    pos = (pos + 1) % n;
    return y;
  }
};

}  // namespace

double VoiceEnd(const Voice& v) { return v.at + v.len + std::max(v.env.release, 0.002); }

void RenderVoice(const Voice& v, Stereo& out, bool wrap) {
  const size_t size = out.size();
  if (size == 0) return;
  const double total = v.len + std::max(v.env.release, 0.002);
  const long long n = static_cast<long long>(total * kRate) + 1;
  const long long start = static_cast<long long>(std::llround(v.at * kRate));
  const int uni = std::clamp(v.unison, 1, 9);
  // The multiplication wraps and spreads neighbouring seeds far apart. Draws are taken in a fixed
  // order, so adding one anywhere changes all the noise after it for the same seed.
  Rng rng(v.seed * 2654435761u + 12345u);

  std::vector<double> phase(uni, 0.0), modPhase(uni, 0.0);
  // Unison copies start at random phases so that they don't peak together at the onset; a single
  // oscillator starts at phase 0.
  if (uni > 1)
    for (auto& p : phase) p = rng.Uni();
  std::vector<double> spread(uni, 1.0);  // each unison copy's pitch multiple
  // Copies are spaced evenly around the true pitch: three copies with a detune of 0.2 sit at -0.1,
  // 0 and +0.1 semitones. The guard avoids dividing by zero for one copy.
  for (int k = 0; k < uni; ++k)
    if (uni > 1) spread[k] = std::pow(2.0, v.detune * (static_cast<double>(k) / (uni - 1) - 0.5) / 12.0);

  double pink[7] = {0, 0, 0, 0, 0, 0, 0};
  double brown = 0, crackle = 0;
  const double crackleDecay = std::exp(-1.0 / (0.0012 * kRate));
  Pluck pluck;
  if (v.wave == Wave::Pluck) pluck.Init(v.freq, v.damping, rng);
  Svf f1, f2;
  const double sweepT = v.sweepTime > 0 ? v.sweepTime : v.len;
  // Constant-power panning, scaled so that the centre has gain 1 on both sides; hard left gives
  // about 1.414 and 0.
  const double panL = std::cos((v.pan + 1) * kPi / 4) * std::sqrt(2.0);
  const double panR = std::sin((v.pan + 1) * kPi / 4) * std::sqrt(2.0);
  // Brings an input of 1 back to an output of 1 whatever the drive.
  const double driveNorm = v.drive > 0 ? 1.0 / std::tanh(1.0 + v.drive) : 1.0;

  for (long long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Coefficients are refreshed every 16 samples to save the tangent and the power. Sample 0 is
    // included, so the filters are set before their first Run.
    if ((i & 15) == 0) {
      double p = v.len > 0 ? t / v.len : 1.0;
      if (v.filter.type != FilterType::None) f1.Set(SweepAt(v.filter.cutoff, v.filter.to, p, v.filter.sweep), v.filter.q);
      if (v.filter2.type != FilterType::None) f2.Set(SweepAt(v.filter2.cutoff, v.filter2.to, p, v.filter2.sweep), v.filter2.q);
    }
    double f = v.to > 0 ? SweepAt(v.freq, v.to, t / sweepT, v.sweep) : v.freq;
    if (v.vibRate > 0 && v.vibDepth != 0) f *= std::pow(2.0, v.vibDepth / 12.0 * std::sin(2 * kPi * v.vibRate * t));

    double s = 0;
    switch (v.wave) {
      case Wave::Noise: s = rng.Bi(); break;
      case Wave::Pink: {
        double w = rng.Bi();
        pink[0] = 0.99886 * pink[0] + w * 0.0555179;
        pink[1] = 0.99332 * pink[1] + w * 0.0750759;
        pink[2] = 0.96900 * pink[2] + w * 0.1538520;
        pink[3] = 0.86650 * pink[3] + w * 0.3104856;
        pink[4] = 0.55000 * pink[4] + w * 0.5329522;
        pink[5] = -0.7616 * pink[5] - w * 0.0168980;
        // pink[6] still holds the previous sample's noise here, so it has to be updated after the
        // sum.
        s = (pink[0] + pink[1] + pink[2] + pink[3] + pink[4] + pink[5] + pink[6] + w * 0.5362) * 0.2;
        pink[6] = w * 0.115926;
        break;
      }
      case Wave::Brown: {
        brown = (brown + 0.02 * rng.Bi()) / 1.02;
        s = brown * 3.5;
        break;
      }
      case Wave::Crackle: {
        // One chance per sample: a density of 200 gives 200 / 44100, about 0.0045. A new impulse
        // can raise the decaying level but never cut it short.
        if (rng.Uni() < v.density / kRate) crackle = std::max(crackle, 0.3 + 0.7 * rng.Uni());
        s = crackle * rng.Bi();
        crackle *= crackleDecay;
        break;
      }
      case Wave::Pluck: s = pluck.Next(); break;
      default: {
        for (int k = 0; k < uni; ++k) {
          double fk = f * spread[k];
          double dt = fk / kRate;
          double ph = phase[k];
          double o = 0;
          switch (v.wave) {
            case Wave::Sine: {
              double pm = 0;
              if (v.fmRatio > 0) {
                double idx = v.fmIndex * (v.fmDecay > 0 ? std::exp(-t / v.fmDecay) : 1.0);
                pm = idx * std::sin(2 * kPi * modPhase[k]);
                modPhase[k] += dt * v.fmRatio;
                modPhase[k] -= std::floor(modPhase[k]);
              }
              o = std::sin(2 * kPi * ph + pm);
              break;
            }
            case Wave::Triangle: o = 1.0 - 4.0 * std::fabs(ph - 0.5); break;
            // At phase 0 this gives -1 + 1 = 0, halfway through the jump.
            case Wave::Saw: o = 2.0 * ph - 1.0 - Blep(ph, dt); break;
            case Wave::Square:
            case Wave::Pulse: {
              double d = v.wave == Wave::Square ? 0.5 : std::clamp(v.duty, 0.05, 0.95);
              o = ph < d ? 1.0 : -1.0;
              o += Blep(ph, dt);
              // Phase measured from the falling edge, wrapped into 0..1 so that Blep also sees the
              // samples just before that edge.
              double q = ph - d;
              if (q < 0) q += 1.0;
              o -= Blep(q, dt);
              break;
            }
            default: break;
          }
          s += o;
          ph += dt;
          phase[k] = ph - std::floor(ph);
        }
        // Copies at unrelated phases add in power, so the square root keeps the loudness about
        // level as their number grows.
        s /= std::sqrt(static_cast<double>(uni));
      }
    }
    if (v.filter.type != FilterType::None) s = f1.Run(s, v.filter.type);
    if (v.filter2.type != FilterType::None) s = f2.Run(s, v.filter2.type);
    // Saturating before the envelope keeps the tone's distortion from fading along with its level.
    if (v.drive > 0) s = std::tanh(s * (1.0 + v.drive)) * driveNorm;
    s *= EnvAt(v.env, t, v.len) * v.gain;

    long long idx = start + i;
    if (wrap) {
      // The remainder keeps the sign of idx, so a voice starting before 0 needs the correction: -5
      // in a buffer of 100 lands at 95. A voice longer than the buffer goes round more than once
      // and adds to itself.
      idx %= static_cast<long long>(size);
      if (idx < 0) idx += static_cast<long long>(size);
    } else if (idx < 0 || idx >= static_cast<long long>(size)) {
      continue;
    }
    out.l[static_cast<size_t>(idx)] += static_cast<float>(s * panL);
    out.r[static_cast<size_t>(idx)] += static_cast<float>(s * panR);
  }
}

void ApplyEcho(const Echo& e, Stereo& s, bool loop) {
  if (e.delay <= 0 || s.size() == 0) return;
  size_t d = std::max<size_t>(1, static_cast<size_t>(e.delay * kRate));
  for (auto* ch : {&s.l, &s.r}) {
    std::vector<float> line(d, 0.f);
    // The dry input is copied because the channel is overwritten in place, while the line must be
    // fed the untouched signal.
    std::vector<float> in = *ch;
    size_t p = 0;
    int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
      for (size_t i = 0; i < in.size(); ++i) {
        // Reading before writing the same slot makes the delay exactly d samples. The first repeat
        // is scaled by mix alone, each later one also by feedback.
        float delayed = line[p];
        line[p] = in[i] + static_cast<float>(e.feedback) * delayed;
        p = (p + 1) % d;
        if (pass == passes - 1) (*ch)[i] = in[i] + static_cast<float>(e.mix) * delayed;
      }
    // A ping-pong feel: the right channel's echo lands a little later.
    d = d + d / 7;
  }
}

void ApplyReverb(const Reverb& r, Stereo& s, bool loop) {
  if (r.size <= 0 || s.size() == 0) return;
  static const int combLen[4] = {1116, 1188, 1277, 1356};
  static const int apLen[2] = {556, 441};
  // The feedback stays between 0.70 and 0.98, below 1, so the tail dies out; a size of 0.5 gives
  // 0.84.
  const float fb = static_cast<float>(0.70 + 0.28 * std::clamp(r.size, 0.0, 1.0));
  const float damp = static_cast<float>(std::clamp(r.damp, 0.0, 0.95));
  std::vector<float> inMono(s.size());
  // Taken before the loop because both sides share this input, and the left channel already
  // contains its reverb when the right one is processed.
  for (size_t i = 0; i < s.size(); ++i) inMono[i] = 0.5f * (s.l[i] + s.r[i]);
  int side = 0;
  for (auto* ch : {&s.l, &s.r}) {
    // The right side's delays are 23 samples longer, so the two tails differ and the mono input
    // comes out wide.
    const int off = side++ * 23;
    std::vector<std::vector<float>> comb(4), ap(2);
    std::vector<size_t> cp(4, 0), apos(2, 0);
    std::vector<float> store(4, 0.f);
    for (int k = 0; k < 4; ++k) comb[k].assign(combLen[k] + off, 0.f);
    for (int k = 0; k < 2; ++k) ap[k].assign(apLen[k] + off, 0.f);
    int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
      for (size_t i = 0; i < inMono.size(); ++i) {
        float x = inMono[i] * 0.25f;
        float acc = 0;
        for (int k = 0; k < 4; ++k) {
          float y = comb[k][cp[k]];
          // A low-pass inside the feedback path: each trip round the comb loses more treble, and a
          // higher damp loses it faster.
          store[k] = y * (1 - damp) + store[k] * damp;
          comb[k][cp[k]] = x + store[k] * fb;
          cp[k] = (cp[k] + 1) % comb[k].size();
          acc += y;
        }
        for (int k = 0; k < 2; ++k) {
          float b = ap[k][apos[k]];
          float o = -acc + b;
          ap[k][apos[k]] = acc + b * 0.5f;
          apos[k] = (apos[k] + 1) % ap[k].size();
          acc = o;
        }
        if (pass == passes - 1) (*ch)[i] += static_cast<float>(r.mix) * acc;
      }
  }
}

void ApplyFilter(const Filter& f, Stereo& s) {
  if (f.type == FilterType::None) return;
  for (auto* ch : {&s.l, &s.r}) {
    Svf svf;
    // Only the starting cutoff is used; a sweep target has no effect here.
    svf.Set(f.cutoff, f.q);
    for (auto& x : *ch) x = static_cast<float>(svf.Run(x, f.type));
  }
}

void RemoveDc(Stereo& s) {
  const double R = 1.0 - 2 * kPi * 12.0 / kRate;
  for (auto* ch : {&s.l, &s.r}) {
    double x1 = 0, y1 = 0;
    // Two passes: the second starts from the state the first ended with (harmless for effects,
    // seamless for loops).
    std::vector<float> in = *ch;
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 0; i < in.size(); ++i) {
        double y = in[i] - x1 + R * y1;
        x1 = in[i];
        y1 = y;
        if (pass == 1) (*ch)[i] = static_cast<float>(y);
      }
  }
}

Levels Measure(const Stereo& s) {
  Levels lv;
  if (s.size() == 0) return lv;
  double peak = 0, sum = 0;
  const size_t win = kRate / 20;
  double wsum = 0, wmax = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double e = 0.5 * (double(s.l[i]) * s.l[i] + double(s.r[i]) * s.r[i]);
    peak = std::max({peak, std::fabs(double(s.l[i])), std::fabs(double(s.r[i]))});
    sum += e;
    wsum += e;
    // The window's energy is a running sum: once it is full, the sample 2205 places back leaves as
    // the new one enters.
    if (i >= win) {
      size_t j = i - win;
      wsum -= 0.5 * (double(s.l[j]) * s.l[j] + double(s.r[j]) * s.r[j]);
    }
    // A buffer shorter than the window is measured once, at its last sample, over its real length.
    if (i + 1 >= std::min(win, s.size())) wmax = std::max(wmax, wsum / std::min(win, s.size()));
  }
  auto db = [](double x) { return x > 1e-12 ? 20 * std::log10(x) : -200.0; };
  lv.peakDb = db(peak);
  lv.rmsDb = db(std::sqrt(sum / s.size()));
  lv.loudDb = db(std::sqrt(wmax));
  return lv;
}

void Normalise(Stereo& s, double targetDb, double ceilingDb, bool limit) {
  Levels lv = Measure(s);
  if (lv.peakDb < -150) return;
  double gainDb = targetDb - (limit ? lv.rmsDb : lv.loudDb);
  // The ceiling wins over the target: a peak at -3 dB with 4 dB of gain and a ceiling of -1 dB
  // gets only 2 dB.
  if (!limit && lv.peakDb + gainDb > ceilingDb) gainDb = ceilingDb - lv.peakDb;
  // Even a limited track may only be pushed 6 dB into the limiter.
  if (limit && lv.peakDb + gainDb > ceilingDb + 6) gainDb = ceilingDb + 6 - lv.peakDb;
  const float g = static_cast<float>(std::pow(10.0, gainDb / 20));
  const double c = std::pow(10.0, ceilingDb / 20);
  const double knee = c * 0.6;
  for (auto* ch : {&s.l, &s.r})
    for (auto& x : *ch) {
      double y = x * g;
      if (limit) {
        double a = std::fabs(y);
        // The curve meets the straight part with the same slope and flattens towards c. With c = 1
        // the knee is 0.6 and a sample of 1.0 becomes about 0.905.
        if (a > knee) y = std::copysign(knee + (c - knee) * std::tanh((a - knee) / (c - knee)), y);
      }
      x = static_cast<float>(y);
    }
}

void TrimTail(Stereo& s, double minSeconds) {
  const float floor = static_cast<float>(std::pow(10.0, -70.0 / 20));
  size_t last = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (std::fabs(s.l[i]) > floor || std::fabs(s.r[i]) > floor) last = i;
  // Keeps 10 ms after the last audible sample, which leaves room for the 5 ms fade below. The next
  // line stops the minimum length from extending the buffer.
  size_t n = std::max(last + kRate / 100, static_cast<size_t>(minSeconds * kRate));
  n = std::min(n, s.size());
  s.l.resize(n);
  s.r.resize(n);
  size_t fade = std::min<size_t>(n, kRate / 200);
  for (size_t k = 0; k < fade; ++k) {
    // k counts back from the end, so the last sample is multiplied by zero.
    float g = static_cast<float>(k) / static_cast<float>(fade);
    s.l[n - 1 - k] *= g;
    s.r[n - 1 - k] *= g;
  }
}

double NoteToHz(const std::string& name, bool& ok) {
  ok = false;
  if (name.size() < 2) return 0;
  // Semitones above C, because octave numbers change at C and not at A.
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char c = name[0];
  if (c < 'A' || c > 'G') return 0;
  int semi = base[c - 'A'];
  size_t i = 1;
  if (name[i] == '#') { semi++; i++; }
  else if (name[i] == 'b') { semi--; i++; }
  if (i >= name.size()) return 0;
  int oct = 0;
  bool neg = false;
  if (name[i] == '-') { neg = true; i++; }
  if (i >= name.size()) return 0;
  for (; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    oct = oct * 10 + (name[i] - '0');
  }
  if (neg) oct = -oct;
  // A4 gives 12 * 5 + 9 = 69, the reference for 440 Hz; Bb3 gives 12 * 4 + 10 = 58, about 233 Hz.
  // Cb4 comes out as 59, the same as B3.
  int midi = 12 * (oct + 1) + semi;
  ok = true;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {
void Put16(std::vector<unsigned char>& b, uint16_t v) { b.push_back(v & 0xff); b.push_back(v >> 8); }
void Put32(std::vector<unsigned char>& b, uint32_t v) { for (int k = 0; k < 4; ++k) b.push_back((v >> (8 * k)) & 0xff); }
}  // namespace

bool WriteWav(const std::string& path, const Stereo& s, bool stereo, std::string& error) {
  const uint16_t ch = stereo ? 2 : 1;
  const uint32_t frames = static_cast<uint32_t>(s.size());
  const uint32_t dataBytes = frames * ch * 2;
  std::vector<unsigned char> b;
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // This size leaves out the first 8 bytes of the file, hence 44 - 8 = 36 on top of the samples.
  Put32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, ch);
  Put32(b, kRate);
  Put32(b, kRate * ch * 2);
  Put16(b, ch * 2);
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, dataBytes);
  // The fixed seed makes the same buffer give the same bytes each time.
  Rng dither(77);
  auto q = [&](float x) {
    double v = x * 32767.0 + (dither.Uni() - dither.Uni());  // triangular dither, one step
    v = std::clamp(std::round(v), -32767.0, 32767.0);
    return static_cast<uint16_t>(static_cast<int16_t>(v));
  };
  for (uint32_t i = 0; i < frames; ++i) {
    if (stereo) {
      Put16(b, q(s.l[i]));
      Put16(b, q(s.r[i]));
    } else {
      Put16(b, q(0.5f * (s.l[i] + s.r[i])));
    }
  }
  // Writing under a temporary name and renaming at the end keeps a failed write from leaving a
  // partial file at the real path.
  std::string tmp = path + ".part";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) { error = "cannot create " + tmp + ": " + std::strerror(errno); return false; }
  bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // Buffered data may reach the disk only on closing, so a failed close counts as a failed write.
  // The close comes first in the expression so that it runs even after a short write.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path;
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace soundgen

/*
 * Builds sounds one sample at a time in float buffers and turns them into 16-bit samples. The
 * sources work out a value per sample from wave, envelope and gain, and add it through
 * Signal::Add, so notes can overlap in any order. The filters, Shape and Reverb then rewrite the
 * whole buffer, so they affect only what was added before them. Finish sets the final level, and
 * ToPcm clips whatever still exceeds the range. For looping signals the low-pass, high-pass and
 * reverb run twice, keeping only the second pass.
 */
#include "Dsp.h"

#include <algorithm>
#include <numeric>

namespace sounds {

// Twelve notes double the frequency: 81 gives 440 * 2^(12/12) = 880 Hz.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

Signal::Signal(double seconds, bool looping)
    : data(size_t(std::llround(seconds * kRate)), 0.0f), isLooping(looping) {}

void Signal::Add(long long i, float v) {
  const auto n = (long long)data.size();
  // An empty buffer must leave here, or the wrap below would divide by zero.
  if (n == 0) return;
  // % keeps the sign of a negative index, hence the second step: with n = 10, -1 stays -1, becomes
  // 9 and lands on the last sample.
  if (isLooping) i = ((i % n) + n) % n;
  if (i >= 0 && i < n) data[size_t(i)] += v;
}

void Signal::Mix(const Signal& other, double startSeconds, float gain) {
  const long long at = std::llround(startSeconds * kRate);
  for (size_t i = 0; i < other.size(); ++i) Add(at + (long long)i, other.data[i] * gain);
}

// Xorshift never leaves a zero state, so the constructor swaps a zero seed for a constant. The
// division maps the 32-bit state onto 0 to 2 before 1 is taken off.
float Noise::Next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return float(double(state) / 2147483648.0 - 1.0);
}

// The three parts multiply, so they may overlap in a short note. With attack 0.01, no decay,
// release 0.02 and length 0.1, both t = 0.005 and t = 0.09 give 0.5.
double Envelope::At(double t, double length) const {
  if (t < 0.0 || t >= length) return 0.0;
  double a = attack > 0.0 && t < attack ? t / attack : 1.0;
  if (decay > 0.0) a *= std::exp(-std::max(0.0, t - attack) / decay);
  if (release > 0.0 && t > length - release) a *= (length - t) / release;
  return a;
}

namespace {

// Band-limiting correction at a waveform's jump (phase in [0,1), dt = step per sample).
double PolyBlep(double t, double dt) {
  // Just after the jump the correction climbs from -1 to 0; just before it, from 0 to 1. A dt of 0
  // enters neither branch, so nothing is divided by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double WaveAt(Wave wave, double phase, double dt) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTau * phase);
    case Wave::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
    // At phase 0 the bare ramp is -1 and the correction -1, so the result is 0, the middle of the
    // jump.
    case Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Wave::Square: {
      double v = phase < 0.5 ? 1.0 : -1.0;
      v += PolyBlep(phase, dt);
      // The square also falls at half a cycle, so the same correction is applied shifted by 0.5
      // and with the opposite sign.
      v -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
      return v;
    }
  }
  return 0.0;
}

// Biquad band-pass with 0 dB at its centre (the audio cookbook's form).
struct BandPass {
  double b0 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // Changes only the coefficients and keeps the history, so the centre can move on every sample
  // without restarting the filter.
  void Set(double hz, double q) {
    hz = std::clamp(hz, 20.0, 0.45 * kRate);
    const double w = kTau * hz / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2.0 * std::cos(w) / a0;
    a2 = (1.0 - alpha) / a0;
  }
  double Run(double x) {
    const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must be shifted first, or x2 and y2 would receive the new sample.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

}  // namespace

void Tone(Signal& out, double start, double length, const Curve& hz, Wave wave, const Envelope& env, float gain) {
  const long long first = std::llround(start * kRate);
  const long long count = std::llround(length * kRate);
  double phase = 0.0;
  for (long long i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    // The upper limit keeps the step under half a cycle, so PolyBlep's two windows cannot overlap.
    const double dt = std::clamp(hz(t) / kRate, 0.0, 0.49);
    out.Add(first + i, float(gain * env.At(t, length) * WaveAt(wave, phase, dt)));
    // Summing steps keeps the wave continuous while the frequency curve moves; hz(t) * t would
    // make the phase jump.
    phase += dt;
    phase -= std::floor(phase);
  }
}

void Tone(Signal& out, double start, double length, double hz, Wave wave, const Envelope& env, float gain) {
  Tone(out, start, length, [hz](double) { return hz; }, wave, env, gain);
}

void Bell(Signal& out, double start, double length, double hz, const std::vector<Partial>& partials, float gain) {
  // Skipped partials still count in the total, so a high bell gets quieter instead of boosting the
  // partials that remain.
  double total = 0.0;
  for (const Partial& p : partials) total += p.weight;
  if (total <= 0.0) return;
  for (const Partial& p : partials) {
    if (hz * p.ratio >= 0.45 * kRate) continue;  // above what the rate can hold
    // Short notes get a shorter release: a length of 0.1 s gives 0.025 s, not 0.05.
    Envelope env{0.002, p.decay, std::min(0.05, length / 4)};
    Tone(out, start, length, hz * p.ratio, Wave::Sine, env, float(gain * p.weight / total));
  }
}

void EPiano(Signal& out, double start, double length, double hz, float gain) {
  const long long first = std::llround(start * kRate);
  const long long count = std::llround(length * kRate);
  const Envelope body{0.004, 1.6, 0.18};
  // The tine sounds at seven times the base, so it is left out from 1417.5 Hz upwards, where it
  // would reach 0.45 of the rate.
  const bool hasTine = hz * 7.0 < 0.45 * kRate;
  for (long long i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    // Falls from 1.35 at the strike towards 0.25, so some modulation always remains.
    const double index = 1.1 * std::exp(-t / 0.35) + 0.25;  // brightness of the strike
    const double modulator = std::sin(kTau * hz * t);
    double v = std::sin(kTau * hz * t + index * modulator);
    if (hasTine) v += 0.12 * std::exp(-t / 0.04) * std::sin(kTau * hz * 7.0 * t);
    out.Add(first + i, float(gain * body.At(t, length) * v));
  }
}

// Draws one value from the caller's noise per sample, so reordering calls that share a Noise
// changes their sound.
void NoiseBand(Signal& out, Noise& noise, double start, double length, const Curve& centreHz, double q,
               const Envelope& env, float gain) {
  const long long first = std::llround(start * kRate);
  const long long count = std::llround(length * kRate);
  BandPass filter;
  // A narrow band passes little of white noise's power: lift it back by about sqrt(Q).
  const double makeUp = std::sqrt(std::max(1.0, q));
  for (long long i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    filter.Set(centreHz(t), q);
    const double v = filter.Run(noise.Next()) * makeUp;
    out.Add(first + i, float(gain * env.At(t, length) * v));
  }
}

// Each formant filters the untouched input and the results are summed in a separate buffer. Curve
// time here runs from the start of the signal, not of a note.
void Shape(Signal& s, const std::vector<Formant>& formants) {
  std::vector<float> out(s.size(), 0.0f);
  for (const Formant& f : formants) {
    BandPass filter;
    for (size_t i = 0; i < s.size(); ++i) {
      filter.Set(f.centreHz(double(i) / kRate), f.q);
      out[i] += float(f.weight * filter.Run(s.data[i]));
    }
  }
  s.data = std::move(out);
}

void LowPass(Signal& s, double cutoffHz) {
  // The share of the remaining distance y moves per sample: about 0.27 at 1100 Hz.
  const double k = 1.0 - std::exp(-kTau * cutoffHz / kRate);
  double y = 0.0;
  const int passes = s.isLooping ? 2 : 1;  // a loop starts from its own end's state
  for (int pass = 0; pass < passes; ++pass)
    for (float& x : s.data) {
      y += k * (x - y);
      // The first pass of a loop only warms up y; storing it would filter the data twice.
      if (pass == passes - 1) x = float(y);
    }
}

void HighPass(Signal& s, double cutoffHz) {
  const double k = 1.0 - std::exp(-kTau * cutoffHz / kRate);
  double low = 0.0;
  const int passes = s.isLooping ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (float& x : s.data) {
      // Tracks the low part, which is then subtracted; low must be updated before x is
      // overwritten.
      low += k * (x - low);
      if (pass == passes - 1) x = float(x - low);
    }
}

void Reverb(Signal& s, double roomSeconds, double wet) {
  // Delay lengths of the classic room design at 44.1 kHz, scaled to our rate.
  const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
  const int allPassLengths[] = {556, 441, 341};
  const double scale = double(kRate) / 44100.0;

  struct Comb {
    std::vector<double> line;
    size_t at = 0;
    double feedback = 0, damped = 0;
  };
  struct AllPass {
    std::vector<double> line;
    size_t at = 0;
  };
  std::vector<Comb> combs;
  for (int length : combLengths) {
    Comb c;
    // At half the design rate, 1116 becomes 558 samples; a room of 1 s then gives a feedback of
    // about 0.84.
    c.line.assign(size_t(length * scale), 0.0);
    // Each comb falls 60 dB over roomSeconds.
    c.feedback = std::pow(10.0, -3.0 * double(c.line.size()) / kRate / roomSeconds);
    combs.push_back(std::move(c));
  }
  std::vector<AllPass> allPasses;
  for (int length : allPassLengths) allPasses.push_back(AllPass{std::vector<double>(size_t(length * scale), 0.0)});

  const std::vector<float> dry = s.data;
  const int passes = s.isLooping ? 2 : 1;
  // The delay lines are not cleared between passes, which carries a loop's tail into its start.
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t i = 0; i < dry.size(); ++i) {
      const double in = dry[i] * 0.2;
      double sum = 0.0;
      for (Comb& c : combs) {
        const double y = c.line[c.at];
        c.damped = 0.65 * y + 0.35 * c.damped;  // walls soak up the highs
        c.line[c.at] = in + c.feedback * c.damped;
        c.at = (c.at + 1) % c.line.size();
        sum += y;
      }
      // These run in series: each takes the previous one's output through sum.
      for (AllPass& a : allPasses) {
        const double delayed = a.line[a.at];
        const double y = -sum + delayed;
        a.line[a.at] = sum + 0.5 * delayed;
        a.at = (a.at + 1) % a.line.size();
        sum = y;
      }
      if (pass == passes - 1) s.data[i] = float(dry[i] + wet * sum);
    }
  }
}

void Finish(Signal& s, double peak, double fadeSeconds) {
  if (s.data.empty()) return;
  // The mean goes first, since removing it after the fades would lift the silent ends off zero.
  // Scaling comes last because both earlier steps change the loudest sample.
  const double mean = std::accumulate(s.data.begin(), s.data.end(), 0.0) / double(s.size());
  for (float& x : s.data) x = float(x - mean);
  if (!s.isLooping) {
    const size_t fade = std::min(s.size(), size_t(fadeSeconds * kRate));
    // Counts back from the end, so i = 0 silences the very last sample.
    for (size_t i = 0; i < fade; ++i) s.data[s.size() - 1 - i] *= float(double(i) / double(fade));
    // A short fade-in too, so the first sample never jumps from silence.
    const size_t in = std::min(s.size(), size_t(0.001 * kRate));
    for (size_t i = 0; i < in; ++i) s.data[i] *= float(double(i) / double(in));
  }
  float loudest = 0.0f;
  for (float x : s.data) loudest = std::max(loudest, std::abs(x));
  // A silent signal stays as it is, avoiding a division by zero.
  if (loudest > 0.0f)
    for (float& x : s.data) x = float(x * peak / loudest);
}

std::vector<int16_t> ToPcm(const Signal& s) {
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    out[i] = int16_t(std::clamp<long>(std::lround(double(s.data[i]) * 32767.0), -32768, 32767));
  return out;
}

}  // namespace sounds

#pragma once
// A small synthesiser toolkit for the game's sound effects and music: oscillators,
// envelopes, filters, noise and a room reverb, all writing into float buffers at one
// sample rate. Everything is deterministic: noise comes from a seeded xorshift, never
// from the standard library's distributions.

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace sounds {

constexpr int kRate = 22050;  // samples per second
constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;

double Midi(double note);  // frequency in Hz of a MIDI note number (69 = A4 = 440 Hz)

// A mono buffer. A looping buffer wraps writes past its end onto its start, so a note
// that rings over the loop point is heard at the beginning, as it would be in playback.
struct Signal {
  explicit Signal(double seconds, bool looping = false);
  std::vector<float> data;
  bool isLooping = false;

  size_t size() const { return data.size(); }
  double seconds() const { return double(data.size()) / kRate; }
  // Adds v at sample i (wrapped when looping, dropped past the end otherwise).
  void Add(long long i, float v);
  void Mix(const Signal& other, double startSeconds, float gain);
};

// Deterministic noise in [-1, 1).
struct Noise {
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float Next();
  uint32_t state;
};

// Amplitude over a note: a linear attack, an exponential decay (tau seconds; 0 = none)
// and a linear release into the note's end.
struct Envelope {
  double attack = 0.005;
  double decay = 0.0;
  double release = 0.02;
  double At(double t, double length) const;
};

enum class Wave { Sine, Triangle, Square, Saw };

// ---- sources (they add into the signal) ---------------------------------------------------
using Curve = std::function<double(double t)>;  // a value over seconds since the note began

// One oscillator note with a frequency curve (Hz). Square and saw are band-limited.
void Tone(Signal& out, double start, double length, const Curve& hz, Wave wave, const Envelope& env, float gain);
void Tone(Signal& out, double start, double length, double hz, Wave wave, const Envelope& env, float gain);
// A struck bell or chime: inharmonic partials (ratio to the base), each decaying with
// its own time (seconds), weighted.
struct Partial { double ratio, weight, decay; };
void Bell(Signal& out, double start, double length, double hz, const std::vector<Partial>& partials, float gain);
// A soft electric piano: two-operator FM whose brightness fades as the note rings.
void EPiano(Signal& out, double start, double length, double hz, float gain);
// Noise through a band-pass whose centre (Hz) and width (Q) may move.
void NoiseBand(Signal& out, Noise& noise, double start, double length, const Curve& centreHz, double q,
               const Envelope& env, float gain);

// Keeps only the bands of a voice: parallel band-passes (centre Hz over time, Q, weight),
// the way a mouth or snout shapes a buzzing source into a vowel.
struct Formant { Curve centreHz; double q, weight; };
void Shape(Signal& s, const std::vector<Formant>& formants);

// ---- whole-signal processing ---------------------------------------------------------------
void LowPass(Signal& s, double cutoffHz);
void HighPass(Signal& s, double cutoffHz);
// A small room: parallel combs into all-passes, mixed in at wet. A looping signal is
// processed as if it had already played once, so the tail of its end rings into its start.
void Reverb(Signal& s, double roomSeconds, double wet);
// Removes the mean, fades the last fadeSeconds to silence (not for loops) and scales the
// loudest sample to peak.
void Finish(Signal& s, double peak, double fadeSeconds = 0.01);

// 16-bit samples, rounded and clipped.
std::vector<int16_t> ToPcm(const Signal& s);

}  // namespace sounds

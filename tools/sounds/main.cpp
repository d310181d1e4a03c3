// shopfloor_sounds: writes every sound of the game, effects and music, as a 16-bit mono
// WAV file at 22050 Hz into the folder given (assets/Sounds). The output depends on
// nothing but this program, so running it twice gives the same files; a file whose
// bytes would not change is left untouched. The committed sounds are the game's; the
// build only compares them with what this program makes (`make sounds` rewrites them).
//
//   shopfloor_sounds OUTPUT_DIR        write the sounds
//   shopfloor_sounds --check DIR       name every sound in DIR that differs; exit 1 if any
//   shopfloor_sounds --report DIR      the same, as warnings, always exit 0 (the build)
//   shopfloor_sounds --list            print their names

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Dsp.h"
#include "engine/audio/WavFile.h"

using namespace sounds;

namespace {

// A curve that glides from a to b over the first `seconds`, evenly in pitch.
Curve Glide(double a, double b, double seconds) {
  return [=](double t) { return a * std::pow(b / a, std::min(1.0, t / seconds)); };
}
Curve Fixed(double v) {
  return [=](double) { return v; };
}

// Struck metal: glockenspiel, register bell, coins.
const std::vector<Partial> kGlock = {{1.0, 1.0, 0.55}, {2.76, 0.35, 0.18}, {5.40, 0.15, 0.08}, {8.93, 0.06, 0.04}};
const std::vector<Partial> kCoin = {{1.0, 1.0, 0.07}, {2.32, 0.6, 0.05}, {4.25, 0.3, 0.03}};
const std::vector<Partial> kSoftBell = {{1.0, 1.0, 0.8}, {2.0, 0.3, 0.4}, {3.0, 0.1, 0.2}};

// ---- interface ----------------------------------------------------------------------------

// A button press: a short, soft wooden tick.
Signal ButtonClick() {
  Signal s(0.07);
  Noise noise(11);
  Tone(s, 0.0, 0.06, Glide(1900, 1150, 0.03), Wave::Sine, {0.001, 0.012, 0.01}, 0.6f);
  NoiseBand(s, noise, 0.0, 0.02, Fixed(4200), 1.5, {0.0005, 0.004, 0.005}, 0.35f);
  Finish(s, 0.45);
  return s;
}

// A panel comes up: a bubbly pop that rises, and a little blip after it.
Signal PopupSfx() {
  Signal s(0.26);
  Tone(s, 0.0, 0.12, Glide(260, 920, 0.05), Wave::Sine, {0.002, 0.04, 0.03}, 0.8f);
  Tone(s, 0.075, 0.12, Glide(1100, 1350, 0.02), Wave::Sine, {0.002, 0.03, 0.04}, 0.35f);
  Finish(s, 0.5);
  return s;
}

// Something new appears: a quick rising sparkle over a soft sweep.
Signal PowerupAppear() {
  Signal s(0.9);
  const double notes[] = {84, 86, 88, 91, 93, 96};  // C6 D6 E6 G6 A6 C7
  for (int i = 0; i < 6; ++i) Bell(s, 0.05 * i, 0.45, Midi(notes[i]), kGlock, 0.4f);
  Tone(s, 0.0, 0.35, Glide(420, 1700, 0.32), Wave::Sine, {0.05, 0.0, 0.1}, 0.18f);
  Reverb(s, 0.8, 0.3);
  Finish(s, 0.55, 0.08);
  return s;
}

// A reward is handed out: three rising notes, then a bright chord that rings.
Signal RewardSfx() {
  Signal s(1.3);
  Bell(s, 0.00, 0.4, Midi(79), kGlock, 0.45f);  // G5
  Bell(s, 0.09, 0.4, Midi(84), kGlock, 0.45f);  // C6
  Bell(s, 0.18, 0.4, Midi(88), kGlock, 0.45f);  // E6
  for (double n : {84.0, 88.0, 91.0}) Bell(s, 0.30, 1.0, Midi(n), kGlock, 0.4f);
  for (double n : {72.0, 76.0, 79.0}) EPiano(s, 0.30, 0.9, Midi(n), 0.18f);
  Reverb(s, 1.0, 0.28);
  Finish(s, 0.65, 0.15);
  return s;
}

// An upgrade on a screen: a whoosh upwards into a two-note chime (a fifth).
Signal UpgradeUiSfx() {
  Signal s(0.8);
  Noise noise(23);
  NoiseBand(s, noise, 0.0, 0.26, Glide(500, 4200, 0.24), 2.5, {0.06, 0.0, 0.08}, 0.3f);
  Bell(s, 0.18, 0.5, Midi(84), kGlock, 0.5f);  // C6
  Bell(s, 0.30, 0.5, Midi(91), kGlock, 0.5f);  // G6
  Reverb(s, 0.7, 0.2);
  Finish(s, 0.6, 0.1);
  return s;
}

// A level is won: a short brass fanfare ending on a held major chord.
Signal Victory() {
  Signal brass(2.1);
  struct Note { double at, length, note; };
  const Note line[] = {{0.00, 0.16, 67}, {0.15, 0.16, 72}, {0.30, 0.16, 76},
                       {0.45, 0.32, 79}, {0.76, 0.16, 76}, {0.91, 1.10, 79}};
  for (const Note& n : line) {
    const double hz = Midi(n.note);
    const bool held = n.length > 0.5;
    Curve pitch = held ? Curve([hz](double t) { return hz * (1.0 + 0.006 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.3)); })
                       : Fixed(hz);
    Tone(brass, n.at, n.length, pitch, Wave::Saw, {0.02, held ? 0.9 : 0.0, 0.05}, 0.35f);
    Tone(brass, n.at, n.length, pitch, Wave::Square, {0.02, held ? 0.9 : 0.0, 0.05}, 0.12f);
  }
  for (double n : {60.0, 64.0, 67.0}) Tone(brass, 0.91, 1.1, Midi(n), Wave::Saw, {0.05, 0.9, 0.2}, 0.16f);
  LowPass(brass, 2600);
  Reverb(brass, 1.4, 0.25);
  Finish(brass, 0.7, 0.2);
  return brass;
}

// A level is lost: four sad notes sliding down, the last one wobbling.
Signal GameOver() {
  Signal s(1.7);
  const double notes[] = {67, 66, 65, 64};  // G4 F#4 F4 E4
  for (int i = 0; i < 4; ++i) {
    const double hz = Midi(notes[i]);
    const bool last = i == 3;
    const double length = last ? 0.85 : 0.3;
    Curve pitch = [hz, last](double t) {
      const double droop = 1.0 - 0.015 * std::min(1.0, t / 0.25);
      return hz * droop * (last ? 1.0 + 0.012 * std::sin(kTau * 6.0 * t) : 1.0);
    };
    Tone(s, 0.32 * i, length, pitch, Wave::Saw, {0.03, 0.0, last ? 0.35 : 0.06}, 0.3f);
    Tone(s, 0.32 * i, length, pitch, Wave::Triangle, {0.03, 0.0, last ? 0.35 : 0.06}, 0.3f);
  }
  LowPass(s, 1400);
  Reverb(s, 0.9, 0.18);
  Finish(s, 0.45, 0.12);
  return s;
}

// ---- money and goods --------------------------------------------------------------------

// Money flies: a light whoosh with two coins glinting in it. It repeats quickly while a
// pile is taken, so it is short and soft.
Signal DolarFly() {
  Signal s(0.36);
  Noise noise(31);
  NoiseBand(s, noise, 0.0, 0.3, Glide(700, 3600, 0.28), 2.5, {0.08, 0.0, 0.12}, 0.35f);
  Bell(s, 0.16, 0.15, 2900, kCoin, 0.35f);
  Bell(s, 0.22, 0.13, 3650, kCoin, 0.28f);
  Finish(s, 0.45);
  return s;
}

// The player takes goods: a soft pop that goes up.
Signal PickItem() {
  Signal s(0.15);
  Tone(s, 0.0, 0.14, Glide(320, 760, 0.06), Wave::Sine, {0.002, 0.05, 0.03}, 0.8f);
  Tone(s, 0.0, 0.08, Glide(640, 1520, 0.06), Wave::Triangle, {0.002, 0.025, 0.02}, 0.12f);
  Finish(s, 0.55);
  return s;
}

// The player puts goods down: a round plop that falls, with a little body under it.
Signal DropItem() {
  Signal s(0.18);
  Noise noise(37);
  Tone(s, 0.0, 0.15, Glide(560, 210, 0.08), Wave::Sine, {0.002, 0.05, 0.03}, 0.75f);
  Tone(s, 0.0, 0.12, 110, Wave::Sine, {0.002, 0.035, 0.03}, 0.4f);
  NoiseBand(s, noise, 0.0, 0.03, Fixed(900), 1.2, {0.001, 0.006, 0.01}, 0.2f);
  Finish(s, 0.55);
  return s;
}

// A box is packed: two cardboard flaps fold, then a strip of tape zips over them.
Signal PackOrder() {
  Signal s(0.5);
  Noise noise(41);
  for (double at : {0.0, 0.1}) {
    NoiseBand(s, noise, at, 0.07, Fixed(420), 0.8, {0.002, 0.025, 0.02}, 0.6f);
    Tone(s, at, 0.08, Glide(140, 80, 0.05), Wave::Sine, {0.002, 0.03, 0.02}, 0.45f);
  }
  Curve zip = Glide(1400, 5200, 0.2);
  Envelope tape{0.01, 0.0, 0.05};
  Signal strip(0.5);
  NoiseBand(strip, noise, 0.22, 0.22, zip, 3.0, tape, 0.4f);
  // The tape comes off the roll in tiny stutters.
  for (size_t i = 0; i < strip.size(); ++i) strip.data[i] *= float(0.65 + 0.35 * std::sin(kTau * 70.0 * double(i) / kRate));
  s.Mix(strip, 0.0, 1.0f);
  Finish(s, 0.55, 0.03);
  return s;
}

// A payment: the cash register's mechanical clack, its bell, and coins settling.
Signal CashIn() {
  Signal s(0.95);
  Noise noise(43);
  for (double at : {0.0, 0.045}) {
    NoiseBand(s, noise, at, 0.04, Fixed(2600), 1.0, {0.0005, 0.008, 0.01}, 0.5f);
    Tone(s, at, 0.05, 190, Wave::Sine, {0.001, 0.02, 0.02}, 0.4f);
  }
  Bell(s, 0.07, 0.85, Midi(96), kGlock, 0.6f);    // C7: the "ching"
  Bell(s, 0.075, 0.85, Midi(100), kGlock, 0.4f);  // E7 above it
  Noise jingle(47);
  for (int i = 0; i < 6; ++i) {
    const double at = 0.12 + 0.05 * i + 0.02 * jingle.Next();
    Bell(s, at, 0.1, 3000 + 700 * (jingle.Next() + 1.0), kCoin, 0.12f);
  }
  Reverb(s, 0.6, 0.15);
  Finish(s, 0.7, 0.12);
  return s;
}

// A shop upgrade is bought: four quick notes climbing an octave.
Signal UpgradeSfx() {
  Signal s(0.65);
  const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    Tone(s, 0.07 * i, 0.26, Midi(notes[i]), Wave::Square, {0.003, 0.09, 0.04}, 0.22f);
    Tone(s, 0.07 * i, 0.26, Midi(notes[i]), Wave::Sine, {0.003, 0.12, 0.04}, 0.35f);
  }
  Bell(s, 0.28, 0.35, Midi(96), kGlock, 0.2f);
  LowPass(s, 5000);
  Reverb(s, 0.6, 0.18);
  Finish(s, 0.6, 0.08);
  return s;
}

// A new location is unlocked: a glockenspiel arpeggio over a warm chord.
Signal BuildUnlocked() {
  Signal s(1.5);
  const double notes[] = {79, 84, 88, 91};  // G5 C6 E6 G6
  for (int i = 0; i < 4; ++i) Bell(s, 0.09 * i, 0.9, Midi(notes[i]), kGlock, 0.45f);
  for (double n : {60.0, 64.0, 67.0, 72.0}) EPiano(s, 0.27, 1.1, Midi(n), 0.16f);
  Reverb(s, 1.2, 0.25);
  Finish(s, 0.7, 0.2);
  return s;
}

// ---- vans and the thief -------------------------------------------------------------------

// A van arrives with an order: its two-tone horn, beep-beep.
Signal OrderCarAlert() {
  Signal horn(0.75);
  for (auto [at, length] : {std::pair{0.0, 0.17}, std::pair{0.25, 0.36}}) {
    for (double hz : {415.3, 523.25}) {  // the usual horn pair, a major third apart
      Tone(horn, at, length, hz, Wave::Saw, {0.01, 0.0, 0.03}, 0.3f);
      Tone(horn, at, length, hz * 1.003, Wave::Square, {0.01, 0.0, 0.03}, 0.1f);
    }
  }
  LowPass(horn, 2200);
  HighPass(horn, 200);
  Finish(horn, 0.6, 0.03);
  return horn;
}

// A van drives off: the engine revs up and pulls away into the distance.
Signal CarGo() {
  Signal s(1.7);
  Noise noise(53);
  const double length = 1.65;
  Envelope away{0.15, 0.0, 0.9};
  Curve rev = [](double t) {
    const double base = 48.0 * std::pow(2.0, std::min(1.0, t / 0.9));  // 48 -> 96 Hz
    return base * (1.0 + 0.04 * std::sin(kTau * 9.0 * t));
  };
  Tone(s, 0.0, length, rev, Wave::Saw, away, 0.5f);
  Tone(s, 0.0, length, [&](double t) { return rev(t) * 2.0; }, Wave::Square, away, 0.15f);
  NoiseBand(s, noise, 0.0, length, Glide(300, 900, 1.0), 1.5, away, 0.25f);
  LowPass(s, 1100);
  Finish(s, 0.42, 0.2);
  return s;
}

// The thief grabs the takings: a quick swipe down, then two sneaky low plucks.
Signal Thief() {
  Signal s(0.72);
  Noise noise(59);
  NoiseBand(s, noise, 0.0, 0.24, Glide(4200, 500, 0.22), 3.0, {0.02, 0.0, 0.08}, 0.45f);
  Tone(s, 0.28, 0.18, Midi(52), Wave::Triangle, {0.003, 0.07, 0.04}, 0.55f);  // E3
  Tone(s, 0.46, 0.24, Midi(51), Wave::Triangle, {0.003, 0.09, 0.06}, 0.55f);  // Eb3
  Tone(s, 0.28, 0.18, Midi(64), Wave::Sine, {0.003, 0.05, 0.04}, 0.15f);
  Tone(s, 0.46, 0.24, Midi(63), Wave::Sine, {0.003, 0.06, 0.06}, 0.15f);
  Finish(s, 0.65, 0.05);
  return s;
}

// ---- farm machines start --------------------------------------------------------------------

// The pig pen starts: a short snorty "oink-oink".
Signal PigStart() {
  Signal s(0.48);
  Noise noise(61);
  for (auto [at, length] : {std::pair{0.0, 0.17}, std::pair{0.22, 0.22}}) {
    Curve pitch = [length](double t) { return 170.0 + 80.0 * std::sin(kPi * std::min(1.0, t / length)); };
    Tone(s, at, length, pitch, Wave::Saw, {0.02, 0.0, 0.05}, 0.6f);
    NoiseBand(s, noise, at, length, Fixed(600), 0.9, {0.02, 0.0, 0.05}, 0.35f);  // the snort
  }
  Shape(s, {{Fixed(650), 4.0, 1.0}, {Fixed(1400), 5.0, 0.6}, {Fixed(2600), 6.0, 0.2}});
  Finish(s, 0.6, 0.04);
  return s;
}

// The dairy starts: a cow's low "mooo" opening from a hum into a vowel.
Signal CowStart() {
  Signal s(1.15);
  const double length = 1.1;
  Curve pitch = [](double t) {
    const double contour = t < 0.35 ? 100.0 + 25.0 * t / 0.35 : 125.0 - 30.0 * std::min(1.0, (t - 0.35) / 0.75);
    return contour * (1.0 + 0.01 * std::sin(kTau * 5.0 * t));
  };
  Tone(s, 0.0, length, pitch, Wave::Saw, {0.15, 0.0, 0.3}, 0.7f);
  // Mouth closed ("m") for a moment, then opening towards "oo-ah".
  Curve first = [](double t) { return 280.0 + 420.0 * std::min(1.0, std::max(0.0, t - 0.12) / 0.5); };
  Curve second = [](double t) { return 800.0 + 400.0 * std::min(1.0, std::max(0.0, t - 0.12) / 0.5); };
  Shape(s, {{first, 3.0, 1.0}, {second, 4.0, 0.5}, {Fixed(2400), 6.0, 0.1}});
  Finish(s, 0.6, 0.15);
  return s;
}

// The hen house starts: "buk, buk, bawk!".
Signal HenStart() {
  Signal s(0.62);
  struct Cluck { double at, length, from, to; };
  const Cluck clucks[] = {{0.0, 0.07, 480, 720}, {0.13, 0.07, 500, 760}, {0.27, 0.2, 520, 900}};
  for (const Cluck& c : clucks) {
    Curve pitch = [c](double t) {
      const double x = std::min(1.0, t / c.length);
      return c.from + (c.to - c.from) * std::sin(kPi * 0.75 * x);
    };
    Tone(s, c.at, c.length, pitch, Wave::Saw, {0.005, 0.0, 0.03}, 0.5f);
  }
  Shape(s, {{Fixed(1100), 3.0, 1.0}, {Fixed(2500), 4.0, 0.5}});
  Finish(s, 0.55, 0.04);
  return s;
}

// ---- music ----------------------------------------------------------------------------------

// The in-game music: eight bars at 80 beats a minute in F major (24 s), electric piano
// chords over a round bass, a soft pad, a bell melody and a quiet shaker. It is written
// on a looping buffer, so whatever rings past the last bar is heard under the first and
// the loop point cannot click.
Signal Music() {
  constexpr double beat = 0.75;
  constexpr double bar = 4 * beat;
  Signal mix(8 * bar, true);
  Signal keys(8 * bar, true), bass(8 * bar, true), pad(8 * bar, true), bells(8 * bar, true), shaker(8 * bar, true);

  struct Chord { double bassNote; std::vector<double> notes; };
  const Chord chords[] = {
      {41, {53, 57, 60, 64}},  // Fmaj7
      {38, {50, 53, 57, 60}},  // Dm7
      {34, {50, 53, 57, 62}},  // Bbmaj7
      {36, {55, 58, 60, 65}},  // C7sus4
      {41, {53, 57, 60, 64}},  // Fmaj7
      {45, {52, 55, 57, 60}},  // Am7
      {34, {50, 53, 57, 62}},  // Bbmaj7
      {36, {52, 55, 58, 60}},  // C7
  };
  for (int b = 0; b < 8; ++b) {
    const double at = b * bar;
    const Chord& c = chords[b];
    for (size_t i = 0; i < c.notes.size(); ++i) {
      EPiano(keys, at + 0.012 * double(i), 2.7, Midi(c.notes[i]), 0.2f);                 // struck, lightly strummed
      EPiano(keys, at + 2.5 * beat + 0.01 * double(i), 1.2, Midi(c.notes[i]), 0.1f);     // answered softly
      for (double detune : {-0.06, 0.06})
        Tone(pad, at, bar + 0.8, Midi(c.notes[i] + 12 + detune), Wave::Triangle, {0.9, 0.0, 0.9}, 0.05f);
    }
    const double root = Midi(c.bassNote), fifth = Midi(c.bassNote + 7);
    for (auto [when, length, hz] : {std::tuple{0.0, 1.4, root}, std::tuple{2.0, 0.65, fifth}, std::tuple{3.0, 0.7, root}}) {
      Tone(bass, at + when * beat, length, hz, Wave::Sine, {0.01, 0.9, 0.12}, 0.5f);
      Tone(bass, at + when * beat, length, hz, Wave::Triangle, {0.01, 0.5, 0.12}, 0.15f);
    }
  }

  struct Note { int bar; double beat, length, note; };
  const Note melody[] = {
      {0, 0, 1.5, 69}, {0, 1.5, 0.5, 72}, {0, 2, 1, 74}, {0, 3, 1, 72},
      {1, 0, 2, 69},   {1, 2, 1, 65},     {1, 3, 1, 67},
      {2, 0, 1.5, 74}, {2, 1.5, 0.5, 72}, {2, 2, 2, 69},
      {3, 0, 3, 67},
      {4, 0, 1, 72},   {4, 1, 0.5, 69},   {4, 1.5, 0.5, 72}, {4, 2, 2, 77},
      {5, 0, 1.5, 76}, {5, 1.5, 0.5, 74}, {5, 2, 2, 72},
      {6, 0, 1, 74},   {6, 1, 1, 72},     {6, 2, 1, 69},     {6, 3, 1, 67},
      {7, 0, 1, 70},   {7, 1, 1, 69},     {7, 2, 2, 67},
  };
  for (const Note& n : melody)
    Bell(bells, n.bar * bar + n.beat * beat, n.length * beat + 0.6, Midi(n.note), kSoftBell, 0.3f);

  Noise noise(71);
  for (int eighth = 0; eighth < 64; ++eighth) {
    const bool offbeat = eighth % 2 == 1;
    NoiseBand(shaker, noise, eighth * beat / 2, 0.09, Fixed(7000), 1.2, {0.004, 0.025, 0.03}, offbeat ? 0.06f : 0.035f);
  }

  LowPass(pad, 1500);
  LowPass(bass, 600);
  mix.Mix(keys, 0.0, 1.0f);
  mix.Mix(bass, 0.0, 1.0f);
  mix.Mix(pad, 0.0, 1.0f);
  mix.Mix(bells, 0.0, 1.0f);
  mix.Mix(shaker, 0.0, 1.0f);
  Reverb(mix, 1.8, 0.35);
  Finish(mix, 0.6);
  return mix;
}

struct Clip {
  const char* name;
  Signal (*make)();
};

const Clip kClips[] = {
    {"UI_btnClick", ButtonClick},
    {"UI_gameover", GameOver},
    {"UI_popup_sfx", PopupSfx},
    {"UI_powerup_appear", PowerupAppear},
    {"UI_reward_sfx", RewardSfx},
    {"UI_upgrade_sfx", UpgradeUiSfx},
    {"UI_victory", Victory},
    {"sfx_dolarFly", DolarFly},
    {"sfx_buildUnlocked", BuildUnlocked},
    {"sfx_pickItem", PickItem},
    {"sfx_dropItem", DropItem},
    {"sfx_packOrder", PackOrder},
    {"sfx_cashIn", CashIn},
    {"sfx_upgrade", UpgradeSfx},
    {"sfx_orderCarAlert", OrderCarAlert},
    {"sfx_carGo", CarGo},
    {"sfx_thief", Thief},
    {"sfx_pigStart", PigStart},
    {"sfx_cowStart", CowStart},
    {"sfx_henStart", HenStart},
    {"bgm_03", Music},
};

// Writes the bytes unless the file already holds them; through a temporary file and a
// rename, so a build running at the same time never reads half a sound.
bool WriteIfChanged(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, bool& changed) {
  changed = false;
  {
    std::ifstream in(file, std::ios::binary);
    if (in) {
      const std::vector<uint8_t> old{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      if (old == bytes) return true;
    }
  }
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  changed = true;
  return true;
}

std::vector<uint8_t> Render(const Clip& c) {
  const Signal signal = c.make();
  sf::PcmSound sound;
  sound.sampleRate = kRate;
  sound.channels = 1;
  sound.samples = ToPcm(signal);
  return sf::WavFile::Encode(sound);
}

// Compares every sound with its file in dir; one line for each that differs or is
// missing. Returns the number of such sounds.
int CountDrift(const std::filesystem::path& dir, const char* prefix) {
  int drifted = 0;
  for (const Clip& c : kClips) {
    const std::filesystem::path file = dir / (std::string(c.name) + ".wav");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s%s is missing: run `make sounds`\n", prefix, file.string().c_str());
      ++drifted;
      continue;
    }
    const std::vector<uint8_t> stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (stored != Render(c)) {
      std::fprintf(stderr, "%s%s differs from what tools/sounds makes: run `make sounds`\n", prefix,
                   file.string().c_str());
      ++drifted;
    }
  }
  return drifted;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string arg = argc >= 2 ? argv[1] : "";
  const bool isCheck = arg == "--check" || arg == "--report";
  if (argc != (isCheck ? 3 : 2)) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR | --check DIR | --report DIR | --list\n", argv[0]);
    return 2;
  }
  if (arg == "--list") {
    for (const Clip& c : kClips) std::printf("%s\n", c.name);
    return 0;
  }
  if (isCheck) {
    const bool isReport = arg == "--report";
    const int drifted = CountDrift(argv[2], isReport ? "warning: " : "");
    return drifted > 0 && !isReport ? 1 : 0;
  }

  const std::filesystem::path dir = arg;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  int written = 0;
  for (const Clip& c : kClips) {
    bool changed = false;
    const std::filesystem::path file = dir / (std::string(c.name) + ".wav");
    if (!WriteIfChanged(file, Render(c), changed)) {
      std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
      return 1;
    }
    written += changed ? 1 : 0;
  }
  std::printf("%zu sounds in %s (%d rewritten)\n", std::size(kClips), dir.string().c_str(), written);
  return 0;
}

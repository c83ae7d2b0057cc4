// Recipes for the game's sounds and the data-driven generators.
#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_table.h"
#include "platform/core/asset.h"
#include "sound_builder.h"

namespace nk::desktop {

namespace {
float N(int midi) { return SoundBuilder::NoteHz(midi); }
constexpr float MAX_SECONDS = 600;

void Cash(SoundBuilder& b) {
  // The drawer's rattle, then the bell.
  b.Noise(0.0f, 0.12f, 0.5f, {0.002f, 0, 1, 0.08f}, 3500, 600);
  b.Noise(0.1f, 0.06f, 0.35f, {0.002f, 0, 1, 0.05f}, 2500, 400);
  Envelope bell{0.002f, 0, 1, 0.2f, 0.18f};
  b.Tone(Wave::Sine, 0.14f, 0.76f, N(96), 0.6f, bell);
  b.Tone(Wave::Sine, 0.14f, 0.76f, N(100), 0.45f, bell);
  b.Tone(Wave::Sine, 0.14f, 0.5f, N(108), 0.15f, {0.002f, 0, 1, 0.1f, 0.06f});
}
void ReceiveMoney(SoundBuilder& b) {
  b.Tone(Wave::Square, 0.0f, 0.12f, N(83), 0.25f, {0.003f, 0, 1, 0.03f});
  b.Tone(Wave::Square, 0.1f, 0.35f, N(88), 0.25f, {0.003f, 0, 1, 0.2f, 0.12f});
}
void Punch(SoundBuilder& b) {
  b.Tone(Wave::Sine, 0.0f, 0.28f, 160, 0.9f, {0.001f, 0, 1, 0.1f, 0.06f}, 45);
  b.Noise(0.0f, 0.08f, 0.6f, {0.001f, 0, 1, 0.05f}, 1800);
}
void Footstep(SoundBuilder& b) {
  b.Noise(0.0f, 0.13f, 0.8f, {0.002f, 0, 1, 0.1f, 0.03f}, 700, 80);
  b.Tone(Wave::Sine, 0.0f, 0.08f, 90, 0.3f, {0.001f, 0, 1, 0.06f}, 60);
}
void Footstep2(SoundBuilder& b) {
  // The other foot: a touch brighter and shorter.
  b.Noise(0.0f, 0.11f, 0.8f, {0.002f, 0, 1, 0.08f, 0.025f}, 1100, 120);
  b.Tone(Wave::Sine, 0.0f, 0.07f, 110, 0.25f, {0.001f, 0, 1, 0.05f}, 70);
}
// Seconds a recipe fills, its loop's crossfade included.
float Length(const SoundBuilder& b) { return static_cast<float>(b.frames()) / static_cast<float>(b.sampleRate()); }
void RoomTone(SoundBuilder& b) {
  // The machines of a café: the fans' rush, the mains hum and its overtones (whole periods of
  // 100 Hz, so the hum lines up where the loop joins).
  float len = Length(b);
  b.Noise(0.0f, len, 0.5f, {0.01f, 0, 1, 0.01f}, 450, 70);
  b.Noise(0.0f, len, 0.12f, {0.01f, 0, 1, 0.01f}, 3000, 1200);
  b.Tone(Wave::Sine, 0.0f, len, 100, 0.22f, {0.01f, 0, 1, 0.01f});
  b.Tone(Wave::Sine, 0.0f, len, 200, 0.08f, {0.01f, 0, 1, 0.01f});
  b.Tone(Wave::Sine, 0.0f, len, 300, 0.04f, {0.01f, 0, 1, 0.01f});
}
void StreetAmbience(SoundBuilder& b) {
  // Traffic far off, cars passing, a motorbike and a distant horn.
  float len = Length(b);
  b.Noise(0.0f, len, 0.35f, {0.01f, 0, 1, 0.01f}, 220, 40);
  const float cars[][2] = {{0.5f, 3.2f}, {4.5f, 2.6f}, {8.0f, 3.6f}};
  for (const auto& c : cars) b.Noise(c[0], c[1], 0.5f, {c[1] * 0.45f, 0, 1, c[1] * 0.5f}, 600, 90);
  b.Tone(Wave::Saw, 2.2f, 2.4f, 95, 0.12f, {1.0f, 0, 1, 1.2f}, 70, 22, 0.08f);
  b.Tone(Wave::Square, 7.0f, 0.28f, 415, 0.05f, {0.02f, 0, 1, 0.08f});
  b.Tone(Wave::Square, 7.0f, 0.28f, 523, 0.04f, {0.02f, 0, 1, 0.08f});
}
void PowerDown(SoundBuilder& b) {
  // A clunk of the breaker, then the machines winding down to silence.
  b.Tone(Wave::Sine, 0.0f, 0.2f, 120, 0.9f, {0.001f, 0, 1, 0.1f, 0.05f}, 50);
  b.Noise(0.0f, 0.06f, 0.6f, {0.001f, 0, 1, 0.04f}, 2500);
  b.Tone(Wave::Saw, 0.05f, 1.25f, 220, 0.3f, {0.01f, 0, 1, 0.6f}, 35);
  b.Noise(0.05f, 1.2f, 0.25f, {0.01f, 0, 1, 0.8f}, 600, 80);
}
void PowerUp(SoundBuilder& b) {
  // The machines winding up, and the tube lamps ticking on.
  b.Tone(Wave::Saw, 0.0f, 0.9f, 40, 0.25f, {0.3f, 0, 1, 0.2f}, 200);
  for (float t : {0.25f, 0.4f, 0.47f, 0.62f})
    b.Noise(t, 0.03f, 0.45f, {0.001f, 0, 1, 0.02f}, 6000, 1500);
  b.Tone(Wave::Sine, 0.62f, 0.4f, 100, 0.25f, {0.01f, 0, 1, 0.2f});
}
void InternetDown(SoundBuilder& b) {
  // Three falling beeps: the connection is gone.
  const float notes[] = {880, 660, 440};
  for (int i = 0; i < 3; ++i)
    b.Tone(Wave::Square, 0.16f * static_cast<float>(i), 0.13f, notes[i], 0.3f, {0.004f, 0, 1, 0.03f});
}
void FightStart(SoundBuilder& b) {
  // A scuffle: quick blows, and the onlookers' "ooh".
  for (float t : {0.0f, 0.18f, 0.33f}) {
    b.Tone(Wave::Sine, t, 0.16f, 150, 0.7f, {0.001f, 0, 1, 0.08f, 0.04f}, 50);
    b.Noise(t, 0.05f, 0.45f, {0.001f, 0, 1, 0.04f}, 1800);
  }
  b.Noise(0.3f, 1.1f, 0.35f, {0.25f, 0, 1, 0.5f}, 900, 200);
  b.Tone(Wave::Triangle, 0.3f, 1.0f, 220, 0.18f, {0.2f, 0, 1, 0.5f}, 180, 5, 0.02f);
  b.Tone(Wave::Triangle, 0.3f, 1.0f, 277, 0.12f, {0.2f, 0, 1, 0.5f}, 230, 5, 0.02f);
}
void Door(SoundBuilder& b) {
  // A creak of the hinge, then the latch.
  b.Tone(Wave::Saw, 0.0f, 0.6f, 180, 0.25f, {0.05f, 0, 1, 0.1f}, 260, 9, 0.04f);
  b.Noise(0.0f, 0.6f, 0.08f, {0.05f, 0, 1, 0.1f}, 1200, 300);
  b.Tone(Wave::Sine, 0.62f, 0.28f, 110, 0.8f, {0.001f, 0, 1, 0.15f, 0.05f}, 60);
  b.Noise(0.62f, 0.1f, 0.5f, {0.001f, 0, 1, 0.08f}, 1500);
}
void Jingle(SoundBuilder& b) {
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    b.Tone(Wave::Triangle, 0.12f * static_cast<float>(i), i == 3 ? 0.8f : 0.3f, N(notes[i]), 0.5f,
           {0.005f, 0, 1, 0.15f, 0.25f});
  b.Chord(Wave::Sine, 0.36f, 0.9f, {N(60), N(64), N(67)}, 0.3f, {0.02f, 0, 1, 0.4f});
}
void QuestInteract(SoundBuilder& b) {
  b.Tone(Wave::Triangle, 0.0f, 0.1f, N(79), 0.5f, {0.003f, 0, 1, 0.04f});
  b.Tone(Wave::Triangle, 0.08f, 0.17f, N(86), 0.5f, {0.003f, 0, 1, 0.1f, 0.08f});
}
void Click(SoundBuilder& b) {
  b.Tone(Wave::Square, 0.0f, 0.05f, 1400, 0.3f, {0.001f, 0, 1, 0.03f, 0.01f});
}
void Pop(SoundBuilder& b) {
  b.Tone(Wave::Sine, 0.0f, 0.14f, 300, 0.8f, {0.002f, 0, 1, 0.08f}, 900);
}
void Error(SoundBuilder& b) {
  b.Tone(Wave::Square, 0.0f, 0.15f, 196, 0.3f, {0.003f, 0, 1, 0.03f});
  b.Tone(Wave::Square, 0.17f, 0.18f, 147, 0.3f, {0.003f, 0, 1, 0.06f});
}
void Fart(SoundBuilder& b) {
  b.Tone(Wave::Square, 0.0f, 0.65f, 95, 0.5f, {0.02f, 0, 1, 0.2f}, 60, 23, 0.25f);
  b.Noise(0.0f, 0.65f, 0.2f, {0.02f, 0, 1, 0.2f}, 400);
}
void Duck(SoundBuilder& b) {
  b.Tone(Wave::Saw, 0.0f, 0.3f, 520, 0.4f, {0.01f, 0, 1, 0.1f}, 380, 30, 0.05f);
  b.Tone(Wave::Square, 0.0f, 0.3f, 1040, 0.1f, {0.01f, 0, 1, 0.1f}, 760);
}
void Casino(SoundBuilder& b) {
  // Reels ticking to a stop, then a win chime.
  for (int i = 0; i < 8; ++i)
    b.Noise(0.07f * static_cast<float>(i), 0.03f, 0.3f, {0.001f, 0, 1, 0.02f}, 5000, 1500);
  const int notes[] = {76, 79, 84, 88};
  for (int i = 0; i < 4; ++i)
    b.Tone(Wave::Sine, 0.6f + 0.08f * static_cast<float>(i), 0.5f, N(notes[i]), 0.45f, {0.002f, 0, 1, 0.2f, 0.15f});
}

// A loop of whole bars: each bar's chord, a bass on every beat, a hat between beats and a small
// tune. Every note ends inside its bar, so the loop joins itself without a seam.
void Bars(SoundBuilder& b, float bpm, const int (&chords)[4][3], const int (&tune)[16], bool hats) {
  float beat = 60.0f / bpm, bar = beat * 4;
  for (int c = 0; c < 4; ++c) {
    float t0 = bar * static_cast<float>(c);
    b.Chord(Wave::Triangle, t0, bar, {N(chords[c][0]), N(chords[c][1]), N(chords[c][2])}, 0.28f,
            {0.08f, 0, 1, 0.35f});
    for (int k = 0; k < 4; ++k) {
      float t = t0 + beat * static_cast<float>(k);
      b.Tone(Wave::Sine, t, beat * 0.9f, N(chords[c][0] - 24), 0.45f, {0.005f, 0, 1, 0.1f, 0.25f});
      if (hats) b.Noise(t + beat * 0.5f, 0.05f, 0.12f, {0.001f, 0, 1, 0.04f}, 0, 6000);
      int note = tune[c * 4 + k];
      if (note > 0) b.Tone(Wave::Square, t, beat * 0.8f, N(note), 0.07f, {0.01f, 0, 1, 0.12f, 0.3f});
    }
  }
}
void Music(SoundBuilder& b) {
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int tune[16] = {72, 76, 79, 76, 72, 69, 72, 0, 69, 72, 77, 72, 71, 74, 79, 0};
  Bars(b, 96, chords, tune, true);
}
void MenuMusic(SoundBuilder& b) {
  const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
  const int tune[16] = {76, 0, 72, 0, 77, 0, 72, 0, 79, 0, 76, 0, 74, 0, 71, 0};
  Bars(b, 80, chords, tune, false);
}

// Natural lengths of the loops: four bars.
constexpr float Loop(float bpm) { return 4 * 4 * 60.0f / bpm; }

const std::vector<SoundRecipe> RECIPES = {
    {"cash", 0.9f, false, Cash},
    {"receiveMoney", 0.45f, false, ReceiveMoney},
    {"punch", 0.3f, false, Punch},
    {"punchHit", 0.3f, false, Punch},
    {"footstep", 0.14f, false, Footstep},
    {"footstep2", 0.12f, false, Footstep2},
    {"roomTone", 8.0f, true, RoomTone, 0.5f},
    {"streetAmbience", 12.0f, true, StreetAmbience, 1.0f},
    {"powerDown", 1.35f, false, PowerDown},
    {"powerUp", 1.05f, false, PowerUp},
    {"internetDown", 0.5f, false, InternetDown},
    {"fightStart", 1.45f, false, FightStart},
    {"door", 0.9f, false, Door},
    {"jingle", 1.3f, false, Jingle},
    {"questFinish", 1.3f, false, Jingle},
    {"questInteract", 0.25f, false, QuestInteract},
    {"click", 0.06f, false, Click},
    {"pop", 0.15f, false, Pop},
    {"error", 0.36f, false, Error},
    {"fart", 0.7f, false, Fart},
    {"duck", 0.32f, false, Duck},
    {"CasinoMedium", 1.2f, false, Casino},
    {"music", Loop(96), true, Music},
    {"menuMusic", Loop(80), true, MenuMusic},
};

// ---------------------------------------------------------------- the café's threats

void Fuse(SoundBuilder& b) {
  // A fuse burning: a steady hiss with crackles, looped while it burns.
  float len = Length(b);
  b.Noise(0.0f, len, 0.35f, {0.01f, 0, 1, 0.01f}, 7000, 2500);
  for (int i = 0; i < 14; ++i) {
    float t = 0.07f + 0.137f * static_cast<float>(i) + 0.03f * static_cast<float>((i * 7) % 3);
    b.Noise(t, 0.02f, 0.5f, {0.001f, 0, 1, 0.015f}, 9000, 3000);
  }
}
void Explosion(SoundBuilder& b) {
  // The blast's crack, its boom falling away, and the rumble and debris after it.
  b.Noise(0.0f, 0.12f, 1.0f, {0.001f, 0, 1, 0.08f}, 9000, 200);
  b.Tone(Wave::Sine, 0.0f, 1.4f, 90, 1.0f, {0.002f, 0, 1, 0.6f, 0.3f}, 32);
  b.Noise(0.0f, 2.1f, 0.8f, {0.01f, 0, 1, 1.2f, 0.45f}, 500, 25);
  for (float t : {0.35f, 0.52f, 0.6f, 0.81f, 1.05f})
    b.Noise(t, 0.05f, 0.25f, {0.001f, 0, 1, 0.04f}, 4000, 800);
}
void Grunt(SoundBuilder& b) {
  b.Tone(Wave::Saw, 0.0f, 0.22f, 170, 0.5f, {0.01f, 0, 1, 0.08f}, 120, 28, 0.05f);
  b.Noise(0.0f, 0.12f, 0.2f, {0.005f, 0, 1, 0.06f}, 1200, 200);
}
void Grunt2(SoundBuilder& b) {
  b.Tone(Wave::Saw, 0.0f, 0.22f, 140, 0.5f, {0.01f, 0, 1, 0.08f}, 105, 24, 0.06f);
  b.Noise(0.0f, 0.1f, 0.2f, {0.005f, 0, 1, 0.05f}, 1000, 200);
}
void Groan(SoundBuilder& b) {
  // A long groan sinking as he goes down, and the thud.
  b.Tone(Wave::Saw, 0.0f, 0.7f, 190, 0.45f, {0.03f, 0, 1, 0.3f}, 85, 6, 0.04f);
  b.Tone(Wave::Sine, 0.62f, 0.25f, 95, 0.8f, {0.001f, 0, 1, 0.15f, 0.05f}, 45);
  b.Noise(0.62f, 0.1f, 0.4f, {0.001f, 0, 1, 0.08f}, 900);
}
void BatonHit(SoundBuilder& b) {
  // The baton's swish and its hard, woody crack.
  b.Noise(0.0f, 0.1f, 0.3f, {0.03f, 0, 1, 0.03f}, 0, 1800);
  b.Tone(Wave::Square, 0.08f, 0.12f, 420, 0.4f, {0.001f, 0, 1, 0.08f, 0.02f}, 180);
  b.Tone(Wave::Sine, 0.08f, 0.25f, 140, 0.9f, {0.001f, 0, 1, 0.12f, 0.05f}, 55);
  b.Noise(0.08f, 0.06f, 0.6f, {0.001f, 0, 1, 0.05f}, 3500, 400);
}
void HantuLaugh(SoundBuilder& b) {
  // "Hihihi...": a high, shaky laugh falling away, with a breath of wind under it.
  for (int i = 0; i < 6; ++i) {
    float t = 0.18f * static_cast<float>(i);
    float f = 1150 - 60 * static_cast<float>(i);
    b.Tone(Wave::Triangle, t, 0.16f, f, 0.45f, {0.01f, 0, 1, 0.08f}, f * 0.9f, 11, 0.04f);
  }
  b.Noise(0.0f, 1.5f, 0.12f, {0.3f, 0, 1, 0.6f}, 900, 300);
}
void GhostShriek(SoundBuilder& b) {
  b.Tone(Wave::Sine, 0.0f, 0.35f, 1500, 0.5f, {0.005f, 0, 1, 0.15f}, 700, 14, 0.06f);
  b.Tone(Wave::Triangle, 0.0f, 0.35f, 2250, 0.2f, {0.005f, 0, 1, 0.15f}, 1050, 14, 0.06f);
}
void GhostVanish(SoundBuilder& b) {
  // A rising whoosh melting into nothing.
  b.Noise(0.0f, 0.95f, 0.45f, {0.2f, 0, 1, 0.5f}, 3000, 500);
  b.Tone(Wave::Sine, 0.0f, 0.9f, 300, 0.3f, {0.1f, 0, 1, 0.5f}, 1400, 5, 0.03f);
}
void TuyulSqueak(SoundBuilder& b) {
  b.Tone(Wave::Square, 0.0f, 0.12f, 1300, 0.3f, {0.002f, 0, 1, 0.04f}, 1900);
  b.Tone(Wave::Square, 0.12f, 0.16f, 1700, 0.3f, {0.002f, 0, 1, 0.08f}, 1100);
}
void TuyulSteal(SoundBuilder& b) {
  // Coins scooped up, and a little giggle.
  for (int i = 0; i < 5; ++i)
    b.Tone(Wave::Sine, 0.05f * static_cast<float>(i), 0.18f, N(98 + (i * 5) % 7), 0.25f, {0.001f, 0, 1, 0.1f, 0.05f});
  for (int i = 0; i < 3; ++i)
    b.Tone(Wave::Square, 0.38f + 0.13f * static_cast<float>(i), 0.1f, 1600 - 120 * static_cast<float>(i), 0.18f,
           {0.004f, 0, 1, 0.04f}, 1900 - 120 * static_cast<float>(i));
}
void Poof(SoundBuilder& b) {
  b.Noise(0.0f, 0.38f, 0.6f, {0.01f, 0, 1, 0.25f, 0.08f}, 1500, 150);
  b.Tone(Wave::Sine, 0.0f, 0.2f, 260, 0.3f, {0.005f, 0, 1, 0.1f}, 120);
}

// The threats' sounds, kept as their own table.
const std::vector<SoundRecipe> THREAT_RECIPES = {
    {"fuse", 2.0f, true, Fuse, 0.2f},
    {"explosion", 2.2f, false, Explosion},
    {"grunt", 0.25f, false, Grunt},
    {"grunt2", 0.25f, false, Grunt2},
    {"groan", 0.9f, false, Groan},
    {"batonHit", 0.35f, false, BatonHit},
    {"hantuLaugh", 1.6f, false, HantuLaugh},
    {"ghostShriek", 0.4f, false, GhostShriek},
    {"ghostVanish", 1.0f, false, GhostVanish},
    {"tuyulSqueak", 0.3f, false, TuyulSqueak},
    {"tuyulSteal", 0.9f, false, TuyulSteal},
    {"poof", 0.4f, false, Poof},
};

// One clip from a generic generator; false when the generator is not one of them.
bool Generic(const AudioClip& clip, SoundBuilder& b, float seconds) {
  const std::string& g = clip.generator;
  auto p = [&](const char* name, float fallback) { return clip.Parameter(name, fallback); };
  Envelope env{p("attack", 0.005f), p("decay", 0), p("sustain", 1), p("release", 0.05f), p("halfLife", 0)};
  Wave wave = static_cast<Wave>(std::clamp(static_cast<int>(p("wave", 0)), 0, 3));
  float volume = p("volume", 0.8f);
  if (g == "tone" || g == "sweep") {
    float f = p("frequency", 440);
    b.Tone(wave, 0, seconds, f, volume, env, p("frequencyEnd", g == "sweep" ? f * 2 : 0), p("vibratoHz", 0),
           p("vibratoDepth", 0));
  } else if (g == "noise") {
    b.Noise(0, seconds, volume, env, p("cutoff", 0), p("highpass", 0));
  } else if (g == "chord") {
    // Notes as MIDI numbers note1..note4 (a major triad on C5 by default).
    std::vector<float> freqs;
    for (int i = 1; i <= 4; ++i) {
      float n = p(("note" + std::to_string(i)).c_str(), i <= 3 ? 72.0f + (i == 2 ? 4 : i == 3 ? 7 : 0) : -1);
      if (n > 0) freqs.push_back(SoundBuilder::NoteHz(static_cast<int>(std::lround(n))));
    }
    b.Chord(wave, 0, seconds, freqs, volume, env);
  } else if (g != "silence") {
    return false;
  }
  return true;
}
}  // namespace

namespace SoundSynth {

const std::vector<SoundRecipe>& Recipes() {
  static const std::vector<SoundRecipe> all = [] {
    std::vector<SoundRecipe> v = RECIPES;
    v.insert(v.end(), THREAT_RECIPES.begin(), THREAT_RECIPES.end());
    return v;
  }();
  return all;
}

const SoundRecipe* FindRecipe(std::string_view name) {
  for (const SoundRecipe& r : Recipes())
    if (name == r.name) return &r;
  return nullptr;
}

std::vector<float> Render(const SoundRecipe& recipe, int rate, float seconds) {
  float natural = recipe.seconds;
  SoundBuilder b(natural + recipe.crossfade, rate);
  recipe.build(b);
  if (recipe.crossfade > 0) b.LoopCrossfade(recipe.crossfade);
  std::vector<float> pcm = b.Finish();
  if (seconds > 0) {
    size_t want = static_cast<size_t>(std::llround(static_cast<double>(seconds) * b.sampleRate()));
    if (want < pcm.size()) {
      size_t ramp = std::min<size_t>(want, static_cast<size_t>(b.sampleRate() / 100));
      for (size_t i = 0; i < ramp; ++i) pcm[want - 1 - i] *= static_cast<float>(i) / static_cast<float>(ramp);
    }
    pcm.resize(want, 0.0f);
  }
  return pcm;
}

bool Fill(AudioClip& clip) {
  if (!std::isfinite(clip.duration) || clip.duration < 0 || clip.duration > MAX_SECONDS) return false;
  int rate = clip.frequency > 0 ? clip.frequency : SAMPLE_RATE;
  int channels = clip.channels == 2 ? 2 : 1;
  const SoundRecipe* recipe = FindRecipe(clip.generator);
  if (!recipe && clip.generator.empty()) recipe = FindRecipe(clip.id());
  std::vector<float> mono;
  if (recipe) {
    mono = Render(*recipe, rate, clip.duration);
  } else {
    float seconds = clip.duration > 0 ? clip.duration : 1.0f;
    SoundBuilder b(seconds, rate);
    if (!Generic(clip, b, seconds)) {
      // A generator this build does not know: the clip's id may still name a recipe.
      recipe = FindRecipe(clip.id());
      if (!recipe) return false;
      mono = Render(*recipe, rate, clip.duration);
    } else {
      mono = b.Finish(clip.Parameter("peak", 0.8f));
    }
  }
  if (mono.empty()) return false;
  if (!(clip.duration > 0)) clip.duration = static_cast<float>(static_cast<double>(mono.size()) / rate);
  std::vector<float> out;
  if (channels == 2) {
    out.resize(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) out[2 * i] = out[2 * i + 1] = mono[i];
  } else {
    out = std::move(mono);
  }
  return clip.SetData(std::move(out), channels, rate);
}

void RegisterRecipes(AudioClipTable& table, World& world) {
  AssetDatabase* assets = world.FindService<AssetDatabase>();
  for (const SoundRecipe& r : Recipes()) {
    if (assets && assets->Find(r.name)) continue;
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(r.name);
    clip->SetId(r.name);
    clip->generator = r.name;
    clip->duration = r.seconds;
    clip->frequency = SAMPLE_RATE;
    // The samples are made on the first look-up (AudioClipTable::Find), not at start-up.
    table.Register(std::move(clip));
  }
}

void Install(AudioClipTable& table) {
  table.SetSynthesizer([](AudioClip& c) { return Fill(c); });
}

}  // namespace SoundSynth
}  // namespace nk::desktop

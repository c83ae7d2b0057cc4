// A small additive synthesiser: tones, glides, noise bursts and chords with simple envelopes,
// written into a mono buffer. The recipes in sound_synth.cpp build the game's clips with it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nk::desktop {

enum class Wave { Sine, Square, Triangle, Saw };

// Attack and release in seconds; the level holds at `sustain` of the peak in between after a
// decay of `decay` seconds. A release of 0 means a short anti-click ramp, never a hard cut.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.05f;
  // Exponential fall instead of decay/sustain: the level halves every `halfLife` seconds.
  float halfLife = 0.0f;
};

class SoundBuilder {
 public:
  SoundBuilder(float seconds, int sampleRate);

  // A note from `start` lasting `length` seconds (the envelope's release included), gliding
  // from `freq` to `freqEnd` (0: no glide). `vibratoHz`/`vibratoDepth` (fraction of the pitch)
  // wobble it.
  void Tone(Wave wave, float start, float length, float freq, float volume, const Envelope& env = {},
            float freqEnd = 0, float vibratoHz = 0, float vibratoDepth = 0);
  // Notes sounding together.
  void Chord(Wave wave, float start, float length, const std::vector<float>& freqs, float volume,
             const Envelope& env = {});
  // White noise through a one-pole low-pass at `cutoffHz` (0: unfiltered) and, when
  // `highpassHz` > 0, a one-pole high-pass.
  void Noise(float start, float length, float volume, const Envelope& env = {}, float cutoffHz = 0,
             float highpassHz = 0);

  // Makes the buffer loop without a seam: its last `seconds` are faded into its first ones and
  // then dropped, so the end flows into the start, and the loop is turned to begin where the
  // sound crosses zero. The buffer gets that much shorter, and Finish leaves its end as it is.
  void LoopCrossfade(float seconds);
  // Makes a piece of music loop: its last `seconds` (what still rings after the loop's end) are
  // added onto its first ones, as the next time round would hear them, and dropped. Then the
  // loop starts at the quietest zero crossing within its first `settle` seconds, so it begins
  // and ends without a click. The buffer gets that much shorter; Finish leaves its end alone.
  void LoopWrap(float seconds, float settle = 0.02f);

  int sampleRate() const { return rate_; }
  size_t frames() const { return buffer_.size(); }
  // The buffer scaled so its peak is `peak` (left alone when silent), ending at silence.
  std::vector<float> Finish(float peak = 0.8f);

  // Equal temperament: MIDI note 69 is A4 = 440 Hz.
  static float NoteHz(int midiNote);

 private:
  float Level(const Envelope& env, float t, float length) const;
  std::vector<float> buffer_;
  int rate_;
  bool looped_ = false;
  uint32_t noiseState_ = 0x9E3779B9u;
};

}  // namespace nk::desktop

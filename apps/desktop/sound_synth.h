// The game's sounds made in code, so the repository needs no sound files: named recipes (a cash
// register, a punch, footsteps, a door, jingles, music loops, ...) and the synthesiser that
// fills clips described in data ("generator" plus parameters) for the AudioClipTable.
#pragma once
#include <string_view>
#include <vector>

namespace nk {
class AudioClip;
class AudioClipTable;
class World;
}  // namespace nk

namespace nk::desktop {

class SoundBuilder;

struct SoundRecipe {
  const char* name;
  float seconds;  // natural length; loops are whole bars so they repeat without a seam
  bool loop;
  void (*build)(SoundBuilder& b);
  // Loops of noise have no bars to end on: the recipe fills `seconds` plus this much, and the
  // extra tail is faded into the start so the loop has no seam.
  float crossfade = 0;
  // Music rings on past its loop's end: the recipe fills `seconds` plus this much and folds the
  // extra onto the start itself (SoundBuilder::LoopWrap).
  float tail = 0;
};

namespace SoundSynth {

constexpr int SAMPLE_RATE = 44100;

// Every recipe; add a line to the table in sound_synth.cpp for a new sound.
const std::vector<SoundRecipe>& Recipes();
const SoundRecipe* FindRecipe(std::string_view name);
// Mono samples of a recipe at `rate`, `seconds` long (0: its natural length; a longer or shorter
// clip is padded with silence or cut with a short fade).
std::vector<float> Render(const SoundRecipe& recipe, int rate = SAMPLE_RATE, float seconds = 0);

// Fills a clip from its description: the generators "tone", "sweep", "noise", "chord" and
// "silence" with their parameters, or any recipe by name (as the generator, or failing that as
// the clip's id). The clip keeps its rate and channels; a clip with a duration gets exactly
// that many samples, so the sound lasts as long as the headless timeline says. False for an
// unknown generator or a bad description (a duration that is not a number, over ten minutes).
bool Fill(AudioClip& clip);

// Registers a clip for every recipe under the recipe's name, except names the world's assets
// already use: a clip described in data is the game's own and must not be hidden by a recipe
// of the same name. Call once the data is loaded.
void RegisterRecipes(AudioClipTable& table, World& world);
// Installs Fill as the table's synthesiser (before anything plays).
void Install(AudioClipTable& table);

}  // namespace SoundSynth
}  // namespace nk::desktop

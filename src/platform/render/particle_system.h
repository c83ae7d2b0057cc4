// ParticleSystem: an effect's timeline. Headless it tracks whether it plays and emits, how far
// it is into its cycle and roughly how many particles are alive; the desktop app draws the
// particles from these settings. A non-looping system stops emitting after `duration` and stops
// playing once its last particles have lived out `startLifetime`.
#pragma once
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/render/gradient.h"

namespace nk {

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
NK_DESCRIBE_ENUM(ParticleSystemStopBehavior, StopEmitting, StopEmittingAndClear)

// What happens to the object once the system has stopped by itself or been stopped.
enum class ParticleStopAction { None, Disable, Destroy };
NK_DESCRIBE_ENUM(ParticleStopAction, None, Disable, Destroy)

class ParticleSystem : public Component {
  NK_COMPONENT(ParticleSystem)

 public:
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;  // plays each time the object becomes active
  float startDelay = 0;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::White();
  float emissionRate = 10;  // particles a second
  int burstCount = 0;       // particles at the start of each cycle
  int maxParticles = 1000;
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
  Gradient colorOverLifetime;
  ParticleStopAction stopAction = ParticleStopAction::None;

  // `withChildren` also plays the particle systems of active descendants, as effects nest them.
  // Play resumes a paused system and does nothing to one that is already playing.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes the live particles; a playing system goes on emitting.
  void Clear(bool withChildren = true);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return playing_ && !EmissionOver(); }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  // Seconds into the current cycle.
  float time() const;
  // Live particles by the emission settings (a count, not a simulation).
  int particleCount() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Reflect(TypeBuilder<ParticleSystem>& t);

 private:
  // The forms persistent calls and the console reach.
  void PlayWithChildren() { Play(true); }
  void StopWithChildren() { Stop(true); }
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);
  void Advance(double dt);
  bool EmissionOver() const;
  double EmissionEnd() const;
  void Finish();

  bool playing_ = false;
  bool paused_ = false;
  double elapsed_ = 0;      // since Play, including the start delay
  double stoppedAt_ = -1;   // when Stop ended the emission, or -1
  double clearedAt_ = -1;   // particles born before this are gone
};

}  // namespace nk

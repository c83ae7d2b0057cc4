// Particle timelines: a one-off effect ends by itself, a looping one goes on until stopped.
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "support/test_world.h"

namespace nk {
namespace {

class ParticleSystemTest : public test::WorldTest {
 protected:
  ParticleSystem* Make(const char* name, bool looping, float duration, float lifetime, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);  // set up before it plays on activation
    auto* p = go->AddComponent<ParticleSystem>();
    p->looping = looping;
    p->duration = duration;
    p->startLifetime = lifetime;
    go->SetActive(true);
    return p;
  }
};

// Emission stops at the duration, and the system stops once the last particles have lived out
// their lifetime; a looping system is still playing long after.
TEST_F(ParticleSystemTest, OneOffStopsAfterItsDurationUnlessLooping) {
  ParticleSystem* once = Make("Smoke", false, 1.0f, 0.5f);
  ParticleSystem* loop = Make("Fire", true, 1.0f, 0.5f);
  EXPECT_TRUE(once->isPlaying()) << "plays when its object becomes active";
  Seconds(0.9f);
  EXPECT_TRUE(once->isEmitting());
  Seconds(0.2f);  // 1.1 s
  EXPECT_FALSE(once->isEmitting());
  EXPECT_TRUE(once->isPlaying()) << "last particles still alive";
  EXPECT_GT(once->particleCount(), 0);
  Seconds(0.5f);  // 1.6 s
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(once->isStopped());
  EXPECT_EQ(once->particleCount(), 0);

  EXPECT_TRUE(loop->isPlaying());
  EXPECT_TRUE(loop->isEmitting());
  Seconds(10);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_NEAR(loop->time(), 0.0f + std::fmod(11.6f, 1.0f), 0.05f);
}

// Stop ends the emission now; the live particles still finish unless cleared at once.
TEST_F(ParticleSystemTest, StopLetsParticlesFinishOrClearsThem) {
  ParticleSystem* fire = Make("Fire", true, 1.0f, 0.5f);
  Seconds(2);
  fire->Stop();
  EXPECT_FALSE(fire->isEmitting());
  EXPECT_TRUE(fire->isPlaying());
  Seconds(0.6f);
  EXPECT_FALSE(fire->isPlaying());

  fire->Play();
  EXPECT_TRUE(fire->isEmitting()) << "Play after a stop starts again";
  fire->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(fire->isPlaying());
  EXPECT_EQ(fire->particleCount(), 0);
}

// Effects nest systems: playing or stopping the parent reaches every child system.
TEST_F(ParticleSystemTest, WithChildrenReachesNestedSystems) {
  ParticleSystem* root = Make("Anger", true, 1, 1);
  ParticleSystem* child = Make("Steam", true, 1, 1, root->transform());
  root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child->isPlaying());
  root->Play(false);
  EXPECT_TRUE(root->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  root->Play();
  EXPECT_TRUE(child->isPlaying());
  root->Pause();
  EXPECT_TRUE(child->isPaused());
  float t = child->time();
  Seconds(0.5f);
  EXPECT_EQ(child->time(), t) << "paused time holds";
  root->Play();
  EXPECT_TRUE(child->isPlaying()) << "Play resumes a paused system";
}

// Switching the object on plays again from the start; switching it off clears it.
TEST_F(ParticleSystemTest, ActivationRestartsAPlayOnAwakeSystem) {
  ParticleSystem* p = Make("Smoke", false, 1.0f, 0.0f);
  Seconds(2);
  EXPECT_FALSE(p->isPlaying());
  p->gameObject()->SetActive(false);
  p->gameObject()->SetActive(true);
  EXPECT_TRUE(p->isPlaying());
  p->playOnAwake = false;
  p->gameObject()->SetActive(false);
  EXPECT_FALSE(p->isPlaying());
  p->gameObject()->SetActive(true);
  EXPECT_FALSE(p->isPlaying());
  p->gameObject()->SetActive(false);
  p->Play();
  EXPECT_FALSE(p->isPlaying()) << "an inactive system does not play";
}

// A one-off effect that destroys itself when done; scaled time stops it while paused.
TEST_F(ParticleSystemTest, StopActionAndTimeScale) {
  ParticleSystem* p = Make("Disposal", false, 0.5f, 0.5f);
  p->stopAction = ParticleStopAction::Destroy;
  Ref<GameObject> go = p->gameObject();
  Time::SetTimeScale(0);
  Seconds(5);
  EXPECT_TRUE(p->isPlaying());
  Time::SetTimeScale(1);
  Seconds(1.1f);
  EXPECT_FALSE(go) << "destroyed after it finished";

  ParticleSystem* ui = Make("Sparkle", false, 0.5f, 0.0f);
  ui->useUnscaledTime = true;
  Time::SetTimeScale(0);
  Seconds(0.6f);
  EXPECT_FALSE(ui->isPlaying());
}

// The particle count follows the emission rate, the lifetime, the bursts and Clear.
TEST_F(ParticleSystemTest, ParticleCountFollowsEmission) {
  ParticleSystem* p = Make("Confetti", false, 2.0f, 1.0f);
  p->emissionRate = 10;
  p->burstCount = 5;
  EXPECT_EQ(p->particleCount(), 5) << "the burst at the start";
  Seconds(0.5f);
  EXPECT_EQ(p->particleCount(), 10);
  Seconds(1.0f);  // 1.5 s: the burst has died, a second's worth of emission lives
  EXPECT_EQ(p->particleCount(), 10);
  p->Clear();
  EXPECT_EQ(p->particleCount(), 0);
  Seconds(0.25f);
  EXPECT_NEAR(p->particleCount(), 2, 1);
  p->maxParticles = 1;
  EXPECT_LE(p->particleCount(), 1);
}

}  // namespace
}  // namespace nk

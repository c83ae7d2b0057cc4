// Music: the first track starts at once, a new one fades the channel out over a second, switches
// and fades back in; the same track does not restart; switches and pauses during fades.
#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "audio_manager_fixture.h"
#include "platform/core/time.h"

namespace nk::test {
namespace {

constexpr int FRAMES_PER_SECOND = 60;

class MusicTest : public AudioManagerTest {
 protected:
  void Seconds(float s) { Frames(static_cast<int>(s * FRAMES_PER_SECOND + 0.5f)); }
};

TEST_F(MusicTest, FirstTrackStartsAtOnceAndTheSameTrackDoesNotRestart) {
  audio->PlayAudio("bgm");
  EXPECT_TRUE(audio->AudioSourceBGM()->isPlaying());
  EXPECT_EQ(MusicClip(), "bgm");
  EXPECT_EQ(audio->LastBGMTween(), -1);  // no fade
  EXPECT_FLOAT_EQ(BGMVol(), 0);
  Seconds(3);
  float t = audio->AudioSourceBGM()->time();
  audio->PlayAudio("bgm");
  Seconds(0.5f);
  EXPECT_EQ(Plays("bgm"), 1);
  EXPECT_GT(audio->AudioSourceBGM()->time(), t);
  EXPECT_FLOAT_EQ(BGMVol(), 0);
}

TEST_F(MusicTest, NewTrackFadesOutSwitchesAndFadesIn) {
  audio->PlayAudio("bgm");
  Seconds(1);
  audio->PlayAudio("bgmGame");
  Seconds(0.5f);
  EXPECT_NEAR(BGMVol(), -40, 2);
  EXPECT_EQ(MusicClip(), "bgm");
  Seconds(0.55f);
  EXPECT_EQ(MusicClip(), "bgmGame");
  EXPECT_TRUE(audio->AudioSourceBGM()->isPlaying());
  EXPECT_LT(BGMVol(), -70);
  Seconds(0.5f);
  EXPECT_NEAR(BGMVol(), -40, 3);
  Seconds(0.55f);
  EXPECT_FLOAT_EQ(BGMVol(), 0);
  EXPECT_EQ(Plays("bgmGame"), 1);
}

// Fades run on real time: a change made in a paused game still completes.
TEST_F(MusicTest, FadesRunWhileTheGameIsPaused) {
  audio->PlayAudio("bgm");
  Time::SetTimeScale(0);
  audio->PlayAudio("bgmGame");
  Seconds(2.1f);
  Time::SetTimeScale(1);
  EXPECT_EQ(MusicClip(), "bgmGame");
  EXPECT_FLOAT_EQ(BGMVol(), 0);
}

// With music switched off the track still changes, and the channel never leaves -80 dB.
TEST_F(MusicTest, ChangeWhileMusicIsOffStaysSilent) {
  audio->PlayAudio("bgm");
  Save()->SetIsBGMOn(false);
  audio->PlayAudio("bgmGame");
  for (int i = 0; i < 25; ++i) {
    Seconds(0.1f);
    ASSERT_FLOAT_EQ(BGMVol(), -80) << "at " << (i + 1) * 0.1f << " s";
  }
  EXPECT_EQ(MusicClip(), "bgmGame");
  EXPECT_TRUE(audio->AudioSourceBGM()->isPlaying());
  // Switching it on again opens the channel at once on the current track.
  Save()->SetIsBGMOn(true);
  EXPECT_FLOAT_EQ(BGMVol(), 0);
}

// A second change during a fade fades on from where the channel is; only the latest track
// plays, and the music comes back to its level from before the first fade instead of staying
// at the level the second change found.
TEST_F(MusicTest, SecondChangeDuringAFadeWins) {
  audio->PlayAudio("bgm");
  audio->PlayAudio("bgmGame");
  Seconds(0.5f);
  float mid = BGMVol();
  EXPECT_NEAR(mid, -40, 2);
  audio->PlayAudio(AudioData("third", Clip("drama"), SoundType::BGM, 0.7f));
  Seconds(0.5f);
  EXPECT_NEAR(BGMVol(), mid + (-80 - mid) * 0.5f, 2);  // on from -40, not restarted from 0
  EXPECT_EQ(MusicClip(), "bgm");
  Seconds(0.55f);
  EXPECT_EQ(MusicClip(), "drama");
  EXPECT_FLOAT_EQ(audio->AudioSourceBGM()->volume, 0.7f);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(BGMVol(), 0);
  EXPECT_EQ(Plays("bgmGame"), 0);
  Seconds(2);
  EXPECT_EQ(MusicClip(), "drama");
  EXPECT_FLOAT_EQ(BGMVol(), 0);
}

// Asking again for the track a fade is heading to changes nothing; asking for the one still
// sounding turns the fade back without restarting it.
TEST_F(MusicTest, RepeatedAndReversedRequestsDuringAFade) {
  audio->PlayAudio("bgm");
  audio->PlayAudio("bgmGame");
  Seconds(0.5f);
  int fade = audio->LastBGMTween();
  audio->PlayAudio("bgmGame");
  EXPECT_EQ(audio->LastBGMTween(), fade);

  audio->PlayAudio("bgm");
  Seconds(1.1f);
  EXPECT_EQ(MusicClip(), "bgm");
  EXPECT_EQ(Plays("bgm"), 1);
  EXPECT_EQ(Plays("bgmGame"), 0);
  EXPECT_FLOAT_EQ(BGMVol(), 0);
}

// Switching music on or off in the middle of a fade decides where the fade ends.
TEST_F(MusicTest, SwitchFlippedDuringAFadeDecidesItsEnd) {
  audio->PlayAudio("bgm");
  Save()->SetIsBGMOn(false);
  audio->PlayAudio("bgmGame");
  Seconds(0.5f);
  Save()->SetIsBGMOn(true);
  Seconds(2.1f);
  EXPECT_FLOAT_EQ(BGMVol(), 0);

  audio->PlayAudio("bgm");
  Seconds(1.5f);  // fading in
  Save()->SetIsBGMOn(false);
  EXPECT_FLOAT_EQ(BGMVol(), -80);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(BGMVol(), -80);
  Seconds(1);
  EXPECT_FLOAT_EQ(BGMVol(), -80);
}

// The ads hold the music and let it go on where it was.
TEST_F(MusicTest, PauseAndResumeHoldTheTrack) {
  audio->PlayAudio("bgm");
  Seconds(1);
  audio->PauseBGM();
  float at = audio->AudioSourceBGM()->time();
  Seconds(1);
  EXPECT_TRUE(audio->AudioSourceBGM()->isPaused());
  EXPECT_FLOAT_EQ(audio->AudioSourceBGM()->time(), at);
  audio->ResumeBGM();
  Seconds(0.5f);
  EXPECT_TRUE(audio->AudioSourceBGM()->isPlaying());
  EXPECT_GT(audio->AudioSourceBGM()->time(), at);
  EXPECT_EQ(Plays("bgm"), 1);
}

}  // namespace
}  // namespace nk::test

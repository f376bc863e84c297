/*
 * Covers desktop sound in two steps: Resample on plain arrays, then AudioSource components playing
 * through a MixerOutput that takes its clips from assets/sounds. The fixture's mixer is the
 * current audio output, so a source's Play and Stop reach it without being handed it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/desktop/MixerOutput.h"
#include "platform/desktop/SoundBank.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

TEST(Resample, SpeedScalesTheLengthAndInterpolates) {
  const std::vector<std::int16_t> ramp{0, 100, 200, 300, 400, 500, 600, 700};
  const auto up = Resample(ramp.data(), ramp.size(), 1, 2.f);
  EXPECT_EQ(up, (std::vector<std::int16_t>{0, 200, 400, 600}));
  // Output frame i reads input position i * 0.5: frame 5 lies at 2.5 and gives 250. Frame 7 lies
  // at 3.5, past the last input, so it holds 300.
  const auto down = Resample(ramp.data(), 4, 1, 0.5f);
  EXPECT_EQ(down, (std::vector<std::int16_t>{0, 50, 100, 150, 200, 250, 300, 300}));
  // Stereo frames keep their channels apart.
  const std::vector<std::int16_t> stereo{0, -10, 100, -110, 200, -210, 300, -310};
  // The length counts frames, not samples: the eight values are 4 stereo frames, and speed 2 keeps
  // frames 0 and 2.
  EXPECT_EQ(Resample(stereo.data(), 4, 2, 2.f), (std::vector<std::int16_t>{0, -10, 200, -210}));
}

class Mixer : public ::testing::Test {
 protected:
  Mixer() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  Runtime rt;
  MixerOutput mixer{rt.loop(), "assets/sounds"};
  AudioSource& Source(const char* clip, float pitch = 1.f) {
    auto& s = *GameObject::Create(clip)->AddComponent<AudioSource>();
    s.clip = clip;
    s.pitch = pitch;
    return s;
  }
};

TEST_F(Mixer, PlaysShippedClipsAtAnyPitchUntilStopped) {
  ASSERT_TRUE(mixer.ok());
  EXPECT_EQ(AudioSystem::CurrentOutput(), &mixer);
  for (const char* clip :
       {"click.wav", "coin.wav", "no-money.wav", "fail.wav", "stack.wav", "pop.wav"}) {
    for (float pitch : {1.f, 1.5f, 0.75f}) {
      AudioSource& source = Source(clip, pitch);
      source.Play();
      EXPECT_TRUE(source.isPlaying()) << clip << " at " << pitch;
      source.Stop();
      EXPECT_FALSE(source.isPlaying());
    }
  }
}

TEST_F(Mixer, MissingOrEscapingClipsAreLoggedAndSilent) {
  LogCapture log;
  for (const char* clip : {"nothing.wav", "../CMakeLists.txt", "/etc/passwd", ""}) {
    AudioSource& source = Source(clip);
    source.Play();
    source.Play();
    // The count follows the calls to Play, so it rises even when nothing sounds.
    EXPECT_EQ(source.playCount(), 2);
    EXPECT_FALSE(source.isPlaying()) << clip;
  }
  // Once per clip, not per play.
  EXPECT_EQ(log.entries().size(), 4u);
}

}  // namespace
}  // namespace hatch

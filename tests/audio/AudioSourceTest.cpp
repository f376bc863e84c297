/*
 * Checks how AudioSource counts plays, follows its object's activity and deals with the
 * AudioSystem's output. Without an output the source itself remembers whether it plays; with one,
 * Play and Stop are passed on and isPlaying asks the output. A test that installs an output sets
 * the pointer back to null at its end, because the output is declared after the Runtime and is
 * destroyed before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "platform/time/Runtime.h"

namespace hatch {
namespace {

// Records what sources send; a clip sounds until told to stop.
class RecordingOutput : public AudioOutput {
 public:
  std::vector<std::string> calls;
  // Holds one source at a time, so a new Play takes the place of the one before.
  const AudioSource* sounding = nullptr;
  void Play(const AudioSource& s) override {
    calls.push_back("play " + s.clip);
    sounding = &s;
  }
  void Stop(const AudioSource& s) override {
    calls.push_back("stop " + s.clip);
    // Stopping a source that was already replaced must not silence the current one.
    if (sounding == &s) sounding = nullptr;
  }
  bool IsPlaying(const AudioSource& s) const override { return sounding == &s; }
};

TEST(AudioSource, HeadlessPlaysNothingButCounts) {
  Runtime rt;
  auto& source = *GameObject::Create("click")->AddComponent<AudioSource>();
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  source.Play();
  EXPECT_EQ(source.playCount(), 2);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.playCount(), 2);
}

TEST(AudioSource, PlayOnAwakeStartsOnEnableAndDisablingStops) {
  Runtime rt;
  RecordingOutput output;
  rt.loop().Get<AudioSystem>().output = &output;
  GameObject& object = *GameObject::Create("music");
  // Switched off first, so that clip and playOnAwake are set before the source is enabled for the
  // first time.
  object.SetActive(false);
  auto& source = *object.AddComponent<AudioSource>();
  source.clip = "loop.wav";
  source.playOnAwake = true;
  EXPECT_EQ(source.playCount(), 0);
  object.SetActive(true);
  EXPECT_EQ(source.playCount(), 1);
  EXPECT_TRUE(source.isPlaying());
  object.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(output.calls, (std::vector<std::string>{"play loop.wav", "stop loop.wav"}));
  rt.loop().Get<AudioSystem>().output = nullptr;
}

TEST(AudioSource, AsksTheOutputWhetherItStillSounds) {
  Runtime rt;
  RecordingOutput output;
  rt.loop().Get<AudioSystem>().output = &output;
  auto& a = *GameObject::Create("a")->AddComponent<AudioSource>();
  auto& b = *GameObject::Create("b")->AddComponent<AudioSource>();
  a.Play();
  EXPECT_TRUE(a.isPlaying());
  output.sounding = nullptr;  // the clip ran out
  EXPECT_FALSE(a.isPlaying());
  b.Play();
  // Nobody stopped a; the answer comes from the output, which now sounds b.
  EXPECT_FALSE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  rt.loop().Get<AudioSystem>().output = nullptr;
}

}  // namespace
}  // namespace hatch

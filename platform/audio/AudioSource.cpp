/*
 * Keeps a source's own flag and count in step with its calls and forwards the sound to whatever
 * output the running loop has. The output is looked up afresh on each call, so without a loop,
 * audio system or output only the sound is skipped.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioOutput.h"

namespace hatch {

HATCH_REGISTER(AudioSource, [](auto& f) {
  f("clip", &AudioSource::clip, AssetName::Sound);
  f("volume", &AudioSource::volume);
  f("pitch", &AudioSource::pitch);
  f("loop", &AudioSource::loop);
  f("playOnAwake", &AudioSource::playOnAwake);
})

AudioOutput* AudioSystem::CurrentOutput() {
  FrameLoop* loop = FrameLoop::CurrentOrNull();
  if (!loop) return nullptr;
  AudioSystem* system = loop->Find<AudioSystem>();
  return system ? system->output : nullptr;
}

void AudioSource::Play() {
  ++playCount_;
  playing_ = true;
  if (AudioOutput* output = AudioSystem::CurrentOutput()) output->Play(*this);
}

void AudioSource::Stop() {
  playing_ = false;
  if (AudioOutput* output = AudioSystem::CurrentOutput()) output->Stop(*this);
}

// playing_ stays true after a clip runs out, so with an output only its answer counts.
bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  AudioOutput* output = AudioSystem::CurrentOutput();
  return output ? output->IsPlaying(*this) : true;
}

// Like the common engines: a source that wakes up enabled with playOnAwake starts, and
// disabling it silences it.
void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  if (playing_) Stop();
}

}  // namespace hatch

#pragma once
// Plays audio sources through SDL_mixer, one mixer channel per sounding source. Becomes the
// loop's audio output while it lives.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioOutput.h"
#include "platform/desktop/SoundBank.h"

namespace hatch {

class MixerOutput final : public AudioOutput {
 public:
  // Opens the audio device (SDL_AUDIODRIVER=dummy where there is none) and installs itself
  // in `loop`; ok() is false (logged) if the device would not open.
  MixerOutput(FrameLoop& loop, std::string soundsFolder);
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  bool ok() const { return open_; }

  void Play(const AudioSource& source) override;
  void Stop(const AudioSource& source) override;
  bool IsPlaying(const AudioSource& source) const override;

 private:
  struct Voice {
    int channel;
    const void* chunk;  // what the channel was started with, to tell reuse apart
  };
  FrameLoop& loop_;
  bool open_ = false;
  bool sdlStarted_ = false;
  std::unique_ptr<SoundBank> bank_;
  std::unordered_map<const AudioSource*, Voice> voices_;
};

}  // namespace hatch

#pragma once
#include "platform/time/FrameLoop.h"

namespace hatch {

class AudioSource;

// Where sources send their sound: the desktop mixer implements it.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Play(const AudioSource& source) = 0;
  virtual void Stop(const AudioSource& source) = 0;
  virtual bool IsPlaying(const AudioSource& source) const = 0;
};

// The loop's audio output; none in headless runs.
class AudioSystem : public LoopService {
 public:
  explicit AudioSystem(FrameLoop&) {}
  // The output of the current loop, or null.
  static AudioOutput* CurrentOutput();

  AudioOutput* output = nullptr;
};

}  // namespace hatch

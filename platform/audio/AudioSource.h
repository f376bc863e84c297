#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace hatch {

// A sound on a scene object. Data only: the audio output of the running loop (the desktop
// mixer) plays it. Headless runs have no output: nothing sounds, but the counts move.
class AudioSource : public Component {
  HATCH_COMPONENT(AudioSource, Component)

 public:
  std::string clip;  // file under assets/sounds, e.g. "click.wav"
  float volume = 1.f;
  float pitch = 1.f;  // playback speed: 2 is an octave up
  bool loop = false;
  bool playOnAwake = false;

  // Restarts the clip from its beginning.
  void Play();
  void Stop();
  // With an output: while the clip sounds. Without: from Play until Stop.
  bool isPlaying() const;
  // Times Play was called.
  int playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  int playCount_ = 0;
  bool playing_ = false;
};

}  // namespace hatch

#include "platform/desktop/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"

namespace hatch {
namespace {
constexpr int kChannels = 32;
// Samples per device buffer. Closing the device joins SDL's mixing thread, which finishes the
// buffer period it is waiting out and then sleeps two more for the sound to drain, so the
// buffer bounds how long an exit waits: 512 at 44.1 kHz is 12 ms of latency and at most
// about 35 ms of exit (1024 cost up to 70 ms).
constexpr int kBufferSamples = 512;
}  // namespace

MixerOutput::MixerOutput(FrameLoop& loop, std::string soundsFolder)
    : loop_(loop), bank_(std::make_unique<SoundBank>(std::move(soundsFolder))) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(fmt::format("SDL audio init failed: {}", SDL_GetError()));
    return;
  }
  sdlStarted_ = true;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, kBufferSamples) != 0) {
    Log::Error(fmt::format("audio device: {}", Mix_GetError()));
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  loop_.Get<AudioSystem>().output = this;
}

MixerOutput::~MixerOutput() {
  if (AudioSystem* system = loop_.Find<AudioSystem>(); system && system->output == this)
    system->output = nullptr;
  if (open_) {
    Mix_HaltChannel(-1);
    bank_.reset();  // chunks go before the device closes
    Mix_CloseAudio();
  }
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::Play(const AudioSource& source) {
  Mix_Chunk* chunk = bank_->Get(source.clip, source.pitch);
  if (!chunk) return;
  Stop(source);  // a replay restarts the clip
  const int channel = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
  if (channel < 0) return;  // every channel busy: this one is dropped
  // The channel may have last sounded for another source; that one is over.
  std::erase_if(voices_, [&](const auto& v) { return v.second.channel == channel; });
  Mix_Volume(channel,
             static_cast<int>(std::lround(std::clamp(source.volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
  voices_[&source] = {channel, chunk};
}

void MixerOutput::Stop(const AudioSource& source) {
  const auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  if (Mix_GetChunk(it->second.channel) == it->second.chunk) Mix_HaltChannel(it->second.channel);
  voices_.erase(it);
}

bool MixerOutput::IsPlaying(const AudioSource& source) const {
  const auto it = voices_.find(&source);
  return it != voices_.end() && Mix_Playing(it->second.channel) &&
         Mix_GetChunk(it->second.channel) == it->second.chunk;
}

}  // namespace hatch

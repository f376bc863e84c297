/*
 * Keeps two caches: the clips as loaded, by name, and resampled copies, by name and pitch in
 * hundredths. Get loads the original first and makes a copy only when the rounded pitch is not 1.
 * Where no copy can be made, the original plays at its own pitch. The bank owns the chunks it
 * returns, so they must not be freed or used after it is gone.
 */
#include "platform/desktop/SoundBank.h"

#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log/Log.h"

namespace hatch {

// Needs at least one frame and a speed above 0. At speed 0.5, 4 frames become 8, and output frame
// 1 reads position 0.5, the mean of frames 0 and 1. Past the end the last frame repeats.
std::vector<std::int16_t> Resample(const std::int16_t* samples, std::size_t frames, int channels,
                                   float speed) {
  const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / speed);
  const auto ch = static_cast<std::size_t>(channels);
  std::vector<std::int16_t> out(outFrames * ch);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * speed;
    const auto a = std::min(static_cast<std::size_t>(at), frames - 1);
    const std::size_t b = std::min(a + 1, frames - 1);
    const double t = at - static_cast<double>(a);
    for (std::size_t c = 0; c < ch; ++c)
      out[i * ch + c] = static_cast<std::int16_t>(
          std::lround(samples[a * ch + c] * (1.0 - t) + samples[b * ch + c] * t));
  }
  return out;
}

// Needs the mixer still open. For pitched copies this frees only the chunk; the samples go with
// their Sound.
SoundBank::~SoundBank() {
  for (auto& [name, chunk] : clips_)
    if (chunk) Mix_FreeChunk(chunk);
  for (auto& [key, sound] : pitched_) Mix_FreeChunk(sound->chunk);
}

Mix_Chunk* SoundBank::Load(const std::string& clip) {
  // The null entry goes in before any check, so a refused or failed name is remembered and logged
  // once.
  auto [it, added] = clips_.try_emplace(clip, nullptr);
  if (!added) return it->second;
  // Clip names come from authored data: keep them inside the sounds folder.
  if (clip.empty() || clip.find("..") != std::string::npos || clip.front() == '/') {
    Log::Error(fmt::format("sound \"{}\": not a file name under {}", clip, folder_));
    return nullptr;
  }
  const std::string path = folder_ + "/" + clip;
  it->second = Mix_LoadWAV(path.c_str());
  if (!it->second) Log::Error(fmt::format("sound {}: {}", path, Mix_GetError()));
  return it->second;
}

Mix_Chunk* SoundBank::Get(const std::string& clip, float pitch) {
  Mix_Chunk* original = Load(clip);
  if (!original) return nullptr;
  // Rounding limits the number of copies: 1.004 becomes 100 and plays the original. The clamp
  // keeps the key within 10 to 400.
  const int cents = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 4.f) * 100.f));
  if (cents == 100) return original;
  return Pitched(clip, *original, cents);
}

Mix_Chunk* SoundBank::Pitched(const std::string& clip, Mix_Chunk& original, int pitchCents) {
  // The slot stays empty when a copy fails, so a later call tries again.
  auto& slot = pitched_[{clip, pitchCents}];
  if (slot) return slot->chunk;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Resample reads native 16-bit samples only; a mixer open in another format gets the original
  // clip.
  if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS) return &original;
  const std::size_t frames =
      original.alen / (sizeof(std::int16_t) * static_cast<std::size_t>(channels));
  if (frames == 0) return &original;
  const auto resampled = Resample(reinterpret_cast<const std::int16_t*>(original.abuf), frames,
                                  channels, static_cast<float>(pitchCents) / 100.f);
  auto sound = std::make_unique<Sound>();
  // The chunk refers to this buffer without copying it, so the vector must not be resized
  // afterwards. Moving the owning pointer leaves the buffer in place.
  sound->samples.resize(resampled.size() * sizeof(std::int16_t));
  std::memcpy(sound->samples.data(), resampled.data(), sound->samples.size());
  sound->chunk =
      Mix_QuickLoad_RAW(sound->samples.data(), static_cast<Uint32>(sound->samples.size()));
  if (!sound->chunk) return &original;
  slot = std::move(sound);
  return slot->chunk;
}

}  // namespace hatch

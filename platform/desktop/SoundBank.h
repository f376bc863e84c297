#pragma once
// Sound clips loaded once from the sounds folder, with pitched copies made on demand
// (SDL_mixer plays at one rate, so a pitch is a resampled copy of the clip).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace hatch {

class SoundBank {
 public:
  explicit SoundBank(std::string folder) : folder_(std::move(folder)) {}
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // The clip at `pitch` (playback speed); null (logged once per clip) when the file is
  // missing or unreadable. Needs the mixer open.
  Mix_Chunk* Get(const std::string& clip, float pitch);

 private:
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    std::vector<std::uint8_t> samples;  // owned here for pitched copies
  };
  Mix_Chunk* Load(const std::string& clip);
  Mix_Chunk* Pitched(const std::string& clip, Mix_Chunk& original, int pitchCents);

  std::string folder_;
  std::map<std::string, Mix_Chunk*> clips_;  // null: failed, not retried
  std::map<std::pair<std::string, int>, std::unique_ptr<Sound>> pitched_;
};

// Resamples interleaved 16-bit audio by `speed` (2 = an octave up, half as long) with
// linear interpolation.
std::vector<std::int16_t> Resample(const std::int16_t* samples, std::size_t frames, int channels,
                                   float speed);

}  // namespace hatch

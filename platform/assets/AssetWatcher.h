#pragma once
// Notices edited authored files by polling their modification times: portable, and cheap
// for a few hundred files four times a second. Only what the scene is built from is
// watched (.json and .csv); settings.json configures the SDKs once at start and is left out.
//
//   AssetWatcher watcher("assets");
//   if (watcher.Poll(std::chrono::steady_clock::now())) ...reload watcher.changed()...
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hatch {

class AssetWatcher {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{250};

  // Takes the folder's first snapshot: nothing counts as changed yet.
  explicit AssetWatcher(std::filesystem::path dir);

  // Looks again when kInterval has passed since the last look; true when a watched file was
  // changed, added or removed since.
  bool Poll(Clock::time_point now);
  // Looks now; true on a change. The changed files' names are in changed().
  bool Scan();
  // The files of the last change, relative to the folder ("creatures/newt.json"), sorted.
  const std::vector<std::string>& changed() const { return changed_; }

 private:
  struct Stamp {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::map<std::string, Stamp> Snapshot() const;

  std::filesystem::path dir_;
  std::map<std::string, Stamp> stamps_;
  std::vector<std::string> changed_;
  Clock::time_point lastLook_{};
};

}  // namespace hatch

/*
 * Finds edits by comparing two snapshots of the folder, each mapping a file's relative name to its
 * time and size. Poll only limits how often Scan runs; Scan lists the differences and then keeps
 * the new snapshot as the baseline, so each change is told once and the caller must act on it or
 * remember it.
 */
#include "platform/assets/AssetWatcher.h"

#include <algorithm>
#include <system_error>

#include "platform/assets/AssetFiles.h"

namespace hatch {
namespace fs = std::filesystem;

AssetWatcher::AssetWatcher(fs::path dir) : dir_(std::move(dir)), stamps_(Snapshot()) {}

std::map<std::string, AssetWatcher::Stamp> AssetWatcher::Snapshot() const {
  std::map<std::string, Stamp> stamps;
  std::error_code ec;
  // A file saved half-way, or removed while listed, is simply looked at again next time.
  for (fs::recursive_directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const fs::path& path = it->path();
    const std::string ext = path.extension().string();
    if (ext != ".json" && ext != ".csv") continue;
    // Relative names with '/' on every platform, the form in which changed() gives them.
    const std::string relative = path.lexically_relative(dir_).generic_string();
    if (relative == kSettingsFile) continue;
    Stamp stamp{it->last_write_time(ec), it->file_size(ec)};
    if (!ec) stamps.emplace(relative, stamp);
  }
  return stamps;
}

bool AssetWatcher::Poll(Clock::time_point now) {
  // Only Poll moves lastLook_; a direct Scan does not put off the next poll.
  if (now - lastLook_ < kInterval) return false;
  lastLook_ = now;
  return Scan();
}

bool AssetWatcher::Scan() {
  std::map<std::string, Stamp> now = Snapshot();
  changed_.clear();
  for (const auto& [name, stamp] : now) {
    auto before = stamps_.find(name);
    // Any difference counts, not just a newer time, so putting back an older copy of a file is
    // noticed too.
    if (before == stamps_.end() || !(before->second == stamp)) changed_.push_back(name);
  }
  for (const auto& [name, stamp] : stamps_)
    if (!now.contains(name)) changed_.push_back(name);
  std::sort(changed_.begin(), changed_.end());
  stamps_ = std::move(now);
  return !changed_.empty();
}

}  // namespace hatch

#pragma once
// An exclusive lock on a small companion file, held while the object lives: one game
// at a time owns a save file. The lock is the kernel's (flock), so it goes away with the
// process however it ends, and the lock file itself is left in place (removing it would
// let a third process lock a new file while the second still holds the old one).
// Trying never waits.
//
//   FileLock lock(dir / "hatchling.db.lock");
//   if (lock.state() == FileLock::State::Busy) { /* another process owns it */ }
#include <filesystem>
#include <string>

namespace hatch {

class FileLock {
 public:
  enum class State {
    Held,         // ours until destruction
    Busy,         // another process (or another FileLock of this one) holds it
    Unavailable,  // the lock file cannot be opened; error() says why
  };

  explicit FileLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State state() const { return state_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string error_;
};

}  // namespace hatch

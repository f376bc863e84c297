/*
 * Opens or creates the lock file and tries for the lock in the constructor, keeping the descriptor
 * open only when the lock was won.
 */
#include "platform/store/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hatch {

FileLock::FileLock(const std::filesystem::path& file) {
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // A lock file we may not write to still locks.
  if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = "cannot open " + file.string() + ": " + std::strerror(errno);
    return;
  }
  int rc;
  // A signal may interrupt the call, which says nothing about who holds the lock, so it is tried
  // again.
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = State::Held;
    return;
  }
  if (errno == EWOULDBLOCK) {
    state_ = State::Busy;
  } else {
    error_ = "cannot lock " + file.string() + ": " + std::strerror(errno);
  }
  ::close(fd_);
  // Leaves the destructor nothing to close.
  fd_ = -1;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace hatch

/*
 * Stores named byte blobs as a fixed header followed by the body, and hands a body back only when
 * header, key, length and checksum agree. Store hashes the body into the header and renames a
 * finished temporary file into place; Load maps the file, repeats the hash and passes the body to
 * the caller's decoder. Both folders are process-wide state, so they have to be set before the
 * first Load or Store that needs them.
 */
#include "platform/desktop/CacheFiles.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>

#include "platform/log/Log.h"

namespace hatch {
namespace {

constexpr std::array<char, 8> kMagic = {'H', 'A', 'T', 'C', 'H', 'C', 'A', 'C'};
constexpr std::uint32_t kFormat = 1;

// Goes to and from disk as raw memory: 8 + 4 + 4 + 8 + 8 + 8 = 40 bytes, with reserved keeping key
// on an 8-byte boundary. A changed layout needs a new kFormat, so that older files are refused.
struct Header {
  std::array<char, 8> magic = kMagic;
  std::uint32_t format = kFormat;
  std::uint32_t reserved = 0;
  std::uint64_t key = 0;
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
};

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}
std::filesystem::path& BakedFolder() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path FileIn(const std::filesystem::path& folder, std::string_view name) {
  return folder / fmt::format("{}.bin", name);
}

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

// A read-only mapping of a whole file; empty when it cannot be opened.
class MappedFile {
 public:
  explicit MappedFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
      // The mapping outlives the descriptor, which is closed below. Empty files never get here,
      // because mmap rejects a length of 0.
      void* data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ,
                          MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (data != MAP_FAILED)
        bytes_ = {static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(info.st_size)};
    }
    ::close(fd);
  }
  ~MappedFile() {
    if (!bytes_.empty()) ::munmap(const_cast<std::uint8_t*>(bytes_.data()), bytes_.size());
  }
  // A copy would unmap the same pages twice.
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace

// Each call ends by mixing state_, so the same bytes split differently over several Adds give
// another value. Keys must be built from the same pieces in the same order.
Hasher& Hasher::Add(std::span<const std::uint8_t> bytes) {
  // Four independent lanes of eight bytes keep the multiplier busy; then the tail.
  std::uint64_t lanes[4] = {state_, state_ ^ 1, state_ ^ 2, state_ ^ 3};
  std::size_t i = 0;
  // For 70 bytes this runs at i = 0 and 32, leaving the last 6 to the tail loop.
  for (; i + 32 <= bytes.size(); i += 32)
    for (int l = 0; l < 4; ++l) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + i + 8 * l, 8);
      lanes[l] = (lanes[l] ^ word) * 0x9FB21C651E98DF25ull;
      lanes[l] ^= lanes[l] >> 29;
    }
  std::uint64_t h = state_;
  for (std::uint64_t lane : lanes) h = Mix(h ^ lane);
  for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
  state_ = Mix(h);
  length_ += bytes.size();
  return *this;
}

std::uint64_t Hasher::value() const {
  return Mix(state_ ^ length_);
}

void CacheFiles::SetFolder(std::filesystem::path folder) {
  Folder() = std::move(folder);
}

const std::filesystem::path& CacheFiles::folder() {
  return Folder();
}

void CacheFiles::SetBakedFolder(std::filesystem::path folder) {
  BakedFolder() = std::move(folder);
}

std::filesystem::path CacheFiles::PathOf(std::string_view name) {
  return FileIn(Folder(), name);
}

bool CacheFiles::Load(std::string_view name, std::uint64_t key,
                      const std::function<bool(std::span<const std::uint8_t>)>& decode) {
  bool rejected = false;
  for (const std::filesystem::path* folder : {&Folder(), &BakedFolder()}) {
    if (folder->empty()) continue;
    const MappedFile file(FileIn(*folder, name));
    if (file.bytes().empty()) continue;
    Header header;
    bool valid = file.bytes().size() >= sizeof header;
    if (valid) std::memcpy(&header, file.bytes().data(), sizeof header);
    const std::span<const std::uint8_t> body =
        valid ? file.bytes().subspan(sizeof header) : std::span<const std::uint8_t>();
    // decode comes last, so it sees only a body that passed every other check. If it returns false
    // the baked folder is tried next, so one Load can call it twice.
    valid = valid && header.magic == kMagic && header.format == kFormat && header.key == key &&
            header.size == body.size() && Hasher().Add(body).value() == header.checksum &&
            decode(body);
    if (valid) return true;
    rejected = true;
  }
  if (rejected) Log::Info(fmt::format("cache {} is stale or damaged; rebuilding it", name));
  return false;
}

bool CacheFiles::Store(std::string_view name, std::uint64_t key,
                       std::span<const std::uint8_t> bytes) {
  if (Folder().empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(Folder(), error);
  const std::filesystem::path path = PathOf(name);
  // The process id keeps two running processes off each other's temporary file, and sharing the
  // folder lets rename replace the target in one step.
  const std::filesystem::path temporary = path.string() + fmt::format(".{}.tmp", ::getpid());
  const Header header{.key = key, .size = bytes.size(), .checksum = Hasher().Add(bytes).value()};
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  const auto write = [&](const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    // write may take fewer bytes than asked, so the rest is retried. Once ok is false, including
    // after a failed open, later calls do nothing.
    while (ok && size > 0) {
      const ssize_t put = ::write(fd, p, size);
      ok = put > 0;
      if (ok) p += put, size -= static_cast<std::size_t>(put);
    }
  };
  write(&header, sizeof header);
  write(bytes.data(), bytes.size());
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    Log::Warning(fmt::format("cache {} not written to {}", name, Folder().string()));
    std::filesystem::remove(temporary, error);
  }
  return ok;
}

}  // namespace hatch

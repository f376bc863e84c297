#pragma once
// Files baked once and kept in a cache folder beside the save file (the font atlas, linked
// shader programs), so a start loads what it would otherwise rebuild. A file is trusted
// only when its key (a hash of everything it was made from) and the checksum of its bytes
// both match; anything else counts as missing and is rebuilt by the caller. Writes are
// atomic (a temporary file, then a rename), so a crash mid-write leaves no half file.
// A second, read-only folder holds the files the build baked (the atlases, see
// BakeAtlases.cpp): a load that finds no good file in the cache tries it, so even a first
// start loads them.
//
//   CacheFiles::SetFolder(dataDir / "cache");
//   CacheFiles::SetBakedFolder(buildDir / "baked");
//   const std::uint64_t key = Hasher().Add(fontBytes).Add(glyphList).value();
//   if (CacheFiles::Load("font-atlas", key, [&](auto bytes) { return Decode(bytes); })) return;
//   CacheFiles::Store("font-atlas", key, Encode());
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace hatch {

// A fast 64-bit hash for cache keys and checksums (not for security).
class Hasher {
 public:
  Hasher& Add(std::span<const std::uint8_t> bytes);
  Hasher& Add(std::string_view text) {
    return Add({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
  template <typename T>
  Hasher& AddValue(const T& value) {
    return Add({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
  }
  std::uint64_t value() const;

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
  std::uint64_t length_ = 0;
};

class CacheFiles {
 public:
  // The folder the cache lives in; empty (the default) keeps no cache.
  static void SetFolder(std::filesystem::path folder);
  static const std::filesystem::path& folder();
  // The read-only folder tried after the cache folder; empty (the default) has none.
  static void SetBakedFolder(std::filesystem::path folder);

  // Hands `decode` the bytes stored under `name` for exactly `key` (mapped, valid only
  // during the call) and returns what it returns; false without calling it when neither
  // folder has the file whole and of that key (missing, stale, truncated or damaged).
  static bool Load(std::string_view name, std::uint64_t key,
                   const std::function<bool(std::span<const std::uint8_t>)>& decode);
  // Replaces the file in the cache folder atomically; false (logged) when it cannot be
  // written.
  static bool Store(std::string_view name, std::uint64_t key, std::span<const std::uint8_t> bytes);
  static std::filesystem::path PathOf(std::string_view name);  // in the cache folder
};

// Plain copies in the machine's byte order: a cache is read back only where it was written.
class ByteWriter {
 public:
  template <typename T>
  void Put(const T& value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    bytes_.insert(bytes_.end(), p, p + sizeof value);
  }
  void Put(std::span<const std::uint8_t> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads what a ByteWriter wrote; every read past the end fails, and ok() stays false after.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  template <typename T>
  bool Get(T& value) {
    if (!ok_ || bytes_.size() - at_ < sizeof value) return ok_ = false;
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  // The next `count` bytes, empty (and not ok) when fewer remain.
  std::span<const std::uint8_t> Take(std::size_t count) {
    if (!ok_ || bytes_.size() - at_ < count) {
      ok_ = false;
      return {};
    }
    at_ += count;
    return bytes_.subspan(at_ - count, count);
  }
  bool ok() const { return ok_; }
  bool atEnd() const { return ok_ && at_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace hatch

#pragma once
// The in-memory preference store for tests: same semantics as the SQLite store, no file.
// Save() only counts how often it was called (tests check that `Clear` saves).
#include "platform/store/PrefStore.h"
#include "platform/store/PrefValue.h"

namespace hatch {

class MemoryStore final : public PrefStore {
 public:
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override { ++saveCount_; }

  // Test helpers: how many reads reached the store, how often Save() ran, how many keys.
  int readCount() const { return readCount_; }
  int saveCount() const { return saveCount_; }
  size_t size() const { return values_.size(); }

 private:
  PrefMap values_;
  mutable int readCount_ = 0;
  int saveCount_ = 0;
};

}  // namespace hatch

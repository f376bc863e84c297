#pragma once
// Writes authored JSON values into fields described by the component registry.
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/AssetRef.h"
#include "platform/assets/Json.h"
#include "platform/scene/TypeInfo.h"

namespace hatch {

// A reference field waiting for its tree to exist.
struct PendingRef {
  void* address;
  const ValueType* type;
  AssetRef ref;
  std::string field;
};

class ValueReader {
 public:
  using Fail = std::function<void(const std::string& field, const std::string& message)>;
  ValueReader(std::vector<PendingRef>& refs, Fail fail) : refs_(refs), fail_(std::move(fail)) {}

  // Writes `json` into the value of `type` at `address`; `field` names it in errors
  // ("Leg.bones[2]"). References are only parsed here and queued in the pending list.
  // Returns false (after reporting) when the value does not fit.
  bool Read(const JsonValue& json, const ValueType& type, void* address, const std::string& field);

 private:
  bool Reject(const std::string& field, const std::string& message) {
    fail_(field, message);
    return false;
  }
  // `kind` qualifies the numbers in the message: "", " whole".
  bool ReadNumbers(const JsonValue& json, float* out, std::size_t count, const std::string& field,
                   const char* kind = "");
  bool ReadWholeNumbers(const JsonValue& json, std::int32_t* out, std::size_t count,
                        const std::string& field);
  bool ReadEnum(const JsonValue& json, const ValueType& type, void* address,
                const std::string& field);
  bool ReadColor(const JsonValue& json, const ValueType& type, void* address,
                 const std::string& field);

  std::vector<PendingRef>& refs_;
  Fail fail_;
};

}  // namespace hatch

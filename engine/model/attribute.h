// What the readers of tests, sections and items share.
#pragma once

#include <source_location>
#include <type_traits>

#include "engine/model/test_settings.h"
#include "engine/store/pcode.h"

namespace krv {

// The value of the property that an object stands at.
class Attribute {
 public:
  Attribute(ObjectHandle& object, Property code) : object_(object), code_(code) {}

  Property code() const { return code_; }
  ObjectHandle& object() const { return object_; }

  // T is the alternative of PcodeValue that the code's type gives.
  template <class T>
  Result<T> As() const {
    PcodeValue value = TRY(ReadPcodeValue(object_, code_));
    if (T* const held = std::get_if<T>(&value)) return std::move(*held);
    return Fail(Internal::Assert);
  }

  template <class T>
  Status Into(T& field) const {
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      field = static_cast<T>(TRY(As<int>()));
    } else if constexpr (std::is_floating_point_v<T>) {
      field = TRY(As<float>());
    } else {
      field = TRY(As<T>());
    }
    return {};
  }
  template <class T>
  Status Into(std::optional<T>& field) const {
    return Into(field.emplace());
  }
  Status Into(int& first, int& second) const;
  Status Into(ScoreRange& range) const { return Into(range.low, range.high); }
  // Leaves alone what the rule's kind does not have.
  Status Into(PassRule& rule) const;

  Status Skip() const;

 private:
  ObjectHandle& object_;
  Property code_;
};

Status ReadScoreConversion(ObjectHandle& object, ScoreConversionTable& table);
Status ReadTimedAlert(ObjectHandle& object, std::vector<TimedAlert>& alerts);

// Shows a reader's failure: a stream that breaks its object's rules as the internal error it was
// given as, and all else as an error in reading `name`.
[[nodiscard]] Failure FailReading(ErrorCode cause, const ObjectStore& store, std::string_view name,
                                  std::source_location where = std::source_location::current());

}  // namespace krv

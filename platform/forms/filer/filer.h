// The filer: a stream of values, each led by a byte that tells its type.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/system/bytes.h"

namespace forms {

inline constexpr size_t kMaxFilerString = 255;

class FilerError : public std::runtime_error {
 public:
  static FilerError InvalidValue() { return FilerError("Invalid property value"); }
  static FilerError ReadPastEnd() { return FilerError("Stream read error"); }

 private:
  using runtime_error::runtime_error;
};

// Throws FilerError when the next value is of another type or is cut short. The data must outlive
// the reader.
class Reader {
 public:
  explicit Reader(std::string_view data) : bytes_(data) {}

  size_t remaining() const { return bytes_.remaining(); }

  int32_t ReadInteger();
  std::string ReadString();
  // Takes any byte; all but the one for true mean false.
  bool ReadBoolean();
  double ReadFloat();

 private:
  template <class T>
  T Checked(T value) const;

  sys::ByteReader bytes_;
};

class Writer {
 public:
  const std::string& data() const { return bytes_.data(); }

  // In the shortest form that holds the value.
  void WriteInteger(int32_t value);
  // Cuts the text to kMaxFilerString bytes.
  void WriteString(std::string_view text);
  void WriteBoolean(bool value);
  // As an 80-bit extended real.
  void WriteFloat(double value);

 private:
  sys::ByteWriter bytes_;
};

}  // namespace forms

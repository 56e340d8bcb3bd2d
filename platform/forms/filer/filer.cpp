#include "platform/forms/filer/filer.h"

#include <cmath>
#include <limits>
#include <utility>

namespace forms {
namespace {

enum Tag : uint8_t {
  kInt8 = 2,
  kInt16 = 3,
  kInt32 = 4,
  kExtended = 5,
  kString = 6,
  kFalse = 8,
  kTrue = 9,
};

// An extended real is a 64-bit significand, its integer bit included, then the sign and exponent.
struct Extended {
  uint64_t significand;
  uint16_t signAndExponent;
};

constexpr int kSignificandBits = 64;
constexpr uint64_t kIntegerBit = uint64_t{1} << (kSignificandBits - 1);
constexpr uint64_t kQuietNan = kIntegerBit | kIntegerBit >> 1;
constexpr uint16_t kSignBit = 0x8000;
constexpr uint16_t kNotFinite = 0x7FFF;
// The exponent of a significand that is read as a fraction from 0.5 up to 1.
constexpr int kFractionBias = 16382;

double ToDouble(Extended real) {
  const int exponent = real.signAndExponent & ~kSignBit;
  // For 1.0 the significand is 2^63 and the exponent 16383, so this is 2^63 times 2^-63. The
  // significand is rounded to the precision of a double, and a value too large for one becomes
  // infinite.
  double magnitude = std::ldexp(static_cast<double>(real.significand),
                                exponent - kFractionBias - kSignificandBits);
  // Infinity has the integer bit alone as its significand and needs no case here: ldexp has
  // already overflowed to it.
  if (exponent == kNotFinite && real.significand != kIntegerBit) {
    magnitude = std::numeric_limits<double>::quiet_NaN();
  }
  return real.signAndExponent & kSignBit ? -magnitude : magnitude;
}

Extended ToExtended(double value) {
  const uint16_t sign = std::signbit(value) ? kSignBit : 0;
  // Zero has no leading bit to scale, so it is stored with a zero exponent; the sign of -0.0 is
  // kept.
  if (value == 0) return {0, sign};
  if (!std::isfinite(value)) {
    return {std::isnan(value) ? kQuietNan : kIntegerBit, static_cast<uint16_t>(sign | kNotFinite)};
  }
  int exponent = 0;
  // The fraction is at least 0.5 and below 1, so scaling it by 2^64 sets the integer bit and still
  // fits. 1.0 is 0.5 times 2^1, which gives 2^63 and the exponent 16383.
  const double fraction = std::frexp(std::fabs(value), &exponent);
  return {static_cast<uint64_t>(std::ldexp(fraction, kSignificandBits)),
          static_cast<uint16_t>(sign | (exponent + kFractionBias))};
}

}  // namespace

template <class T>
T Reader::Checked(T value) const {
  // The argument has been read by now, so ok() takes in that read.
  if (!bytes_.ok()) throw FilerError::ReadPastEnd();
  return value;
}

int32_t Reader::ReadInteger() {
  switch (Checked(bytes_.U8())) {
    case kInt8: return Checked(bytes_.I8());
    case kInt16: return Checked(bytes_.I16());
    case kInt32: return Checked(bytes_.I32());
    default: throw FilerError::InvalidValue();
  }
}

std::string Reader::ReadString() {
  if (Checked(bytes_.U8()) != kString) throw FilerError::InvalidValue();
  return std::string(Checked(bytes_.Bytes(bytes_.U8())));
}

bool Reader::ReadBoolean() {
  return Checked(bytes_.U8()) == kTrue;
}

double Reader::ReadFloat() {
  if (Checked(bytes_.U8()) != kExtended) throw FilerError::InvalidValue();
  // The braces fix the order of the two reads, significand first; function arguments would not.
  return ToDouble(Checked(Extended{bytes_.U64(), bytes_.U16()}));
}

void Writer::WriteInteger(int32_t value) {
  // 127 takes two bytes with its tag, 200 takes three and 70000 takes five.
  if (std::in_range<int8_t>(value)) {
    bytes_.U8(kInt8).U8(static_cast<uint8_t>(value));
  } else if (std::in_range<int16_t>(value)) {
    bytes_.U8(kInt16).I16(static_cast<int16_t>(value));
  } else {
    bytes_.U8(kInt32).I32(value);
  }
}

void Writer::WriteString(std::string_view text) {
  text = text.substr(0, kMaxFilerString);
  bytes_.U8(kString).U8(static_cast<uint8_t>(text.size())).Bytes(text);
}

void Writer::WriteBoolean(bool value) {
  bytes_.U8(value ? kTrue : kFalse);
}

void Writer::WriteFloat(double value) {
  const Extended real = ToExtended(value);
  bytes_.U8(kExtended).U64(real.significand).U16(real.signAndExponent);
}

}  // namespace forms

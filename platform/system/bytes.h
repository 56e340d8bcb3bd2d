// Reads and writes the little-endian fields of binary formats. Bytes are held in std::string.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace sys {

// Never reads outside its data: a read past the end yields zeros and clears ok() for good, so a
// whole record can be read and then checked once. The data must outlive the reader.
class ByteReader {
 public:
  explicit ByteReader(std::string_view data) : data_(data) {}

  bool ok() const { return ok_; }
  size_t position() const { return position_; }
  size_t remaining() const { return data_.size() - position_; }

  void Seek(size_t position) {
    ok_ = ok_ && position <= data_.size();
    position_ = ok_ ? position : data_.size();
  }
  void Skip(size_t count) { Bytes(count); }
  std::string_view Bytes(size_t count) {
    ok_ = ok_ && count <= remaining();
    const std::string_view bytes = ok_ ? data_.substr(position_, count) : std::string_view();
    position_ = ok_ ? position_ + count : data_.size();
    return bytes;
  }

  uint8_t U8() { return Integer<uint8_t>(); }
  int8_t I8() { return Integer<int8_t>(); }
  uint16_t U16() { return Integer<uint16_t>(); }
  int16_t I16() { return Integer<int16_t>(); }
  uint32_t U32() { return Integer<uint32_t>(); }
  int32_t I32() { return Integer<int32_t>(); }
  uint64_t U64() { return Integer<uint64_t>(); }
  float F32() { return std::bit_cast<float>(U32()); }

 private:
  template <class T>
  T Integer() {
    uint64_t value = 0;
    int shift = 0;
    for (const unsigned char byte : Bytes(sizeof(T))) {
      value |= uint64_t{byte} << shift;
      shift += 8;
    }
    return static_cast<T>(value);
  }

  std::string_view data_;
  size_t position_ = 0;
  bool ok_ = true;
};

// Each call appends one field and returns the writer, so that a record reads as one chain.
class ByteWriter {
 public:
  const std::string& data() const { return data_; }
  size_t size() const { return data_.size(); }

  ByteWriter& Bytes(std::string_view bytes) {
    data_ += bytes;
    return *this;
  }
  // Cuts the bytes, or pads them with zeros, to the width.
  ByteWriter& Padded(std::string_view bytes, size_t width) {
    const size_t end = data_.size() + width;
    data_ += bytes;
    data_.resize(end);
    return *this;
  }
  ByteWriter& U8(uint8_t value) { return Integer(value); }
  ByteWriter& U16(uint16_t value) { return Integer(value); }
  ByteWriter& I16(int16_t value) { return Integer(value); }
  ByteWriter& U32(uint32_t value) { return Integer(value); }
  ByteWriter& I32(int32_t value) { return Integer(value); }
  ByteWriter& U64(uint64_t value) { return Integer(value); }
  ByteWriter& F32(float value) { return Integer(std::bit_cast<uint32_t>(value)); }

 private:
  template <class T>
  ByteWriter& Integer(T value) {
    for (size_t i = 0; i < sizeof(T); ++i) {
      data_ += static_cast<char>(static_cast<uint64_t>(value) >> (8 * i));
    }
    return *this;
  }

  std::string data_;
};

}  // namespace sys

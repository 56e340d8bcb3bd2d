// Field files: fields ended by '>', records ended by CR LF, the data ended by '<'. They fail with
// the C library's error numbers and leave the error stack alone.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/crypt.h"
#include "platform/system/file.h"

namespace krv {

// A record as plain text, escaped and not wrapped, for a caller that writes the file itself.
std::string EncodeFieldRecord(std::span<const std::string_view> fields);
inline std::string EncodeFieldRecord(std::initializer_list<std::string_view> fields) {
  return EncodeFieldRecord(std::span(fields.begin(), fields.size()));
}
inline constexpr std::string_view kFieldEndMarker = "<";

// What readers and writers have in common.
class FieldFile {
 public:
  // Applies from the current position on.
  void SetFieldFileKey(Cipher cipher) { cipher_ = std::move(cipher); }
  // The file offset of the next character to be read or written.
  int64_t TellFieldFile() const { return position_; }

 protected:
  explicit FieldFile(sys::File file) : file_(std::move(file)) {}

  sys::File file_;
  Cipher cipher_;
  int64_t position_ = 0;
};

enum class FieldWriteMode { Create, Update, Append };

// Gathers what is written and puts it into the file in one piece, so only CloseFieldWriter can
// fail. A writer that is dropped without being closed writes nothing.
class FieldWriter : public FieldFile {
 public:
  // Starts with escaping on, no wrapping and no key.
  static sys::IoResult<FieldWriter> OpenFieldWriter(std::string_view path, FieldWriteMode mode,
                                                    sys::Share share = sys::Share::DenyNone);

  // A width of 0 never wraps.
  void SetFieldWrap(int width, int indent);
  void SetFieldEscaping(bool on) { escaping_ = on; }
  // Where the writing starts; only before the first field.
  void SeekFieldFile(int64_t offset) { position_ = offset; }

  void WriteField(std::string_view text);
  void EndFieldRecord();
  // The fields and the end of the record.
  void WriteFieldRecord(std::initializer_list<std::string_view> fields);
  void WriteFieldRecord(std::span<const std::string> fields);
  void WriteFieldEndMarker();

  // On the disk when it returns. Fails with no_space_on_device or bad_file_descriptor.
  sys::IoStatus CloseFieldWriter() &&;

 private:
  using FieldFile::FieldFile;
  void Put(std::string_view plain);

  std::string pending_;  // ends at position_
  int wrapWidth_ = 0;
  int indent_ = 0;
  int column_ = 0;
  bool escaping_ = true;
};

enum class FieldKind {
  Text = 0,
  Digits = 1,  // not empty, and nothing but digits
  EndOfRecord = 2,
  EndMarker = 3,  // stays unread: every later read meets it again
  EndOfFile = 4,
  CutByEndOfRecord = 5,  // what was read of a cut field is dropped
  CutByEndOfData = 6,
};

struct FieldEntry {
  bool IsField() const { return kind == FieldKind::Text || kind == FieldKind::Digits; }

  std::string text;
  FieldKind kind = FieldKind::Text;
};
using FieldRecord = std::vector<FieldEntry>;

// Reads the whole file when it opens, and keeps writers out for as long as it lives.
class FieldReader : public FieldFile {
 public:
  static sys::IoResult<FieldReader> OpenFieldReader(std::string_view path);

  FieldEntry ReadField();
  // Empty at the end of the data, and for an empty line. Only its last entry can be a cut field.
  FieldRecord ReadFieldRecord();
  // Whether the record ended right after a field.
  bool SkipFieldRecord();
  void SeekFieldFile(int64_t offset);
  // As they are in the file.
  const std::string& contents() const { return contents_; }

 private:
  using FieldFile::FieldFile;
  int Peek(int ahead = 0) const;
  bool AtLineEnd(int ahead = 0) const;
  void SkipContinuations();
  char ReadEscape();

  std::string contents_;
};

}  // namespace krv

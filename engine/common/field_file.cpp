/*
 * Writes and reads records of delimited fields, with optional escapes, line wrapping and
 * encryption. The writer passes everything through Put, which encrypts it for its file offset and
 * gathers it in memory until CloseFieldWriter stores it. The reader holds the raw contents and
 * decrypts as it goes: Peek looks at single characters, ReadField builds fields from them, and the
 * record functions repeat ReadField until something other than a field turns up. Both depend on
 * position_ being the true file offset, because the cipher is keyed by it.
 */
#include "engine/common/field_file.h"

#include <algorithm>
#include <charconv>

#include "platform/system/ascii.h"
#include "platform/system/format.h"

namespace krv {
namespace {

constexpr char kFieldEnd = '>';
constexpr char kEndMarker = kFieldEndMarker.front();
constexpr char kEscape = '\\';
constexpr std::string_view kRecordEnd = "\r\n";
constexpr std::string_view kContinuation = "\\\r\n";
// The escapes of the bytes from '\a' on.
constexpr std::string_view kControlLetters = "abtnvfr";
constexpr int kEndOfFile = -1;

std::string Escaped(char c) {
  // The letters stand in the order of the codes 7 to 13: '\n' is 10, so index 3 gives 'n'.
  if (c >= '\a' && c <= '\r') return {kEscape, kControlLetters[c - '\a']};
  if (c == kFieldEnd || c == kEndMarker || c == kEscape) return {kEscape, c};
  // Where char is signed, bytes above 127 are negative and meet the first test; where it is
  // unsigned, they meet the second. Two hex digits are written in either case, which is as many as
  // ReadEscape takes, so a digit that follows stays text.
  if (c < ' ' || c > '~') return sys::Format("\\x%02X", static_cast<unsigned char>(c));
  return {c};
}

sys::OpenMode OpenModeFor(FieldWriteMode mode) {
  switch (mode) {
    case FieldWriteMode::Update: return sys::OpenMode::Update;
    case FieldWriteMode::Append: return sys::OpenMode::OpenOrCreate;
    case FieldWriteMode::Create: break;
  }
  return sys::OpenMode::Create;
}

}  // namespace

std::string EncodeFieldRecord(std::span<const std::string_view> fields) {
  std::string record;
  for (const std::string_view field : fields) {
    for (const char c : field) record += Escaped(c);
    record += kFieldEnd;
  }
  return record += kRecordEnd;
}

sys::IoResult<FieldWriter> FieldWriter::OpenFieldWriter(std::string_view path, FieldWriteMode mode,
                                                        sys::Share share) {
  FieldWriter writer(TRY(sys::File::Open(path, OpenModeFor(mode), share)));
  // The size becomes the starting offset, so that the cipher carries on in step with the file.
  if (mode == FieldWriteMode::Append) writer.position_ = TRY(writer.file_.Size());
  return writer;
}

void FieldWriter::SetFieldWrap(int width, int indent) {
  wrapWidth_ = width;
  indent_ = indent;
}

void FieldWriter::Put(std::string_view plain) {
  // Encrypted before position_ moves, since the offset wanted is that of the first byte. CR and LF
  // are not printable and stay readable in the file, but the delimiters are shifted like other
  // text.
  pending_ += cipher_.EncryptString(plain, position_);
  position_ += std::ssize(plain);
  column_ += static_cast<int>(plain.size());
}

void FieldWriter::WriteField(std::string_view text) {
  for (const char c : text) {
    // An escape is handled as one unit, so a wrap cannot split it. With escaping off, a '>' in the
    // text would end the field for a reader.
    const std::string form = escaping_ ? Escaped(c) : std::string(1, c);
    // Readers drop the white space that follows a continuation, so none may start a line.
    if (wrapWidth_ > 0 && form != " " && form != "\t" && column_ + std::ssize(form) >= wrapWidth_) {
      // The last column is kept for the backslash: with a width of 10, a ninth character still
      // fits, and the next one puts the backslash in column 10.
      Put(kContinuation);
      // Put has counted the continuation itself, so the count restarts before the indent, which
      // does belong to the new line.
      column_ = 0;
      Put(std::string(indent_, ' '));
    }
    Put(form);
  }
  Put({&kFieldEnd, 1});
}

void FieldWriter::EndFieldRecord() {
  Put(kRecordEnd);
  column_ = 0;
}

void FieldWriter::WriteFieldRecord(std::initializer_list<std::string_view> fields) {
  for (const std::string_view field : fields) WriteField(field);
  EndFieldRecord();
}

void FieldWriter::WriteFieldRecord(std::span<const std::string> fields) {
  for (const std::string& field : fields) WriteField(field);
  EndFieldRecord();
}

void FieldWriter::WriteFieldEndMarker() {
  Put({&kEndMarker, 1});
}

sys::IoStatus FieldWriter::CloseFieldWriter() && {
  sys::File file = std::move(file_);
  // position_ is the end of the gathered text, so this finds its start: after a seek to 100 and 20
  // bytes written, 120 - 20 = 100.
  sys::IoStatus status = file.WriteAt(position_ - std::ssize(pending_), pending_);
  if (status) status = file.Sync();
  if (status || status.error() == std::errc::no_space_on_device) return status;
  return sys::Unexpected{std::errc::bad_file_descriptor};
}

sys::IoResult<FieldReader> FieldReader::OpenFieldReader(std::string_view path) {
  FieldReader reader(TRY(sys::File::Open(path, sys::OpenMode::Read, sys::Share::DenyWrite)));
  reader.contents_ = TRY(reader.file_.ReadAll());
  return reader;
}

void FieldReader::SeekFieldFile(int64_t offset) {
  // Keeps position_ from going negative, which Peek does not check. An offset past the end reads
  // as the end of the file.
  position_ = std::clamp<int64_t>(offset, 0, std::ssize(contents_));
}

int FieldReader::Peek(int ahead) const {
  const int64_t offset = position_ + ahead;
  if (offset >= std::ssize(contents_)) return kEndOfFile;
  // The unsigned value keeps byte 0xFF, as 255, apart from kEndOfFile, which is -1.
  return static_cast<unsigned char>(cipher_.DecryptChar(contents_[offset], offset));
}

bool FieldReader::AtLineEnd(int ahead) const {
  return Peek(ahead) == '\r' && Peek(ahead + 1) == '\n';
}

void FieldReader::SkipContinuations() {
  // Repeats because a continued line may hold nothing but its indent and another continuation.
  while (Peek() == kEscape && AtLineEnd(1)) {
    position_ += std::ssize(kContinuation);
    while (Peek() == ' ' || Peek() == '\t') ++position_;
  }
}

// Stands behind the backslash, and not at the end of the file.
char FieldReader::ReadEscape() {
  // Three characters are the longest form: three octal digits, or an x and two hex digits. Near
  // the end of the file there may be fewer.
  const std::string next = cipher_.DecryptString(contents_.substr(position_, 3), position_);
  const bool hex = sys::AsciiLower(next[0]) == 'x';
  uint8_t number = 0;
  const char* const begin = next.data();
  // Both \x41 and \101 give 'A'. The uint8_t bounds the value, so \400 is an error and falls
  // through: the 4 is taken as itself and 00 stays as text.
  const auto [end, error] = std::from_chars(begin + hex, begin + next.size(), number, hex ? 16 : 8);
  if (error == std::errc{}) {
    position_ += end - begin;
    return static_cast<char>(number);
  }
  ++position_;
  const size_t control = kControlLetters.find(next[0]);
  // Characters without a special meaning stand for themselves, which is how an escaped '>', '<' or
  // backslash comes back.
  return control == std::string_view::npos ? next[0] : static_cast<char>('\a' + control);
}

FieldEntry FieldReader::ReadField() {
  std::string text;
  const auto stopAt = [&text](FieldKind before, FieldKind inside) {
    // Text gathered so far means that the field lacks its '>', so it is reported as cut. Without
    // any, the data simply ended between fields.
    return FieldEntry{.kind = text.empty() ? before : inside};
  };
  for (;;) {
    SkipContinuations();
    const int c = Peek();
    if (c == kEndOfFile) return stopAt(FieldKind::EndOfFile, FieldKind::CutByEndOfData);
    if (c == kEndMarker) return stopAt(FieldKind::EndMarker, FieldKind::CutByEndOfData);
    if (AtLineEnd()) {
      position_ += std::ssize(kRecordEnd);
      return stopAt(FieldKind::EndOfRecord, FieldKind::CutByEndOfRecord);
    }
    ++position_;
    if (c == kFieldEnd) break;
    // A backslash that is the last byte of the file is kept as text, as ReadEscape needs a
    // character to read.
    text += c == kEscape && Peek() != kEndOfFile ? ReadEscape() : static_cast<char>(c);
  }
  // all_of holds for an empty text, so without the first test an empty field would count as
  // Digits.
  const bool digits = !text.empty() && std::ranges::all_of(text, sys::IsDigit);
  return {std::move(text), digits ? FieldKind::Digits : FieldKind::Text};
}

FieldRecord FieldReader::ReadFieldRecord() {
  FieldRecord record;
  FieldEntry entry = ReadField();
  for (; entry.IsField(); entry = ReadField()) record.push_back(std::move(entry));
  if (entry.kind == FieldKind::CutByEndOfRecord || entry.kind == FieldKind::CutByEndOfData) {
    // The cut entry carries its kind but no text, so a caller can tell a damaged record from a
    // short one. A regular end adds nothing.
    record.push_back(entry);
  }
  return record;
}

bool FieldReader::SkipFieldRecord() {
  FieldEntry entry = ReadField();
  while (entry.IsField()) entry = ReadField();
  // False at the end marker, at the end of the file and after a cut field, so a loop that skips
  // records stops there.
  return entry.kind == FieldKind::EndOfRecord;
}

}  // namespace krv

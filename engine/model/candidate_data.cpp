/*
 * Loads the candidate's fields from a keyed record file and keeps them in memory, newest first.
 * Reading goes in a fixed order: open, set the key, check the header, then take records until an
 * empty one. A record of the wrong shape or a missing id field ends the reading fatally, so no
 * partial data is returned.
 */
#include "engine/model/candidate_data.h"

#include <algorithm>

#include "engine/common/alert.h"
#include "engine/common/field_file.h"
#include "platform/system/ascii.h"

namespace krv {
namespace {

constexpr std::string_view kFileTag = "DemographicData";
constexpr std::string_view kFileVersion = "1";
constexpr std::string_view kIdField = "invoice";
constexpr std::string_view kTypes[] = {"string", "char",  "integer", "long",
                                       "double", "float", "date",    "dollar"};

enum Column { kName, kType, kUnused, kValue, kColumnCount };

// The type must be a known one, but it is just checked here: the value is kept as text.
bool IsCandidateDataRecord(const FieldRecord& record) {
  return record.size() == kColumnCount && record.back().IsField() &&
         std::ranges::count(kTypes, record[kType].text) > 0;
}

}  // namespace

void CandidateData::AddCandidateField(std::string_view name, std::string_view value) {
  std::string text;
  char previous = '\0';
  for (const char c : value) {
    // Drops the LF of a CR LF pair and turns a lone LF into CR, so "a\r\nb\nc" becomes "a\rb\rc".
    // The previous character is the one from the input, so two LFs in a row give two CRs.
    if (c != '\n' || previous != '\r') text += c == '\n' ? '\r' : c;
    previous = c;
  }
  fields_.push_front({std::string(name), std::move(text)});
}

const CandidateField* CandidateData::FindCandidateField(std::string_view name) const {
  const auto found = std::ranges::find_if(
      fields_, [name](const CandidateField& field) { return sys::EqualsNoCase(field.name, name); });
  // Adding at the front of a deque does not move its elements, so the pointer survives later
  // additions.
  return found == fields_.end() ? nullptr : &*found;
}

Result<CandidateData> ReadCandidateData(std::string_view path) {
  auto file = FieldReader::OpenFieldReader(path);
  if (!file) {
    return FailFatally(Message::CannotReadCandidateData, path, static_cast<int>(file.error()));
  }
  const auto cipher = LoadCipherKey(KeyRole::CandidateData);
  if (!cipher) return FailFatally(cipher.error());
  // Must precede the first read, as the header is read with the key too.
  file->SetFieldFileKey(*cipher);

  const FieldRecord header = file->ReadFieldRecord();
  if (header.size() != kColumnCount) return FailFatally(Message::CannotReadCandidateData, path, 0);
  if (header[0].text != kFileTag || header[1].text != kFileVersion) {
    return FailFatally(Message::CandidateDataFormat, path);
  }
  CandidateData data;
  for (FieldRecord record; !(record = file->ReadFieldRecord()).empty();) {
    if (!IsCandidateDataRecord(record)) return FailFatally(Message::CandidateDataFormat, path);
    data.AddCandidateField(record[kName].text, record[kValue].text);
  }
  if (!data.FindCandidateField(kIdField)) return FailFatally(Message::CandidateIdMissing);
  return data;
}

}  // namespace krv

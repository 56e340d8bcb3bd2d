#include "simulation/console/model/sim_reader.h"

#include "platform/system/ascii.h"
#include "simulation/console/model/standard_errors.h"

namespace halvorn {
namespace {

struct EnglishText {
  StoredText kind;
  std::string_view stored;
  Text shown;
};

constexpr EnglishText kEnglishTexts[] = {
    {StoredText::Caption, "Console Root", Text::ConsoleRoot},
    {StoredText::Caption, "Telvarin", Text::ServerSnapin},
    {StoredText::Caption, "*Local Computer*", Text::LocalComputer},
    {StoredText::Local, "Yes", Text::Yes},
    {StoredText::Local, "No", Text::No},
    {StoredText::State, "Running", Text::Running},
    {StoredText::State, "Paused", Text::Paused},
    {StoredText::State, "Stopped", Text::Stopped},
    {StoredText::Address, "*All Unassigned*", Text::StoredUnassigned},
    {StoredText::Error, "Default", Text::ErrorKindDefault},
    {StoredText::Error, "File", Text::ErrorKindFile},
    {StoredText::Error, "URL", Text::ErrorKindUrl},
};

}  // namespace

SimReader::SimReader(std::string_view data) : Reader(data) {
  const auto add = [this](StoredText kind, std::string_view stored, Text shown) {
    translations_[static_cast<size_t>(kind)].push_back({stored, LoadString(shown)});
  };
  for (const EnglishText& text : kEnglishTexts) add(text.kind, text.stored, text.shown);
  for (const auto& error : kStandardErrors) add(StoredText::Error, error.stored, error.shown);
}

size_t SimReader::ReadCount() {
  const int64_t count = int64_t{ReadInteger()} + 1;
  if (count < 0) throw forms::FilerError::InvalidValue();
  if (static_cast<size_t>(count) > remaining()) throw forms::FilerError::ReadPastEnd();
  return count;
}

void SimReader::Localize(StoredText kind, std::string& text) const {
  for (const auto& [stored, shown] : translations_[static_cast<size_t>(kind)]) {
    if (text.size() == stored.size() && (text == stored || sys::EqualsNoCase(text, stored))) {
      text = shown;
      return;
    }
  }
}

}  // namespace halvorn

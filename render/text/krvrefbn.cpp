/*
 * Replaces button references in formatted text by strings from the resources. The text is copied
 * step by step; at a '<' without a backslash before it, a reader tries to take a whole reference,
 * and only a well-formed one whose name is in the table is replaced. The table is loaded at the
 * first well-formed reference and kept, while a string is fetched again for each use.
 */
#include "render/text/krvrefbn.h"

#include <algorithm>
#include <utility>

#include "engine/common/alert.h"
#include "platform/system/ascii.h"
#include "platform/system/bytes.h"
#include "platform/system/resources.h"
#include "render/text/format_codes.h"

namespace krv {
namespace {

constexpr std::string_view kTableResource = "refTDButtons";
constexpr size_t kMaxName = 31;
constexpr size_t kMaxReplacement = 255;

// An invalid code or a NUL counts as one byte, so the loops here move on at every step.
size_t Step(std::string_view text, size_t position, const TextRules& rules) {
  return StepFormattedText(text, position, rules).value_or(position + 1);
}

struct Reference {
  std::string name;
  bool quoted = false;
  std::string codes;  // the control codes inside it
};

// Reads what follows a '<'.
class ReferenceReader {
 public:
  ReferenceReader(std::string_view text, size_t position, const TextRules& rules)
      : text_(text), position_(position), rules_(rules) {}

  // Where reading stopped.
  size_t position() const { return position_; }

  // Nothing when it is not well formed.
  std::optional<Reference> Read() {
    // The backslash stands between the two '<', as in <\<Name>>, and makes the reference come out
    // as plain <<Name>>.
    reference_.quoted = Take('\\');
    if (!Take('<')) return {};
    while (SkipFiller(), !AtLineEnd() && text_[position_] != '>') {
      const std::string_view character = Advance();
      // What exceeds kMaxName is dropped but still read, so the position reaches the closing
      // marks. Blanks never get here: "Item Next Name" gives ItemNextName.
      if (reference_.name.size() + character.size() <= kMaxName) reference_.name += character;
    }
    if (!Take('>') || !Take('>')) return {};
    return reference_;
  }

 private:
  bool AtLineEnd() const {
    return position_ >= text_.size() || text_[position_] == '\0' || text_[position_] == '\n';
  }

  std::string_view Advance() {
    const size_t start = std::exchange(position_, Step(text_, position_, rules_));
    return text_.substr(start, position_ - start);
  }

  void SkipFiller() {
    while (!AtLineEnd() && (text_[position_] == ' ' || IsControlByte(text_[position_]))) {
      const std::string_view filler = Advance();
      if (filler != " ") reference_.codes += filler;
    }
  }

  bool Take(char wanted) {
    SkipFiller();
    if (AtLineEnd() || text_[position_] != wanted) return false;
    ++position_;
    return true;
  }

  std::string_view text_;
  size_t position_;
  const TextRules& rules_;
  Reference reference_;
};

Result<std::string> LoadButtonRefString(int number, const TextRules& rules) {
  const std::string text = sys::LoadString(number);
  if (text.empty()) return FailFatally(Message::StringMissing, number);
  return std::string(rules.Prefix(text, kMaxReplacement));
}

}  // namespace

Result<std::string> ButtonReferences::ExpandButtonRefs(std::string_view text,
                                                       const TextRules& rules) {
  std::string expanded;
  expanded.reserve(text.size());
  bool afterBackslash = false;
  for (size_t at = 0, next; at < text.size(); at = next) {
    next = Step(text, at, rules);
    const bool escaped = std::exchange(afterBackslash, text[at] == '\\');
    if (text[at] == '<' && !escaped) {
      ReferenceReader reader(text, next, rules);
      const std::optional<Reference> reference = reader.Read();
      next = reader.position();
      if (reference) TRY(LoadButtonRefTable());
      if (const auto number = reference ? FindButtonRef(reference->name) : std::nullopt) {
        expanded += reference->quoted ? "<<" + reference->name + ">>"
                                      : TRY(LoadButtonRefString(*number, rules));
        // Codes from inside the reference follow its replacement; without them a format change
        // made there would be lost to the text behind it.
        expanded += reference->codes;
        continue;
      }
    }
    // After a malformed or unknown reference, next is where the reader stopped, so all it read is
    // copied unchanged.
    expanded += text.substr(at, next - at);
  }
  return expanded;
}

Status ButtonReferences::LoadButtonRefTable() {
  // An empty table counts as not loaded. Entries gather in a local vector first, so after a
  // failure the next reference tries again.
  if (!table_.empty()) return {};
  const std::optional<std::string_view> resource = sys::Resources().FindData(kTableResource);
  if (!resource) return FailFatally(Message::NotFound);
  if (resource->empty()) return FailFatally(Message::InternalError);

  std::vector<ButtonRefEntry> table;
  // An entry is a name closed by a zero byte, then a 16-bit string number. An empty name ends the
  // table.
  for (sys::ByteReader reader(*resource); reader.remaining() > 0;) {
    ButtonRefEntry entry;
    while (const char byte = static_cast<char>(reader.U8())) entry.name += byte;
    if (entry.name.empty()) break;
    entry.stringNumber = reader.U16();
    if (!reader.ok() || entry.name.size() > kMaxName) return FailFatally(Message::InternalError);
    table.push_back(std::move(entry));
  }
  table_ = std::move(table);
  return {};
}

std::optional<int> ButtonReferences::FindButtonRef(std::string_view name) const {
  // The binary search relies on the resource listing its names in CompareNoCase order, since
  // loading does not sort them.
  const auto entry = std::ranges::partition_point(table_, [&](const ButtonRefEntry& other) {
    return sys::CompareNoCase(other.name, name) < 0;
  });
  if (entry == table_.end() || !sys::EqualsNoCase(entry->name, name)) return {};
  return entry->stringNumber;
}

}  // namespace krv

/*
 * Steps over control codes in formatted text, whose codes can carry binary arguments. A code is
 * read with its fixed or counted arguments; a header or footer then also takes the run behind it,
 * found by reading on code by code. The skipping functions build on this and give only positions.
 * Nothing is kept between calls, so a position must be the start of a character or code: an
 * argument byte can look like either.
 */
#include "render/text/format_codes.h"

#include "platform/system/bytes.h"

namespace krv {
namespace {

using enum FormatCode;

constexpr size_t kTabStopSize = 3;
constexpr size_t kPictureNameLengthOffset = 18;

// Codes up to PageBreak may come with or without an escape, except End and Escape itself; those
// from Alignment on need one, and 45 is invalid.
bool IsValid(FormatCode code, bool escaped) {
  if (code == End) return !escaped;
  if (code <= PageBreak) return code != Escape;
  return escaped && code >= Alignment && code <= BorderWidth &&
         (code <= DefaultTab || code >= BottomMargin);
}

void SkipArguments(FormatCode code, sys::ByteReader& reader) {
  switch (code) {
    case FieldColour:
    case TextColour:
    case Font:
    case FontSize:
    case Alignment:
    case BorderColour:
    case BorderStyle:
    case BorderSides:
    case Shading: return reader.Skip(1);
    case Baseline: return reader.Skip(2);
    case TabStops: return reader.Skip(reader.U8() * kTabStopSize);
    case Picture: reader.Skip(kPictureNameLengthOffset); return reader.Skip(reader.U16());
    case Footer:
    case Header: return;
    default: return reader.Skip(code >= Alignment ? 2 : 0);
  }
}

// Takes a header or footer for a code without arguments.
std::optional<ControlCode> ReadFlatCode(std::string_view text, size_t position) {
  sys::ByteReader reader(text);
  reader.Seek(position);
  FormatCode code{reader.U8()};
  const bool escaped = code == Escape;
  if (escaped) code = FormatCode{reader.U8()};
  if (!IsValid(code, escaped)) return {};

  const size_t start = reader.position();
  SkipArguments(code, reader);
  if (!reader.ok()) return ControlCode{.end = text.size()};
  return ControlCode{code, escaped, text.substr(start, reader.position() - start),
                     reader.position()};
}

// No trail byte of a pair is a control byte, so characters can be passed byte by byte.
std::optional<size_t> FindNestedRunEnd(std::string_view text, size_t position) {
  while (position < text.size()) {
    if (!IsControlByte(text[position])) {
      ++position;
      continue;
    }
    const auto control = ReadFlatCode(text, position);
    if (!control) return {};
    // Stops before the closing code. An escaped EndRun does not close the run, and a code whose
    // arguments are cut off reads as End.
    if (control->code == End || (control->code == EndRun && !control->escaped)) break;
    position = control->end;
  }
  return position;
}

}  // namespace

std::optional<ControlCode> ReadControlCode(std::string_view text, size_t position) {
  auto control = ReadFlatCode(text, position);
  if (!control || (control->code != Header && control->code != Footer)) return control;

  // For the bytes 18, 51, 'A', 'b', 19 the flat code ends at 2 and the run at 4, so the arguments
  // are "Ab".
  const auto end = FindNestedRunEnd(text, control->end);
  if (!end) return {};
  control->arguments = text.substr(control->end, *end - control->end);
  control->end = *end;
  return control;
}

std::optional<size_t> SKIPFORMATCODE(std::string_view text, size_t position) {
  // ReadControlCode would take a NUL for a valid End and give the position behind it, so stepping
  // would run on past the end.
  if (position >= text.size() || text[position] == '\0') return {};
  const auto control = ReadControlCode(text, position);
  if (!control) return {};
  return control->end;
}

std::optional<size_t> StepFormattedText(std::string_view text, size_t position,
                                        const TextRules& rules) {
  if (position < text.size() && !IsControlByte(text[position])) {
    return rules.AdvanceChar(text, position);
  }
  return SKIPFORMATCODE(text, position);
}

}  // namespace krv

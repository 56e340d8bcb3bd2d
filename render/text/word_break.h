// Where a line of formatted text may break, by the rules of the language in use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/common/chkchar.h"
#include "platform/system/library.h"
#include "render/text/format_codes.h"

namespace krv {

// A language library's `findWordBreak`: from where a piece of text begins to the first byte after
// it. `step` passes over one character or control code, and gives null at the end of the text.
using StepProcedure = const char*(const char* position);
using WordBreakProcedure = const char*(const char* position, StepProcedure* step);

// By default, lines break at blanks only.
struct WordBreakRules {
  bool noBreak = false;  // use the two lists, and break between double-byte characters
  std::string noEnd;
  std::string noBegin;
  WordBreakProcedure* findWordBreak = nullptr;
  std::optional<sys::Library> library;  // keeps the procedure loaded
};

// From the current resource module, which is the language library's if there is one. Fails fatally.
Result<WordBreakRules> LoadWordBreakRules(const std::optional<sys::Library>& languageLibrary = {});

// The end of the unbreakable piece that begins at `start`.
size_t FindLineBreak(const FormattedText& text, size_t start, const WordBreakRules& breaks,
                     const TextRules& rules);

}  // namespace krv

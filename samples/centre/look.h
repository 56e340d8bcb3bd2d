// The sample centre's house style: a question in 12-point Arial on a page with margins.
#pragma once

#include <string_view>

#include "samples/builder/display/display.h"
#include "samples/builder/test_file.h"

namespace samples {

// A paragraph of the question; more paragraphs may follow it.
Text Question(std::string_view question);
// The question's own font: index 1 of the page's font table.
Display Page(const Text& text);
// Each choice a paragraph of its own, lettered from A.
Display WithChoices(Text text, const Texts& choices);
// The question, and under it the field for a typed answer.
Display WithBlank(std::string_view question);

}  // namespace samples

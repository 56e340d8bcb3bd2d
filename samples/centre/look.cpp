/*
 * Builds question pages from the inside out: paragraphs first, then Page wraps them in a display.
 */
#include "samples/centre/look.h"

namespace samples {

Text Question(std::string_view question) {
  return Text().Margins(240, 240).Size(12).Space(180, 180).Add(question).End();
}

Display Page(const Text& text) {
  return Display().Fonts({"Arial"}).Formatted(text);
}

Display WithChoices(Text text, const Texts& choices) {
  char letter = 'A';
  for (const std::string& choice : choices) {
    // Letters follow the order of the choices, so a key of B means the second.
    text.Size(12).Space(0, 120).Choice(letter++).Add(".  " + choice).End();
  }
  return Page(text);
}

Display WithBlank(std::string_view question) {
  return Page(Question(question).Size(12).Blank().End());
}

}  // namespace samples

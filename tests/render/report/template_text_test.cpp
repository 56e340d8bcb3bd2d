/*
 * Expands template texts for a run with one candidate field and compares the whole result,
 * formatting codes included. A failed expansion gives its fatal alert in place of the text, so
 * tests of mistakes use the same helper.
 */
#include "render/report/template_text.h"

#include <gmock/gmock.h>

#include "tests/support/alerts.h"

namespace krv {
namespace {

using namespace std::string_literals;
using testing::EndsWith;

struct TemplateText : testing::Test {
  // Given in OEM, where \x82 is é; expected below in upper case and ANSI, where É is \xC9.
  TemplateText() { run.candidate.AddCandidateField("name", "Andr\x82"); }

  std::string Expand(std::string_view text, TemplateLayout layout = TemplateLayout::Raw) {
    const Result<std::string> expanded =
        ExpandTemplateText(run, text, layout, FieldOutputMode::Ansi);
    return expanded ? *expanded : alerts.fatalText;
  }

  test::RecordedAlerts alerts;
  krv::Run run;
};

TEST_F(TemplateText, IsWrappedOnlyForPlatformZero) {
  // With the space and the five letters of the name this makes 81 characters, which Lines breaks
  // at the space.
  const std::string full(75, 'x');
  const std::string text = "@repeat(i, 2)\n<i%d>\\\n@end\n.\n" + full + " <name%s>";
  EXPECT_EQ(Expand(text), "12.\n" + full + " ANDR\xC9");
  EXPECT_EQ(Expand(text, TemplateLayout::Lines), "12.\n" + full + "\nANDR\xC9\n");
  run.test.settings.platform = 1;
  EXPECT_EQ(Expand(text, TemplateLayout::Lines), Expand(text));
}

TEST_F(TemplateText, KeepsFormattingCodesWhole) {
  // The arguments of these codes read as a line feed, a NUL, '#', '<' and a backslash.
  const std::string codes = "\x06\n\x04\0\x06#\x06<\x06\\"s;
  // Read as text, the line feed would end the line and the '#' start a comment.
  EXPECT_EQ(Expand("a" + codes + "b\nc"), "a" + codes + "b\nc");
  // The '>' after \x06 belongs to the code and must not close the field; codes found inside a
  // field follow its value.
  EXPECT_EQ(Expand("<na\x02me%\x06>s>!"), "ANDR\xC9\x02\x06>!");
  // The expected text is split because "\x33A" would be read as one longer hex number.
  EXPECT_EQ(Expand("\x12\x33<name%s>\x13"),
            "\x12\x33"
            "ANDR\xC9\x13");
}

TEST_F(TemplateText, KeepsOnlyPageCodesBeforeACommand) {
  EXPECT_EQ(Expand("\x02@if(1)\na\n@end\n"), "a\n");
  EXPECT_EQ(Expand("\x12\x2F\x01\x01\x02\x12\x32\x07@if(1)\na\x13\n@end"),
            "\x12\x2F\x01\x01\x02\x12\x32"
            "a\x13\n");
}

TEST_F(TemplateText, TakesNoHalfOfAPairForABackslash) {
  run.test.text.rules = TextRules(CharsetId::ShiftJis);
  // The second byte of this pair equals a backslash. Taken for one, it would join the two lines.
  EXPECT_EQ(Expand("\x83\x5C\n\x83\x5C<1%d>"),
            "\x83\x5C\n\x83\x5C"
            "1");
}

TEST_F(TemplateText, AMistakeEndsTheRun) {
  EXPECT_THAT(Expand("a\n@exec(x, 'y')"),
              EndsWith("Report handler error: Undefined variable or array, line 2"));
  EXPECT_EQ(run.templateLineCount, 2);
  EXPECT_THAT(Expand("a\x19"), EndsWith("Internal error, line 1"));
  // The loop must be stopped by a bound instead of running its two billion rounds.
  EXPECT_THAT(Expand("@repeat(i, 2147483647)\nmore\n@end"), EndsWith("Out of memory, line 2"));
}

}  // namespace
}  // namespace krv

/*
 * Checks the expression language from its operators up to text with formatted references in it.
 * The fixture plays the outside world: it is itself the source of field values and of running
 * programs, and hands itself and a variable store to the evaluator in one context. Tables of
 * expressions then run through EvalToValue or, for references inside text, through
 * ExpandFieldText. Variables and the command level stay in the fixture between tables, so the
 * order of the steps within a test matters.
 */
#include "engine/expression/eval.h"

#include <gmock/gmock.h>

#include "platform/system/clock.h"
#include "platform/system/file.h"
#include "platform/system/format.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using enum ReportError;

constexpr int32_t kLowest = INT32_MIN;

std::string Times(int count, std::string_view text) {
  std::string repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

class Expression : public testing::Test, FieldResolver, RunningPrograms {
 protected:
  // Compares the text of the value and also whether it is a number, since 75 and '75' would
  // otherwise look alike.
  void ExpectValues(std::initializer_list<std::pair<std::string, ExprValue>> cases) {
    for (const auto& [text, expected] : cases) {
      const Result<ExprValue> value = EvalToValue(context, text);
      // Leaves the helper at the first expression that fails, because the value is read on the
      // next line.
      ASSERT_TRUE(value.ok()) << text << " fails with " << value.error().value;
      EXPECT_EQ(ValueToString(*value), ValueToString(expected)) << text;
      EXPECT_EQ(value->IsNumber(), expected.IsNumber()) << text;
    }
  }
  void ExpectFailures(std::initializer_list<std::pair<std::string, ReportError>> cases) {
    for (const auto& [text, code] : cases) {
      EXPECT_EQ(EvalToValue(context, text).error().value, static_cast<int>(code)) << text;
    }
  }
  // Gives the error's text on failure, so one table can hold results and mistakes.
  std::string Expand(std::string_view text) {
    const Result<std::string> expanded = ExpandFieldText(context, text);
    return expanded ? *expanded : ReportErrorText(expanded.error());
  }

  VariableStore variables;
  EvalContext context{.fields = this, .variables = &variables, .programs = this};

 private:
  std::optional<std::string> GetFieldValue(std::string_view name,
                                           const FieldSubscript& subscript) override {
    if (name == "Score") return "75";
    if (name == "Zip") return "007";
    if (name != "Echo") return std::nullopt;
    // Echoes the subscript, so that a test can see what the evaluator made of it.
    return sys::Format("%d/%s", subscript.index, subscript.key.value_or("none"));
  }
  // The task number has 16 bits, so 65543, which is 65536 + 7, also means task 7.
  bool IsTaskRunning(uint16_t task) const override { return task == 7; }
  bool IsProgramRunning(std::string_view program, int64_t&) const override {
    return program == "calc";
  }
};

TEST_F(Expression, OperatorsBindAndGroupInTheirOrder) {
  // Conditionals group from the left: 1 ? 2 : 0 ? 3 : 4 is (1 ? 2 : 0) ? 3 : 4 and gives 3. $mod
  // binds tighter than *, so 2 * 7 $mod 4 is 2 * 3. Outside parentheses, a comma, a closing
  // parenthesis or a single | or = ends the expression, and the rest is ignored.
  ExpectValues({{"2 + 3 * 4", 14},
                {"(2 + 3) * 4", 20},
                {"-2 * 3", -6},
                {"-7 / 2", -3},
                {"(5) - 1 - -1", 5},
                {"1 < 2 == 1", 1},
                {"1 || 0 && 0", 1},
                {"!0 + 1", 2},
                {"1 ? 2 : 0 ? 3 : 4", 3},
                {"0 || 1 ? 'y' : 'n'", "y"},
                {"2 >= 3", 0},
                {"3 <= 3 != 0", 1},
                {"3 > 2", 1},
                {"2 * 7 $mod 4", 6},
                {"$mod(7, -4) + 1", 4},
                {"1\t+\r\n2", 3},
                {"1, 2", 1},
                {"1) + 2", 1},
                {"1 | 2", 1},
                {"1 = 2", 1}});
}

TEST_F(Expression, ArithmeticWrapsAndNeverTraps) {
  // Results keep their low 32 bits: 65536 * 65536 is 2 to the 32nd and leaves 0, and 4294967297
  // leaves 1. Dividing by zero gives 0, and the lowest number divided by -1 stays the lowest.
  ExpectValues({{"7 / 0", 0},
                {"7 $mod 0", 0},
                {"2147483647 + 1", kLowest},
                {"65536 * 65536", 0},
                {"4294967297", 1},
                {"-2147483648", kLowest},
                {"2147483648 / -1", kLowest},
                {"$mod(2147483648, -1)", 0}});
}

TEST_F(Expression, TextsCompareJoinAndConvert) {
  // Quoted text counts as a number when it is written just as the number would be: '10' < '9'
  // compares numbers, while '007' stays text. The lowest number is the exception and stays text as
  // well. Against a number, other text counts by its leading digits, so '12abc' + 1 is 13 and
  // 'abc' equals 0. The operator <: asks whether all characters on the left occur on the right,
  // whatever their order or number.
  ExpectValues({{"'abc' < 'abd'", 1},
                {"'10' < '9'", 0},
                {"'b' == 'B'", 0},
                {"'\xE9' > 'z'", 1},
                {"'abc' == 0", 1},
                {"'abc' && 1", 0},
                {"!'abc'", 0},
                {"!'00x'", 1},
                {"'abc' ? 1 : 2", 1},
                {"'12' & 3", "123"},
                {"'12abc' + 1", 13},
                {"'aab' <: 'abc'", 1},
                {"'' <: 'x'", 1},
                {"'ad' <: 'abc'", 0},
                {"'\xE9\xE9"
                 "a' <: 'a\xE9'",
                 1},
                {"'\xE9' <: 'a'", 0},
                {R"('it\'s')", "it's"},
                {"\x93open\x94", "open"},
                {"'<Score%d>'", 75},
                {"'0'", 0},
                {"'-0'", 0},
                {"'007'", "007"},
                {"'-'", "-"},
                {"'-2147483647'", -2147483647},
                {"'-2147483648'", "-2147483648"}});
  EXPECT_EQ(*EvalCondition(context, "'12' & 3"), 123);
  // '00' is not the number 0 but a text, and counts as true.
  EXPECT_EQ(*EvalCondition(context, "'00'"), 1);
  EXPECT_EQ(*EvalCondition(context, "''"), 0);
}

TEST_F(Expression, BuiltInsAnswer) {
  // Stops the time, so that $curtime has a known value.
  const sys::FakeClock clock(1'000'000'000);
  test::WriteFile("here.txt", "");
  test::WriteFile("folder/busy.txt", "");
  // Held open until the end of the test, because $exists answers 0 for a file that is open for
  // writing.
  const auto writer = sys::File::Open("folder/busy.txt", sys::OpenMode::Update);
  // Positions count from 1, and $index gives 0 for no match. In 'aabaabaaab' the search for 'aaab'
  // fails twice after two letters before it matches at 7, and 'ababac' needs a match that begins
  // inside a failed one.
  ExpectValues({{"$substr('abcdef', 2, 3)", "bcd"},
                {"$substr('abc', 3, 5)", "c"},
                {"$substr('abc', 4, 1)", ""},
                {"$substr('abc', 0, 2)", ""},
                {"$substr('abc', 1, -1)", ""},
                {"$substr(12345, (2), 2)", "23"},
                {"$index('abcabc', 'ca')", 3},
                {"$INDEX('abc', 'x')", 0},
                {"$index('aabaabaaab', 'aaab')", 7},
                {"$index('ababac', 'abac')", 3},
                {"$index('abc', '')", 1},
                {"$index('', 'a')", 0},
                {"$index('ab', 'abc')", 0},
                {"$CURPAGE", 1},
                {"$curtime", 1'000'000'000},
                {"$exists 'HERE.TXT'", 1},
                {"$exists('gone')", 0},
                {"$exists 'folder'", 0},
                {"$exists 'folder/busy.txt'", 0},
                {"$active 65543", 1},
                {"$active 8", 0},
                {"$apploaded 'calc'", 1},
                {"$apploaded 'x'", 0}});
}

TEST_F(Expression, NamesAreVariablesOfThisCommandThenFields) {
  // Without a subscript the field is asked for index -1. An index keeps 16 bits, so 65536 + 2
  // becomes 2, and a text subscript gives its leading number along with the whole key.
  ExpectValues({{"Score", 75},
                {"Zip", "007"},
                {"Echo", "-1/none"},
                {"Echo[65536 + 2]", "2/none"},
                {"Echo['3b']", "3/3b"}});
  // Belongs to command level 2, so Score still means the field until the level is changed below.
  variables.SetVariable("score", {}, 1, VariableKind::Value, 2);
  variables.SetVariable("caf\xE9_1", "k", 5, VariableKind::Value, 0);
  variables.SetVariable("\xAA\xB5\xDF", {}, 6, VariableKind::Value, 0);
  // Names ignore case but keys do not: 'K' finds nothing and gives an empty text. Accented letters
  // may stand in names.
  ExpectValues(
      {{"Score", 75}, {"caf\xE9_1['k'] - 1", 4}, {"caf\xE9_1['K']", ""}, {"\xAA\xB5\xDF+1", 7}});
  // 0xD7 is the multiplication sign, which lies among the letters but is not one.
  ExpectFailures({{"\xD7", BadExpression}});
  // From here the variable score hides the field, and the variables of level 0 are out of reach.
  variables.commandLevel = 2;
  ExpectValues({{"Score", 1}});
  ExpectFailures({{"score[1]", ArrayRequired}, {"caf\xE9_1", UndefinedVariable}});
}

TEST_F(Expression, DoubleByteCharactersStayWhole) {
  context.rules = TextRules(CharsetId::ShiftJis);
  // The second byte, 0x5C, is also the code of the backslash. Taken alone it would escape the
  // closing quote in the first expression and end the name in the second.
  variables.SetVariable("\x83\x5C", {}, 3, VariableKind::Value, 0);
  ExpectValues({{"'\x83\x5C'", "\x83\x5C"}, {"\x83\x5C+1", 4}});
}

TEST_F(Expression, MistakesHaveTheirCodes) {
  // A comma is a mistake within parentheses, although at the top level it merely ends the
  // expression.
  ExpectFailures({{"", BadExpression},
                  {"1 2", BadExpression},
                  {"1 +", BadExpression},
                  {"(1", BadExpression},
                  {"(1, 2)", BadExpression},
                  {"1 ? 2", BadExpression},
                  {"Echo[1", BracketMissing},
                  {"nosuch", FieldNotDefined},
                  {"1[2]", Internal},
                  {"$nosuch", UndefinedVariable},
                  {"$exists 1", StringRequired},
                  {"$apploaded 1", StringRequired}});
}

TEST_F(Expression, ComplexityIsLimited) {
  // A quoted text ends after 256 characters even without its quote, so in the last row the & that
  // follows is the operator and joins a 1.
  ExpectValues({{Times(18, "(") + "1" + Times(18, ")"), 1},
                {Times(19, "!") + "0", 1},
                {"'" + Times(256, "a") + "'", Times(256, "a")},
                {"'" + Times(256, "a") + "& 1", Times(256, "a") + "1"}});
  variables.SetVariable("big", {}, Times(40'000, "a"), VariableKind::Value, 0);
  // One level more than the rows above accept. Values without an operator between them pile up as
  // well, so twenty of them hit the limit before the mistake is noticed.
  ExpectFailures({{Times(19, "(") + "1" + Times(19, ")"), StackOverflow},
                  {Times(20, "!") + "0", StackOverflow},
                  {Times(20, "1 "), StackOverflow},
                  {Times(30'000, "Echo["), StackOverflow},
                  {"big & big", OutOfMemory}});
}

TEST_F(Expression, FieldReferencesAreFormatted) {
  // A character after the conversion is used as filler: 5%3dl gives ll5, and the escaped > in the
  // table fills in the same way. Without l a number keeps 16 bits, so 70000 becomes 4464. A %c of
  // 0 adds nothing.
  const std::pair<const char*, const char*> kCases[] = {
      {"a<1+1%d>b", "a2b"},
      {"<'x'%5s*>", "****x"},
      {"<'x y'%-5s*>", "x y**"},
      {"<12%s>", "12"},
      {"<'12x'%04d>", "0012"},
      {"<70000%d> <70000%ld>", "4464 70000"},
      {"<5%3dl>", "ll5"},
      {"<-1%u> <-1%lX>", "65535 FFFFFFFF"},
      {"<65%c><0%c>.", "A."},
      {"<'abc'%.2s>", "ab"},
      {R"(\<a\\ <1%3d\>>)", R"(<a\ >>1)"},
      {"<-1%t%Y>", "?time?"},
      {"<1]>", "Missing format in field reference"},
      {"<1>", "Bad expression"}};
  for (const auto& [text, expected] : kCases) EXPECT_EQ(Expand(text), expected) << text;

  const sys::FakeClock clock(sys::ToTime({1999, 3, 2, 14, 5, 9}));
  // What follows %t is a format for the time. Unknown letters such as %Q and a lone % at the end
  // are copied as they are.
  EXPECT_EQ(Expand("<$curtime%t%a %d %B %Y, %I:%M %p, day %j %Q%>"),
            "Tue 02 March 1999, 02:05 PM, day 061 %Q%");
}

TEST_F(Expression, FormatsAreChecked) {
  // These ask for no conversion, for two, or for one that would need further arguments or write
  // through one.
  for (const char* text : {"<1%q>", "<1%d", "<1%n%d>", "<1%*d>", "<1%f%d>", "<1%2$s>"}) {
    EXPECT_EQ(Expand(text), "Format spec missing or bad") << text;
  }
  EXPECT_EQ(Expand("<1%" + Times(126, "0") + "d>"), "Format spec missing or bad");
  EXPECT_EQ(Expand("<1%32000d>").size(), 32'000u);
  EXPECT_EQ(Expand("<1%99999999999d>"), "Out of memory");
  // One result of 32000 characters fits, but three together do not.
  EXPECT_EQ(Expand(Times(3, "<1%32000d>")), "Out of memory");
}

}  // namespace
}  // namespace krv

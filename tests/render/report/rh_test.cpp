#include "render/report/rh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "platform/system/ascii.h"
#include "platform/system/format.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

// Gathers the output as one text, with '|' after each line and '/' after each page.
struct ListingHost : ReportHost {
  explicit ListingHost(std::string_view source) : lines(sys::Split(source, '\n')) {}

  Result<std::optional<std::string>> ReadLine() override {
    if (next == lines.size()) return std::nullopt;
    if (lines[next] == "unreadable") return Fail(Message::CannotReadReport);
    return std::string(lines[next++]);
  }
  std::optional<int32_t> Tell() override { return next; }
  Status Seek(int32_t position) override {
    next = position;
    return {};
  }
  std::optional<size_t> StepControlCode(std::string_view, size_t at) const override {
    return at + 1;
  }
  Result<bool> Exec(std::string_view name, std::string_view text) override {
    if (name == "say") output += sys::Format("[%s]", text);
    return name == "say";
  }
  Status PutLine(std::string_view text) override {
    output += sys::Format("%s|", text);
    afterLine();
    return {};
  }
  Status EndPage() override {
    output += '/';
    return {};
  }
  AbortRequest AbortPending() override { return std::exchange(abort, AbortRequest::None); }

  // The output, then the code and the line of any failure.
  std::string Run(ReportMode mode = ReportMode::Paged, VariableStore* variables = nullptr,
                  int64_t mostSteps = kMostReportSteps) {
    const auto [status, line] =
        RunReportTemplate(*this, {.programs = programs}, variables, mode, mostSteps);
    return status ? output : sys::Format("%s%d at %d", output, status.error().value, line);
  }

  std::vector<std::string_view> lines;
  const RunningPrograms* programs = nullptr;
  size_t next = 0;
  std::string output;
  AbortRequest abort = AbortRequest::None;
  std::function<void()> afterLine = [] {};
};

void ExpectListings(ReportMode mode,
                    std::initializer_list<std::pair<std::string, std::string>> cases) {
  for (const auto& [source, expected] : cases) {
    EXPECT_EQ(ListingHost(source).Run(mode), expected) << source;
  }
}

TEST(ReportTemplate, BlocksChooseAndRepeatLines) {
  ExpectListings(
      ReportMode::Raw,
      {{"@if(1)\na\n@else\nb\n@end\n@IF (0)\nc\n@Else # why\nd\n@end", "a|d|"},
       {"@if(0)\n@repeat(i, nosuch)\n@if(1)\n@else\na\n@end\n@end\n@skip\n@end\nb", "b|"},
       {"@repeat(i, 2)\n@repeat(j, i)\n<i%d><J%d>\n@end\n@end", "11|21|22|"},
       {"@repeat(i, 2)\n@repeat(i, i)\n<i%d>\n@end\n@end", "1|1|2|"},
       {"@repeat(i, 0)\na\n@end", ""},
       {"@assign(n['a'] = 1)\n@assign(n[10] = 2)\n@assign(n[1 + 1] = 3)\n"
        "@foreach(k, n)\n<k%s>=<n[k]%d>\n@end",
        "2=3|10=2|a=1|"},
       {"@assign(n[1] = 0)\n@foreach(k, n)\n<k%d>\n@assign(n[0] = 0)\n@assign(n[2] = 0)\n@end",
        "1|2|"},
       {"@exec(say, '<1 + 1%d> words')", "[2 words]"},
       {"@header(h)\n@skip(3)\n@need(99)\n# comment\n\na # b\nc \\# d\n@eject", "|a |c # d|"}});
}

TEST(ReportTemplate, MistakesGiveTheirCodeAndLine) {
  std::string deep;
  for (int i = 0; i < 11; ++i) deep += "@if(1)\n";
  ExpectListings(ReportMode::Raw,
                 {{"@end", "-6 at 1"},
                  {"@else", "-6 at 1"},
                  {"@if(1)\n@else\n@else", "-6 at 3"},
                  {"@all", "-6 at 1"},
                  {"@if(0)\n@nosuch", "-6 at 2"},
                  {"@if", "-6 at 1"},
                  {"@ 1", "-6 at 1"},
                  {"@eject 1 2", "-6 at 1"},
                  {"@clear(body)", "-6 at 1"},
                  {"@header(h", "-6 at 1"},
                  {"@assign(x 1)", "-6 at 1"},
                  {"@margin(1, 2)", "-6 at 1"},
                  {"@assign(x[1 = 2)", "-9 at 1"},
                  {"@assign(x = 1", "-13 at 1"},
                  {"@if(1", "-13 at 1"},
                  {"@repeat(i, 1", "-13 at 1"},
                  {"@skip('x')", "-16 at 1"},
                  {"@repeat(1, 1)", "-18 at 1"},
                  {"@exec(say)", "-18 at 1"},
                  {"@exec(other, 'x')", "-8 at 1"},
                  {"@foreach(k, n)", "-8 at 1"},
                  {deep, "-11 at 11"},
                  {"@assign(n = 1)\n@foreach(k, n)", "-20 at 2"},
                  {"@if(1)\na", "a|-21 at 2"},
                  {"@assign(n[1] = 1)\n@foreach(k, n)\n@assign(n = 1)\n@end", "-12 at 4"},
                  {"@repeat(i, 3)\n@end\n<nosuch%d>", "-1 at 3"},
                  {"a\nunreadable\nb", "a|10089 at 1"}});
}

// The parts "<part>0", "<part>1" and on, with `between` between them.
std::string Joined(std::string_view part, int count, std::string_view between) {
  std::string joined;
  for (int i = 0; i < count; ++i) joined += sys::Format("%s%s%d", i ? between : "", part, i);
  return joined;
}

// `inner` in `count` subscripts of `array`.
std::string Nested(std::string_view array, int count, std::string_view inner) {
  std::string nested(inner);
  for (int i = 0; i < count; ++i) nested = sys::Format("%s[%s]", array, nested);
  return nested;
}

// "t" holds 49,152 "a"s, "set" 16,384 "b"s and an "a", "part" 16,384 "a"s and a "b".
const std::string kLongTexts =
    "@assign(t = 'a')\n@assign(set = 'b')\n@repeat(i, 14)\n@assign(t = t & t)\n"
    "@assign(set = set & set)\n@end\n@assign(part = t & 'b')\n@assign(t = t & t & t)\n"
    "@assign(set = set & 'a')\n";

// Loops that print nothing, which no room for output can stop. Each of these reads few lines but
// does much in each: it reads array elements, evaluates long expressions, steps through an array or
// asks the system. With a bound of a million steps each ends long before its last round.
TEST(ReportTemplate, ALoopThatWorksTooLongEndsAsIfOutOfMemory) {
  const std::string mixed = "@repeat(i, 300)\n@assign(a[i] = i)\n@assign(a['t' & i] = i)\n@end\n";
  const std::pair<std::string, std::string> cases[] = {
      {"@repeat(i, 2147483647)\n@end", "-4 at 2"},
      {mixed + "@repeat(r, 5000)\n@assign(x = " + Joined("a['z", 18, "'] & ") + "'])\n@end",
       "-4 at 7"},
      {"@repeat(r, 2000)\n@assign(x = " + Joined("", 300, "+") + ")\n@end", "-4 at 3"},
      {"@repeat(i, 1000)\n@assign(a[i] = i)\n@end\n@repeat(r, 60)\n@foreach(k, a)\n@end\n@end",
       "-4 at 6"},
      // Long texts that a plain search would look at whole for each character of the other.
      {kLongTexts + "@repeat(r, 2147483647)\n@assign(x = t <: set)\n@end", "-4 at 12"},
      {kLongTexts + "@repeat(r, 2147483647)\n@assign(x = $index(t, part))\n@end", "-4 at 12"},
      // Each subscript weighs the evaluation that it opens.
      {"@assign(a[1] = 1)\n@repeat(r, 2300)\n@assign(x = " + Nested("a", 60, "1") + ")\n@end\ndone",
       "-4 at 4"},
      // Questions to the system, which take it some microseconds each.
      {"@repeat(r, 1000)\n@assign(x = $exists('none') & $active 1 & $apploaded 'none')\n@end\n"
       "done",
       "-4 at 2"},
  };
  for (const auto& [source, expected] : cases) {
    EXPECT_EQ(ListingHost(source).Run(ReportMode::Raw, nullptr, 1'000'000), expected) << source;
  }
}

// A name that is not spelt as on the disk has its directory read to match it in any case, once for
// each of its components that is not there: in a directory of 3,000 files a million steps last a
// few rounds, and one question that reads the directory thirty times ends within its first.
TEST(ReportTemplate, ALoopThatLooksForAMissingFileEndsAsIfOutOfMemory) {
  for (int i = 0; i < 3000; ++i) test::WriteFile(sys::Format("file%d.txt", i), "");
  test::WriteFile("sub/here.txt", "");
  std::string winding;
  for (int i = 0; i < 30; ++i) winding += "SUB/../";
  const std::pair<std::string, std::string> cases[] = {
      {"none", "-4 at 3"}, {"FILE7.TXT", "-4 at 3"}, {winding + "none", "-4 at 3"}};
  for (const auto& [name, expected] : cases) {
    VariableStore variables;
    const std::string source =
        "@repeat(r, 100000)\n@assign(rounds = r)\n@assign(x = $exists('" + name + "'))\n@end";
    EXPECT_EQ(ListingHost(source).Run(ReportMode::Raw, &variables, 1'000'000), expected) << name;
    EXPECT_LE(ValueToNumber(variables.FindVariable("rounds", 0)->value), 20) << name;
  }
}

// A system that reads this many processes to answer whether a program runs.
struct ManyProcesses : RunningPrograms {
  bool IsTaskRunning(uint16_t) const override { return false; }
  bool IsProgramRunning(std::string_view program, int64_t& processesRead) const override {
    processesRead += processes;
    return program == "calc";
  }
  int64_t processes = 0;
};

// Each process read to tell whether a program runs counts: among 300 processes a million steps last
// a few rounds, and the answer is kept as it was where the bound is not passed.
TEST(ReportTemplate, ALoopThatAsksWhetherAProgramRunsEndsAsIfOutOfMemory) {
  const std::tuple<int64_t, std::string, std::string> cases[] = {
      {300, "@repeat(r, 100000)\n@assign(rounds = r)\n@assign(x = $apploaded('none'))\n@end",
       "-4 at 3"},
      {20'000, "@assign(rounds = 1)\n@assign(x = $apploaded('none'))\nnot here", "-4 at 2"},
      {300, "@assign(rounds = 1)\n<$apploaded('calc') & $apploaded('none')%s>", "10|"},
  };
  for (const auto& [processes, source, expected] : cases) {
    ManyProcesses programs;
    programs.processes = processes;
    ListingHost host(source);
    host.programs = &programs;
    VariableStore variables;
    EXPECT_EQ(host.Run(ReportMode::Raw, &variables, 1'000'000), expected) << source;
    EXPECT_LE(ValueToNumber(variables.FindVariable("rounds", 0)->value), 20) << source;
  }
}

// Each line put out weighs what a printer takes to draw it: a million steps put out no more than a
// thousand lines, also where one command puts out lines until a page ends, on a page as long as a
// number allows.
TEST(ReportTemplate, AReportThatPutsOutTooManyLinesEndsAsIfOutOfMemory) {
  const std::string page = "@pagesize(80, 2000000000)\n";
  const std::pair<std::string, std::string> cases[] = {
      {"@repeat(i, 2147483647)\nline\n@end", "-4 at 2"},
      {page + "@skip(1999999990)\nnever", "|-4 at 2"},
      {page + "@footer(f)\nx\n@eject\nnever", "|-4 at 4"},
  };
  for (const auto& [source, ending] : cases) {
    const std::string output = ListingHost(source).Run(ReportMode::Paged, nullptr, 1'000'000);
    EXPECT_TRUE(output.ends_with(ending))
        << source << " ends " << output.substr(output.size() - 20);
    EXPECT_LE(std::ranges::count(output, '|'), 1000) << source;
  }
}

// What a run's variables come to hold weighs its bytes: a million steps let a loop that only adds
// elements hold at most 500,000 bytes, of small elements or of long texts.
TEST(ReportTemplate, ALoopThatGrowsAnArrayEndsBeforeItHoldsMuch) {
  for (const std::string value : {"i", "t"}) {
    VariableStore variables;
    const std::string source =
        "@assign(t = 'a')\n@repeat(i, 15)\n@assign(t = t & t)\n@end\n"
        "@repeat(i, 2147483647)\n@assign(a[i] = " +
        value + ")\n@end";
    EXPECT_TRUE(ListingHost(source).Run(ReportMode::Raw, &variables, 1'000'000).starts_with("-4"))
        << value;
    size_t held = 0;
    for (const auto& [key, element] : variables.FindVariable("a", 0)->elements) {
      held += kElementBytes + 2 * ValueToString(key).size() + element.TextLength();
    }
    EXPECT_LE(held, 1'000'000 / WorkCount::kStepsPerHeldByte) << value;
  }
}

TEST(ReportTemplate, ALongButRealLoopRunsToItsEnd) {
  ExpectListings(
      ReportMode::Raw,
      {{"@repeat(i, 10000)\n@assign(a[10000 - i] = i)\n@end\n"
        "@foreach(k, a)\n@assign(last = k)\n@end\n<last%d> <a[0]%d>",
        "9999 10000|"},
       {"@repeat(i, 20000)\n@assign(a['k' & i] = i)\n@end\n"
        "@foreach(k, a)\n@assign(last = k & '=' & a[k])\n@end\n<last%s>",
        "k9999=9999|"},
       // Numbers and texts, each text after all numbers, though they have no single order.
       {"@repeat(i, 15000)\n@assign(a[0 - i] = i)\n@assign(a['t' & i] = i)\n@end\n"
        "@foreach(k, a)\n@assign(last = k)\n@end\n<a[0 - 15000]%d> <last%s>",
        "15000 t9999|"},
       {"@assign(a['k'] = 0)\n@repeat(i, 3000)\n@assign(a[i] = i)\n@end\n<a[3000]%d>", "3000|"},
       {"@repeat(i, 1100000)\n@end\ndone", "done|"},
       {"@repeat(i, 100)\n@repeat(j, 300)\n@assign(n = i * j)\n@end\n@end\n<n%d>", "30000|"}});
}

TEST(ReportTemplate, LinesWrapAndContinue) {
  const std::string narrow = "@pagesize(11, 20)\n";
  ExpectListings(
      ReportMode::Paged,
      {{narrow + "eleven long and more", "eleven long|and more|/"},
       {narrow + "abcdefghijklmnopqrstuvw", "abcdefghijk|lmnopqrstuv|w|/"},
       {narrow + "abcde\\\nfghijklm", "abcde|fghijklm|/"},
       {"a\\\n@assign(x = 1)\nb\\\\\nc\\", "ab\\|c|/"},
       {"pending text is kept\\\n" + narrow + "!", "pending|text is|kept!|/"},
       {"@pagesize(15, 20)\n@margin(2, 2, 1, 0)\neleven long one\n\nx",
        "|  eleven long|  one||  x|/"},
       {"@margin(40, 40, 8, 8)\n@margin(-1, 0, 0, -1)\n@margin(2147483647, 9, 2147483647, 9)\na",
        "a|/"},
       {"@pagesize(300, 5)\n@skip(4)\n" + std::string(81, 'x'),
        "||||" + std::string(80, 'x') + "|/x|/"}});
}

TEST(ReportTemplate, PagesHaveHeadersAndFooters) {
  const std::string page = "@pagesize(11, 5)\n";
  ExpectListings(ReportMode::Paged,
                 {{"@pagesize(11, 9)\n@margin(0, 0, 0, "
                   "1)\n@header(@Ctop)\n@subheader(a@rb)\n@footer(to <n%d>)\n"
                   "@repeat(i, 6)\n@assign(n = i)\n<i%d>\n@end",
                   "    top|a         b|1|2|3|4|5|to 5|/    top|a         b|6|||||to 6|/"},
                  {"@pagesize(11, 20)\n@header(a@b)\n@header(too long@r to "
                   "fit)\nx\n@clear(all)\n@eject\n@eject\ny",
                   "a@b|too long to|x|/y|/"},
                  {"@header(h)\n@footer(f)\n@clear(FOOTER)\nx", "h|x|/"},
                  {page + "a\n@need(4)\nb\n@need(4)\nc", "a|b|/c|/"},
                  {page + "a\n@skip(5)\nb\n@skip(1)\nc", "a|/b||c|/"},
                  {page + "a\n@skip(4)\nb", "a|||||/b|/"},
                  {page + "@footer(f)", "-7 at 2"}});
}

TEST(ReportTemplate, TheHostCanStopIt) {
  ListingHost now("a\nb");
  now.afterLine = [&] { now.abort = AbortRequest::Now; };
  EXPECT_EQ(now.Run(), "a|-3 at 1");

  ListingHost later("a\nb\n@eject\nc");
  later.abort = AbortRequest::AtPageEnd;
  EXPECT_EQ(later.Run(), "a|b|/-3 at 3");
}

TEST(ReportTemplate, AssignsToTheCallersVariables) {
  VariableStore variables;
  variables.commandLevel = 1;
  variables.SetVariable("local", {}, 4, VariableKind::Value, 1);
  EXPECT_EQ(ListingHost("@assign(made = local + 1)").Run(ReportMode::Raw, &variables), "");
  EXPECT_EQ(variables.FindVariable("made", kGlobalOwner)->value, 5);
}

TEST(ReportTemplate, ARunDuringAnotherDisturbsNeither) {
  ListingHost outer("@assign(x = 7)\n@repeat(i, 2)\n<i%d> <x%d>\n@end");
  outer.afterLine = [] {
    EXPECT_EQ(ListingHost("@margin(1, 0, 0, 0)\n@assign(x = 0)\n<x%d>\n<i%d>").Run(), " 0|-1 at 4");
  };
  EXPECT_EQ(outer.Run(), "1 7|2 7|/");
}

}  // namespace
}  // namespace krv

/*
 * Parses one command line, looks its word up in a table and runs the handler found there. Handlers
 * share the ReportRun: its blocks decide what is skipped, its pages take layout and output, and
 * its host gives positions and carries out @exec. The argument readers pass one cursor along,
 * leaving it on the last token they used, so they must be called in the order in which the
 * arguments stand. Failures go straight back to the caller.
 */
#include "render/report/report_commands.h"

#include <algorithm>

#include "engine/expression/tokens.h"
#include "platform/system/ascii.h"

namespace krv {
namespace {

using enum TokenId;
using enum ReportError;
using BlockKind = ReportBlock::Kind;

constexpr size_t kLongestExecName = 30;

// Reading arguments. Each starts with the token after the cursor's.

Result<std::string> ExpectReportToken(ExprCursor& cursor, TokenId id,
                                      ReportError otherwise = UnexpectedToken) {
  if (cursor.NextExprToken().id != id) return Fail(otherwise);
  return cursor.token().text;
}

// Moves onto the first token of the expression; evaluation leaves the cursor on the token after
// it, which has to be the expected ending. The next reader starts by moving past that token, so
// arguments can be read one after another.
Result<ExprValue> ParseValue(ExprCursor& cursor, TokenId ending, ReportError otherwise) {
  cursor.NextExprToken();
  ExprValue value = TRY(EvalExpression(cursor));
  if (cursor.token().id != ending) return Fail(otherwise);
  return value;
}

Result<int32_t> ParseReportNumber(ExprCursor& cursor, TokenId ending,
                                  ReportError otherwise = BadCommand) {
  cursor.NextExprToken();
  const ExprValue value = TRY(EvalExpression(cursor));
  // The type is checked before the ending, so a text argument gives NumberExpected even if the
  // parenthesis is missing too.
  if (!value.IsNumber()) return Fail(NumberExpected);
  if (cursor.token().id != ending) return Fail(otherwise);
  return ValueToNumber(value);
}

// Variables and the host's commands.

Status DoAssignCommand(ReportRun& run, ExprCursor& cursor) {
  const std::string name = TRY(ExpectReportToken(cursor, Name, BadCommand));
  std::optional<ExprValue> key;
  if (cursor.NextExprToken().id == OpenBracket) {
    key = TRY(ParseValue(cursor, CloseBracket, BracketMissing));
    // Steps past the bracket, so that the check below finds the assignment sign with or without a
    // key.
    cursor.NextExprToken();
  }
  if (cursor.token().id != Assign) return Fail(BadCommand);
  const ExprValue value = TRY(ParseValue(cursor, CloseParenthesis, ParenthesisMissing));
  const StoreWork stored = run.variables.SetVariable(name, key, value, VariableKind::Value,
                                                     run.variables.VisibleOwner());
  // The store's comparisons and growth both count as work of the run.
  run.work.CountElements(static_cast<int64_t>(stored.compared));
  run.work.CountHeld(stored.grown);
  return {};
}

Status DoExecCommand(ReportRun& run, ExprCursor& cursor) {
  const std::string name = TRY(ExpectReportToken(cursor, Name, BadCommand));
  TRY(ExpectReportToken(cursor, Comma));
  const std::string text = TRY(ExpectReportToken(cursor, String));
  TRY(ExpectReportToken(cursor, CloseParenthesis));
  // Expanded after the whole command has parsed, so a malformed line does not reach the host.
  const std::string expanded = TRY(ExpandFieldText(run.context, text));
  if (!TRY(run.host.Exec(name.substr(0, kLongestExecName), expanded))) {
    return Fail(UndefinedVariable);
  }
  return {};
}

// Blocks.

Result<ReportBlock> ParseIf(ReportRun&, ExprCursor& cursor) {
  const ExprValue condition = TRY(ParseValue(cursor, CloseParenthesis, ParenthesisMissing));
  return ReportBlock{.active = ValueIsTrue(condition)};
}

// Up to the comma after the loop's variable.
Result<ReportBlock> ParseLoop(ReportRun& run, ExprCursor& cursor) {
  const std::string name = TRY(ExpectReportToken(cursor, Name));
  TRY(ExpectReportToken(cursor, Comma));
  // The command line has been read already, so this is the start of the loop's body, to which @end
  // seeks back.
  const std::optional<int32_t> position = run.host.Tell();
  if (!position) return Fail(Seek);
  return ReportBlock{.name = name, .position = *position, .lineCount = run.lineCount};
}

Result<ReportBlock> ParseRepeat(ReportRun& run, ExprCursor& cursor) {
  ReportBlock loop = TRY(ParseLoop(run, cursor));
  loop.limit = TRY(ParseReportNumber(cursor, CloseParenthesis, ParenthesisMissing));
  loop.value = 1;
  // A limit of 0 or less opens the loop inactive: its body is skipped, and @end closes it without
  // a round.
  loop.active = loop.limit >= 1;
  return loop;
}

Result<ReportBlock> ParseForeach(ReportRun& run, ExprCursor& cursor) {
  ReportBlock loop = TRY(ParseLoop(run, cursor));
  const std::string array = TRY(ExpectReportToken(cursor, Name));
  loop.array = run.variables.FindVariable(array, run.variables.VisibleOwner());
  if (!loop.array) return Fail(UndefinedVariable);
  if (!loop.array->IsArray()) return Fail(ArrayRequired);
  loop.value = loop.array->elements.front().key;
  loop.active = true;
  return loop;
}

// While skipping, a block's arguments are not read.
template <BlockKind kKind, Result<ReportBlock> (*kParse)(ReportRun&, ExprCursor&)>
Status OpenBlock(ReportRun& run, ExprCursor& cursor) {
  TRY(run.blocks.CheckRoom());
  ReportBlock block;
  // While skipping, the block stays inactive but is opened all the same, so that its @end closes
  // it and not an outer block.
  if (!run.blocks.IsSkipping()) block = TRY(kParse(run, cursor));
  // Set after parsing, as the parsers leave the kind at its default.
  block.kind = kKind;
  run.blocks.Open(std::move(block));
  return {};
}

constexpr auto DoIfCommand = OpenBlock<BlockKind::If, ParseIf>;
constexpr auto DoRepeatCommand = OpenBlock<BlockKind::Repeat, ParseRepeat>;
constexpr auto DoForeachCommand = OpenBlock<BlockKind::Foreach, ParseForeach>;

Status DoElseCommand(ReportRun& run, ExprCursor&) {
  return run.blocks.Else();
}

Status DoEndCommand(ReportRun& run, ExprCursor&) {
  const ReportBlock* loop = TRY(run.blocks.End(run.work));
  if (!loop) return {};
  // The count goes back with the position, so that a body line has the same number in each round.
  run.lineCount = loop->lineCount;
  return run.host.Seek(loop->position);
}

// Pages.

constexpr std::pair<std::string_view, LineList> kLineLists[] = {
    {"header", LineList::Header}, {"subheader", LineList::Subheader}, {"footer", LineList::Footer}};

template <LineList kList>
Status AddListLine(ReportRun& run, ExprCursor& cursor) {
  // The raw rest of the line is kept instead of tokens, and its fields are expanded when the line
  // is put out on a page, not now. A ')' inside something that StepText steps over does not end
  // the text.
  const std::string_view text = cursor.rest();
  for (size_t at = 0; at < text.size(); at = StepText(run.context, text, at)) {
    if (text[at] == ')') return run.pages.AddReportListLine(kList, text.substr(0, at));
  }
  return Fail(BadCommand);
}

Status DoClearCommand(ReportRun& run, ExprCursor& cursor) {
  const std::string word = sys::AsciiLower(TRY(ExpectReportToken(cursor, Name, BadCommand)));
  TRY(ExpectReportToken(cursor, CloseParenthesis, BadCommand));
  bool known = false;
  for (const auto& [name, list] : kLineLists) {
    // With "all" no list is passed over; another word clears the list of that name, or matches
    // none and fails below.
    if (word != name && word != "all") continue;
    run.pages.ClearReportLineList(list);
    known = true;
  }
  if (!known) return Fail(BadCommand);
  return {};
}

Status DoEjectCommand(ReportRun& run, ExprCursor&) {
  return run.pages.EndReportPage();
}

Status DoMarginCommand(ReportRun& run, ExprCursor& cursor) {
  ReportMargins margins;
  // The order is left, right, top, bottom. All four are read before they are applied, so a bad one
  // changes no margin.
  margins.left = TRY(ParseReportNumber(cursor, Comma));
  margins.right = TRY(ParseReportNumber(cursor, Comma));
  margins.top = TRY(ParseReportNumber(cursor, Comma));
  margins.bottom = TRY(ParseReportNumber(cursor, CloseParenthesis));
  return run.pages.SetMargins(margins);
}

Status DoPageSizeCommand(ReportRun& run, ExprCursor& cursor) {
  const int width = TRY(ParseReportNumber(cursor, Comma));
  const int length = TRY(ParseReportNumber(cursor, CloseParenthesis));
  return run.pages.SetPageSize(width, length);
}

Status DoNeedCommand(ReportRun& run, ExprCursor& cursor) {
  return run.pages.NeedLines(TRY(ParseReportNumber(cursor, CloseParenthesis)));
}

Status DoSkipCommand(ReportRun& run, ExprCursor& cursor) {
  return run.pages.SkipLines(TRY(ParseReportNumber(cursor, CloseParenthesis)));
}

// "all" is a word only to @clear.
Status RefuseCommand(ReportRun&, ExprCursor&) {
  return Fail(BadCommand);
}

struct ReportKeyword {
  std::string_view word;
  Status (*execute)(ReportRun&, ExprCursor&);
  // Such a command is refused if no parenthesis follows its word.
  bool takesArguments = true;
  // Set for the words that open, switch or close blocks, since nesting has to be followed even
  // through skipped lines.
  bool actsWhileSkipping = false;
};

constexpr ReportKeyword kKeywords[] = {
    {"all", RefuseCommand},
    {"assign", DoAssignCommand},
    {"clear", DoClearCommand},
    {.word = "eject", .execute = DoEjectCommand, .takesArguments = false},
    {.word = "else", .execute = DoElseCommand, .takesArguments = false, .actsWhileSkipping = true},
    {.word = "end", .execute = DoEndCommand, .takesArguments = false, .actsWhileSkipping = true},
    {"exec", DoExecCommand},
    {"footer", AddListLine<LineList::Footer>},
    {.word = "foreach", .execute = DoForeachCommand, .actsWhileSkipping = true},
    {"header", AddListLine<LineList::Header>},
    {.word = "if", .execute = DoIfCommand, .actsWhileSkipping = true},
    {"margin", DoMarginCommand},
    {"need", DoNeedCommand},
    {"pagesize", DoPageSizeCommand},
    {.word = "repeat", .execute = DoRepeatCommand, .actsWhileSkipping = true},
    {"skip", DoSkipCommand},
    {"subheader", AddListLine<LineList::Subheader>},
};

}  // namespace

Status ExecuteReportCommand(ReportRun& run, std::string_view command) {
  ExprCursor cursor(run.context, command);
  const std::string word = sys::AsciiLower(TRY(ExpectReportToken(cursor, Name, BadCommand)));
  const bool hasArguments = cursor.NextExprToken().id == OpenParenthesis;
  if (!hasArguments && !sys::Trim(cursor.rest()).empty()) return Fail(BadCommand);

  const auto keyword = std::ranges::find(kKeywords, word, &ReportKeyword::word);
  if (keyword == std::end(kKeywords)) return Fail(BadCommand);
  // An unknown word fails even in skipped lines, while @skip without arguments passes there,
  // because the check for arguments comes later.
  if (run.blocks.IsSkipping() && !keyword->actsWhileSkipping) return {};
  if (keyword->takesArguments && !hasArguments) return Fail(BadCommand);
  return keyword->execute(run, cursor);
}

}  // namespace krv

/*
 * Plays a candidate's run without a screen and builds the sample forms it is played on. A test
 * first shapes a form with one of the Make methods or by hand, then calls Publish to write the
 * resource file and the candidate data, and only then opens a Sitting. Start opens the run and
 * shows an item, Answer records a response and moves to the next, and Finish scores the run and
 * writes the results; Take does it all in one call. A new Sitting on the same files continues from
 * the log if the run can be restarted.
 */
#include "tests/engine/run/sitting.h"

#include "engine/model/item_lookup.h"
#include "engine/run/leave_item.h"
#include "engine/run/prepitem.h"
#include "engine/run/run_clock.h"
#include "engine/run/tdrdtest.h"
#include "engine/run/tdrlog.h"
#include "engine/run/work_files.h"
#include "engine/run/xtdwrtre.h"
#include "platform/system/ascii.h"
#include "samples/builder/candidate.h"
#include "tests/support/sandbox.h"

namespace krv {

using enum Property;
using samples::List;

Sitting::Sitting(RunOptions options) {
  run.options = std::move(options);
  // The run keeps a pointer to this object's own member, so the Sitting must stay where it was
  // built for as long as the run is used.
  run.fields = &fields;
}

// The time options are applied before either log call, so that the log holds the limit in force. A
// restarted run adds a timing record to its log; any other run creates a new one.
Status Sitting::Open(int capMinutes, int extraMinutes) {
  TRY(OpenTestSession(run));
  ApplyTimeOptions(run, capMinutes, extraMinutes);
  TRY(MarkItemsOnPath(run, kNoItem));
  return run.restarted ? LogTiming(run) : CreateResponseLog(run);
}

Status Sitting::Start() {
  TRY(Open());
  // A run that broke off after its last answer has no item to show, so AnswerRest does nothing and
  // Take goes straight on to Finish.
  atEnd = run.restartPoint == RestartPoint::Finished;
  if (atEnd) return {};
  run.deliveryState = DeliveryState::DELIVERY_ITEMS;
  TRY(EnterFirstItem(run, run.deliveryState));
  return Show(run.currentItem);
}

Status Sitting::Show(int item) {
  run.MoveTo(item);
  TRY(PrepareCurrentItem(run));
  run.CurrentItem()->flags.Set(ItemFlag::Seen);
  run.CurrentItem()->flags2.Set(ItemFlag2::OnPath);
  shown += run.CurrentItemName() + ' ';
  // Comes last, so that preparing the item is not counted as the candidate's time.
  StartInterval(run);
  return {};
}

Status Sitting::Answer(const std::string& response, Direction direction) {
  // The time must be booked before RecordAnswer writes the item's record.
  BookInterval(run, TimeAccount::ItemAndSection);
  ItemEntry& item = *run.CurrentItem();
  // An empty text stands for a skipped item: it gets no response and is not complete.
  item.response = response.empty() ? std::nullopt : std::optional(response);
  item.flags.Set(ItemFlag::Complete, !response.empty());
  const int target = TRY(RecordAnswer(run, direction)).target;
  // Reached only once RecordAnswer has succeeded, so a test can demand these answers back after a
  // fault. Show has not moved the run yet, so the name is still that of the answered item.
  logged[run.CurrentItemName()] = response;
  atEnd = target == kNoItem;
  return atEnd ? Status() : Show(target);
}

Status Sitting::AnswerRest(const Answers& answers) {
  while (!atEnd) {
    const auto answer = answers.find(run.CurrentItemName());
    // Items without an entry get "A"; an item is skipped by giving it an empty text.
    TRY(Answer(answer != answers.end() ? answer->second : "A"));
  }
  return {};
}

Status Sitting::Finish() {
  // Set before the items are logged, so that a restart from here on goes to scoring and shows no
  // item.
  run.restartPoint = RestartPoint::Finished;
  TRY(LogItems(run, kNoItem, kNoItem));
  TRY(ScoreTest(run, {.prune = true}));
  return WriteResultsFile(run, ResultsRecord::Final);
}

Status Sitting::Take(const Answers& answers) {
  // A sitting that was already started goes on from its current item.
  if (run.test.items.empty()) TRY(Start());
  TRY(AnswerRest(answers));
  TRY(Finish());
  // The log is marked complete only after the results are written; a break in between is made good
  // by a restart that finishes again.
  TRY(LogTestComplete(run));
  DeleteWorkFiles(run);
  return {};
}

ItemEntry& Sitting::Item(std::string_view name) {
  return run.test.items.at(FindItemIndex(run.test, name));
}

void RunTest::Publish(std::vector<CandidateField> fields) {
  file.Write("exam.res");
  // The standard fields go in front of the caller's. The results name "ada" is why the tests read
  // ada.rsl.
  fields.insert(fields.begin(), {{"invoice", "42"}, {"results", "ada"}});
  samples::WriteCandidateData("userinfo.tmp", fields);
}

std::string RunTest::Result(std::string_view key) {
  const std::string results = test::ReadFile("ada.rsl");
  // The equals sign is part of the search, so "Score" does not match a longer key that begins with
  // it.
  const std::string start = std::string(key) + '=';
  for (const std::string_view line : sys::SplitLines(results)) {
    if (line.starts_with(start)) return std::string(line.substr(start.size()));
  }
  return "(none)";
}

std::string RunTest::Log() {
  return LoadCipherKey(KeyRole::ResponseLog)->DecryptString(test::ReadFile("exam.trl"));
}

void RunTest::RewriteLog(std::string_view from, std::string_view to) {
  std::string log = Log();
  // Changes the last occurrence, since an item can have several records. If the text is not there,
  // replace throws and the test fails instead of going on with an unchanged log.
  log.replace(log.rfind(from), from.size(), to);
  test::WriteFile("exam.trl", LoadCipherKey(KeyRole::ResponseLog)->EncryptString(log));
}

void RunTest::MakeFixed() {
  main.PassScore(50);
  samples::ListBuilder& section = main.Section("All").Choices("Q", 2);
  section.Typed("City", "Which city?", {"rome", "roma"});
  // Six choices in three groups of two, so an answer has three parts: "A;;F" leaves the middle
  // group empty.
  section.Item("Match", ItemType::SingleChoice)
      .Set(ChoiceCount, 6)
      .Keys({"A", "C", "E"})
      .Set(AnswerFlags, AnswerFlag::AnswerGroups)
      .Set(AnswerGroupCount, 3)
      .Set(Property::AnswerGroup, 2, 1)
      .Set(Property::AnswerGroup, 2, 1)
      .Set(Property::AnswerGroup, 2, 1);
}

void RunTest::MakeRouted() {
  main.PassScore(50).Set(SectionRoutes, 3);
  main.Set(RouteGroup, 1).Set(RouteRows, List{10.0, 0, "Easy", 100.0, 0, "Hard"});
  main.Set(RouteGroup, 2).Set(RouteRows, List{0.0, 1});
  main.Set(RouteGroup, 2).Set(RouteRows, List{0.0, 1});
  main.Section("Screen").Choices("S", 2);
  main.Section("Easy").Choices("E", 2);
  main.Section("Hard").Choices("H", 2);
}

void RunTest::MakeRuleDriven() {
  main.PassScore(50);
  samples::ListBuilder& section = main.Section("Ruled").Set(Property::SectionKind, 2);
  // R1 comes first. "A" leads to R3 and then R2, "B" leads to R4, and anything else, a skip
  // included, ends the test.
  section.Set(Rules).Set(RuleItem, "R1");
  section.Set(CMD_IF, "ItemResponse[\"R1\"] == \"A\"").Set(RuleItem, "R3").Set(RuleItem, "R2");
  section.Set(ElseIf, "ItemResponse[\"R1\"] == \"B\"").Set(RuleItem, "R4");
  section.Set(CMD_ELSE).Set(RuleEndTest).Set(CMD_END).Set(EndRules).Choices("R", 4);
  main.Section("Last").Choices("L", 1);
}

void RunTest::AddBank(const std::string& prefix) {
  file.NewList(td::kGroup, prefix).Choices(prefix, 7);
  samples::Stream& table = file.Object(td::kInfoTable, prefix).Float(3).Word(7).Word(1);
  for (int number = 7; number > 0; --number) {
    const std::string name = prefix + std::to_string(number);
    // The difficulties run from -1.5 for item 1 to 1.5 for item 7, with item 4 at 0. The table
    // lists them from the hardest down, each bound lying halfway to the next easier item: -0.25
    // for item 4.
    const double difficulty = 0.5 * (number - 4);
    table.Float(difficulty - 0.25).Byte(3).Text(name);
    file.Object(td::kAdaptParam, name).Float(1).Float(difficulty).Float(0);
  }
}

void RunTest::MakeAdaptive() {
  main.PassScore(50);
  for (const char* name : {"X", "Y"}) {
    AddBank(name);
    main.Section(name)
        .Set(Property::SectionKind, 1)
        .Set(Property::InfoTable, name)
        .Set(ItemCounts, 2, 3)
        .Set(StandardDeviation, 1);
  }
}

void RunTest::MakeReferenced() {
  AddBank("X");
  main.PassScore(50).Set(Property::ScoringMethod, 2).Set(Property::InfoTable, "X");
  main.Set(StandardDeviation, 1);
  samples::ListBuilder& section = main.Section("Drawn").Set(OrderMode, 3).Draw(3);
  // Three are drawn from these five; X3 and X5 are in the table but not in the section.
  for (const char* name : {"X1", "X2", "X4", "X6", "X7"}) section.Member(name);
}

void RunTest::MakeReferencedAfterPlain() {
  AddBank("P");
  AddBank("X");
  main.PassScore(50).Set(Property::ScoringMethod, 2).Set(Property::InfoTable, "X");
  // Skipping is allowed so that P1 and P2 can be left empty before the draw. They come from a bank
  // other than the one the test's table names.
  main.Set(StandardDeviation, 1).Set(AllowSkipping, 1);
  main.Section("Plain").Member("P1").Member("P2");
  samples::ListBuilder& drawn = main.Section("Drawn").Set(OrderMode, 3).Draw(3);
  for (const char* name : {"X1", "X2", "X4", "X6", "X7"}) drawn.Member(name);
}

}  // namespace krv

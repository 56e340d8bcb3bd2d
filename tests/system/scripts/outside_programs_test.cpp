// The real krv with programs around it: one that drives it, and one that it drives.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "samples/builder/candidate.h"
#include "samples/builder/command.h"
#include "samples/scenario/scenario.h"
#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/sandbox.h"

namespace {

using krv::Property;
using samples::Variable;
using testing::HasSubstr;

constexpr std::string_view kIntroduction = "krv";  // it has no caption of its own
constexpr std::string_view kService = "VorkelKRV";
constexpr std::string_view kTopic = "System";

// Tests fill file_ first, with AddTask and any commands, and then call Start, which writes it out
// and launches the driver; whatever is added after that stays out of exam.res. From there on the
// tests speak to the driver over DDE.
class OutsidePrograms : public testing::Test {
 protected:
  // Returns the item's builder, so that a test can chain entry and exit commands onto it. The key
  // is "A", yet the scores that the tests expect come from the other program: a response of "B"
  // may still score 1.
  samples::ItemBuilder& AddTask(std::string_view name) {
    return section_.Item(name, krv::ItemType::TypedText)
        .Keys({"A"})
        .Display(samples::TextDisplay("Do as the other program says."))
        .Set(Property::AnswerFlags, krv::AnswerFlag::AnsweredByDde)
        .Set(Property::ScoredByCommands);
  }

  // As far as the first item.
  void Start() {
    file_.Write("exam.res");
    samples::WriteCandidateData("userinfo.tmp", {{"invoice", "42"}, {"results", "ada"}});
    krv_.emplace(
        std::vector<std::string>{test::BinFile("krv"), "-fexam.res", "-tMain", "-duserinfo.tmp"});
    // A failed ASSERT leaves only Start, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_TRUE(desktop_.WaitUntilActive(kIntroduction)) << krv_->Output();
    desktop_.Keys("Return");
  }

  // A request without a reply compares unequal to the answer, so polling simply goes on until the
  // driver is ready.
  bool WaitForAnswer(std::string_view item, std::string_view answer) {
    return test::WaitUntil([&] { return desktop_.DdeRequest(kService, kTopic, item) == answer; });
  }
  bool Execute(std::string_view groups) { return desktop_.DdeExecute(kService, kTopic, groups); }

  // The outcome of the wait is dropped: if nothing is written in time, the caller's match on the
  // text fails instead.
  static std::string Results() {
    test::WaitUntil([] { return !test::ReadFile("ada.rsl").empty(); });
    return test::ReadFile("ada.rsl");
  }

  // The order matters: section_ is built out of file_, and krv_, declared last, is destroyed
  // first, while its desktop still exists.
  test::VirtualDesktop desktop_;
  samples::TestFile file_;
  samples::ListBuilder& section_ = file_.Test().Set(Property::AllowReview, 0).Section("Tasks");
  std::optional<test::Program> krv_;
};

TEST_F(OutsidePrograms, GdbusAloneAnswersTheItemsAndMovesTheDriverOn) {
  AddTask("First");
  AddTask("Second");
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(desktop_.WaitUntilActive("*Item 1*"));

  for (const auto& [item, score] :
       {std::pair<std::string, const char*>{"First", "1"}, {"Second", "0.5"}}) {
    // After "[next]" the driver may still be on the old item, so the pokes wait until it names the
    // new one.
    ASSERT_TRUE(WaitForAnswer("itemname", item));
    // The unclosed parenthesis gets no reply, and the pokes after it show that the driver still
    // answers.
    EXPECT_EQ(desktop_.DdeRequest(kService, kTopic, "evaltext:<(1%d>"), std::nullopt);
    EXPECT_TRUE(desktop_.DdePoke(kService, kTopic, "response:" + item, "B"));
    EXPECT_TRUE(desktop_.DdePoke(kService, kTopic, "score:" + item, score));
    EXPECT_TRUE(Execute("[next]"));
  }
  const std::string results = Results();
  EXPECT_THAT(results, HasSubstr("First=2,f,\"0*B\",1,"));
  EXPECT_THAT(results, HasSubstr("Second=2,f,\"0*B\",0.5,"));
}

TEST_F(OutsidePrograms, CommandsRunTheSimulationAndScoreWhatTheCandidateDidInIt) {
  constexpr std::string_view kFrame = "Ostrada Management Console";
  constexpr gui::Point kIntranetRow{90, 222};
  constexpr gui::Point kStopButton{258, 87};
  samples::SampleScenario().Save("sample.sim");
  test::WriteFile("key.ini", "[Task]\nConsole Root\\Telvarin\\*NT5*\\Intranet?State=I\n");

  AddTask("Stop").Set(Property::EntryCommand, "Enter").Set(Property::ExitCommand, "Leave");
  // "ready" is set last, so once it reads 1 the console has been started, loaded and shown.
  AddCommand(file_, "Enter")
      .Run("sim", "HALVORN.EXE")
      .Timeout(60)
      .Connect("link", "HALVORN", "COMMAND")
      .Poke("link", "INITIALIZESIM", "sample.sim")
      .Poke("link", "FIELDS", "./key.ini,Task")
      .Poke("link", "SHOWSIM")
      .Place("sim", samples::CommandBuilder::kTop, 60)
      .Let("ready", "1");
  // The poke comes before the request that fetches the answer. With Intranet stopped that is
  // I@Stopped@@, which scores 1; anything else scores 0.
  AddCommand(file_, "Leave")
      .Poke("link", "BUILDANSWER")
      .Request("link", "BUILDANSWER", "answer")
      .SetResponse(Variable{"answer"})
      .If("answer == 'I@Stopped@@'")
      .SetScore(1)
      .Else()
      .SetScore(0)
      .End()
      .Disconnect("link")
      .Close("sim");
  ASSERT_NO_FATAL_FAILURE(Start());

  ASSERT_TRUE(WaitForAnswer("evaltext:<ready%s>", "1"));
  const auto frame = desktop_.WaitUntilActive(kFrame);
  ASSERT_TRUE(frame);
  EXPECT_EQ(desktop_.Bounds(*frame), (gui::Rect{0, 0, 800, 360}));
  desktop_.Click(*frame, kIntranetRow);
  desktop_.Click(*frame, kStopButton);
  // Leave scores the state it finds, so the stop must have taken effect before "[next]" runs it.
  ASSERT_TRUE(test::WaitUntil([&] {
    desktop_.DdePoke("HALVORN", "COMMAND", "BUILDANSWER", "");
    return desktop_.DdeRequest("HALVORN", "COMMAND", "BUILDANSWER") == "I@Stopped@@";
  }));

  EXPECT_TRUE(Execute("[next]"));
  EXPECT_THAT(Results(), HasSubstr("Stop=2,f,\"0*I@Stopped@@\",1,"));
  EXPECT_TRUE(desktop_.WaitUntilGone(kFrame));
}

// A program that a test starts is a window program with no console: what it writes goes nowhere,
// not into the driver's own output and so the centre's log.
TEST_F(OutsidePrograms, WhatAStartedProgramWritesStaysOutOfTheDriversOutput) {
  AddTask("Noisy").Set(Property::EntryCommand, "Enter");
  // "yes" repeats its argument without end, so a leak would soon show in the output.
  AddCommand(file_, "Enter").Run("noise", "yes", "overheard").Let("ready", "1");
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(WaitForAnswer("evaltext:<ready%s>", "1"));
  // Absence can't be polled for; the pause gives leaked text time to arrive.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_THAT(krv_->Output(), testing::Not(HasSubstr("overheard")));
}

}  // namespace

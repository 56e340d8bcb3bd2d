// A run that meets a fault at any of its file operations loses nothing.
#include "platform/system/directory.h"
#include "platform/system/file.h"
#include "tests/engine/run/sitting.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

struct Form {
  const char* name;
  void (RunTest::*make)();
  Answers answers;
};

// GoogleTest finds this overload by argument lookup and prints the form's name in a failed case
// instead of the bytes of the struct.
void PrintTo(const Form& form, std::ostream* stream) {
  *stream << form.name;
}

// With operation 3, PowerCut fails operations 3, 4, 5 and so on, while OneFailure fails number 3
// and lets the later ones through.
enum class Fault { PowerCut, OneFailure };

struct Interruption : RunTest, testing::WithParamInterface<std::tuple<Form, Fault>> {
  // Says whether the run had that many operations.
  bool TakeWithFaultAt(int operation) {
    const auto& [form, fault] = GetParam();
    int count = 0;
    // The injector lives until this method returns, so the test reads the results and resumes with
    // working file operations.
    const sys::FileFaultInjector injector([&](sys::FileOperation, const std::string&) {
      const int now = count++;
      const bool fails = fault == Fault::PowerCut ? now >= operation : now == operation;
      return fails ? std::errc::io_error : std::errc{};
    });
    Sitting sitting;
    finished = sitting.Take(form.answers).ok();
    logged = sitting.logged;
    // Failed operations are counted too. With operation 5, a count of 5 means numbers 0 to 4 ran
    // and the fault was never reached.
    return count > operation;
  }

  void Resume() {
    Sitting sitting;
    ASSERT_OK(sitting.Start());
    // Only the log's last word can have failed once the results are there and the log is spent.
    if (!sitting.run.restarted && test::ReadFile("ada.rsl") == unbroken) return;
    // A skipped item was logged as "" but has no response, hence the value_or. If nothing was
    // logged before the fault, a fresh start passes here as well.
    for (const auto& [item, answer] : logged)
      EXPECT_EQ(sitting.Item(item).response.value_or(""), answer);
    ASSERT_OK(sitting.Take(std::get<Form>(GetParam()).answers));
  }

  const std::string earlier = "[TestResults]\r\nGrade=Fail\r\n";
  std::string unbroken;
  bool finished = false;
  Answers logged;
};

TEST_P(Interruption, EndsWithTheResultsOfAnUnbrokenRun) {
  const Form& form = std::get<Form>(GetParam());
  (this->*form.make)();
  Publish({{"AppendResults", ""}});
  test::WriteFile("ada.rsl", earlier);
  ASSERT_OK(Sitting().Take(form.answers));
  unbroken = test::ReadFile("ada.rsl");

  int operation = 0;
  for (bool faulted = true; faulted && !HasFailure(); ++operation) {
    SCOPED_TRACE(operation);
    // The passes share one process, so the error stack, the work files, the earlier results and
    // the alert text are put back before each fault.
    const ErrorStackMark mark;
    (void)sys::RemoveFile("exam.trl");
    for (const sys::FileInfo& left : sys::FindFiles("ti*")) (void)sys::RemoveFile(left.name);
    test::WriteFile("ada.rsl", earlier);
    alerts.fatalText.clear();

    faulted = TakeWithFaultAt(operation);
    const std::string results = test::ReadFile("ada.rsl");
    // The results file may hold the old text or the complete new one, but nothing in between, even
    // before the run is resumed.
    EXPECT_TRUE(results == earlier || results == unbroken) << results;
    EXPECT_EQ(finished, alerts.fatalText.empty()) << alerts.fatalText;
    if (!finished) Resume();
    EXPECT_EQ(test::ReadFile("ada.rsl"), unbroken);
    mark.Restore();
  }
  // A run of N operations leaves the loop with N + 1, the last pass being free of faults. The
  // bound keeps the test from passing when hardly any operation was intercepted.
  EXPECT_GT(operation, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Interruption,
    testing::Combine(
        testing::Values(
            Form{"Fixed", &RunTest::MakeFixed, {{"Q2", ""}, {"City", "Roma"}, {"Match", "A;;F"}}},
            Form{"Routed", &RunTest::MakeRouted, {{"H1", "B"}}},
            Form{"RuleDriven", &RunTest::MakeRuleDriven, {{"R2", "B"}}},
            Form{"Adaptive", &RunTest::MakeAdaptive, {{"X5", "B"}, {"Y4", "B"}}},
            Form{"Referenced", &RunTest::MakeReferenced, {{"X6", "B"}}},
            Form{"ReferencedAfterSkips",
                 &RunTest::MakeReferencedAfterPlain,
                 {{"P1", ""}, {"P2", ""}}}),
        testing::Values(Fault::PowerCut, Fault::OneFailure)),
    [](const auto& info) {
      const bool cut = std::get<Fault>(info.param) == Fault::PowerCut;
      return std::string(std::get<Form>(info.param).name) + (cut ? "PowerCut" : "OneFailure");
    });

}  // namespace
}  // namespace krv

// Logging, scoring and replaying a form of 500 answered items.
#include <benchmark/benchmark.h>

#include "engine/run/leave_item.h"
#include "engine/run/tdrdtest.h"
#include "engine/run/tdrlog.h"
#include "samples/builder/candidate.h"
#include "samples/builder/require.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using samples::Require;

constexpr int kItems = 500;
// Shared by AnsweredForm and Restart, so that a new Run opens the very files that the form was
// built with.
const RunOptions kOptions{
    .resourceFile = "exam.res", .testName = "Main", .candidateFile = "userinfo.tmp"};

// The sandbox is declared before the run, so it exists before the constructor writes its files and
// is destroyed only after the run is.
struct AnsweredForm {
  AnsweredForm() {
    samples::TestFile file;
    file.Test().Section("All").Choices("Q", kItems);
    file.Write(kOptions.resourceFile);
    samples::WriteCandidateData(kOptions.candidateFile, {{"invoice", "1"}});
    run.options = kOptions;
    Require(OpenTestSession(run));
    Require(CreateResponseLog(run));
    for (int index = 0; index < kItems; ++index) {
      run.MoveTo(index);
      // Indexes 0, 3, 6 and so on answer "B", which makes 167 of the 500, and the other 333 answer
      // "A".
      run.CurrentItem()->response = index % 3 ? "A" : "B";
      run.CurrentItem()->flags.Set({ItemFlag::Seen, ItemFlag::Complete});
      Require(RecordAnswer(run, Direction::Forward));
    }
  }

  test::Sandbox sandbox;
  Run run;
};

// The CPU time is what logging costs beyond waiting for the disk.
void LogLastItem(benchmark::State& state) {
  AnsweredForm form;
  // The constructor's last MoveTo went to index 499, and that answer is recorded again in each
  // round.
  for (auto _ : state) Require(RecordAnswer(form.run, Direction::Stay));
}
BENCHMARK(LogLastItem)->Iterations(100)->Unit(benchmark::kMillisecond);

void ScoreAllItems(benchmark::State& state) {
  AnsweredForm form;
  // The same run is scored in each round, so rescore is set for items that an earlier round has
  // already scored.
  for (auto _ : state) Require(ScoreTest(form.run, {.rescore = true, .prune = true}));
}
BENCHMARK(ScoreAllItems)->Iterations(500)->Unit(benchmark::kMillisecond);

// With the opening of the test.
void Restart(benchmark::State& state) {
  // Kept for the whole benchmark because its sandbox holds the files and the log that each new Run
  // starts from.
  const AnsweredForm form;
  for (auto _ : state) {
    Run run;
    run.options = kOptions;
    Require(OpenTestSession(run));
  }
}
BENCHMARK(Restart)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace krv

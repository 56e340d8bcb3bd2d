// What a script adds to the time between two items.
#include <benchmark/benchmark.h>

#include "driver/commands/startfin.h"
#include "driver/shell/driver.h"
#include "samples/builder/candidate.h"
#include "samples/builder/command.h"
#include "tests/support/sandbox.h"

namespace {

// Each round is a condition, a call with a parameter, an evaluation and a skipped branch.
void RunScript(benchmark::State& state) {
  const test::Sandbox sandbox;
  samples::TestFile file;
  file.Test().Section("All").Choices("Q", 1);
  AddCommand(file, "Add").Parameters({"step"}).Let("sum", "sum + step");
  const samples::CommandBuilder script = AddCommand(file, "Script").Let("sum", "0");
  for (int round = 0; round < state.range(0); ++round) {
    script.If("sum >= 0").Call("Add", {round}).Else().Message("negative").End();
  }
  krv::Driver driver;
  driver.run.test = samples::OpenSample(file);

  for (auto _ : state) {
    if (!RunCommand(driver, "Script", krv::CommandContext::ItemEvent))
      state.SkipWithError("failed");
  }
}
BENCHMARK(RunScript)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

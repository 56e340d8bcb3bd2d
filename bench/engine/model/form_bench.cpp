// Generating and opening a shuffled form that draws a tenth of the items in the store.
#include <benchmark/benchmark.h>

#include "engine/model/test_data.h"
#include "engine/model/testgen.h"
#include "samples/builder/require.h"
#include "samples/builder/test_file.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

// The counts per section derive from this, so benchmark arguments are multiples of ten: 50 / 10
// sections draws 5 items in each.
constexpr int kSections = 10;
constexpr int kPoolFactor = 10;

void GenerateAndOpen(benchmark::State& state) {
  const test::Sandbox sandbox;
  const int perSection = static_cast<int>(state.range(0)) / kSections;
  samples::TestFile file;
  samples::TestBuilder& test = file.Test();
  test.Set(Property::OrderMode, OrderMode::Shuffled).Set(Property::KeepDrawnOrder, 0);
  test.Set(Property::MixingMode, MixingMode::Items);
  for (int i = 0; i < kSections; ++i) {
    const std::string name = sys::Format("S%d_", i);
    // Argument 500 gives 50 items a section, drawn from 500, so the store holds 5,000 items for a
    // form of 500.
    test.Section(name).Choices(name, perSection * kPoolFactor).Draw(perSection);
  }
  file.Write("bank.res");

  for (auto _ : state) {
    // The form is moved into OpenTest, so a round can't reuse the one before and has to generate
    // its own.
    TestInstance form = samples::Require(GenerateTestForm("bank.res", "Main", "form"));
    benchmark::DoNotOptimize(samples::Require(OpenTest("bank.res", std::move(form))));
  }
}
BENCHMARK(GenerateAndOpen)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace krv

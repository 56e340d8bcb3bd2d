// How long a template that loops without printing holds the screen before it fails.
#include <benchmark/benchmark.h>

#include <string>

#include "render/report/template_text.h"
#include "tests/support/alerts.h"

namespace {

void Expand(benchmark::State& state, const std::string& text) {
  test::RecordedAlerts alerts;
  krv::Run run;
  for (auto _ : state) {
    const auto expanded =
        krv::ExpandTemplateText(run, text, krv::TemplateLayout::Raw, krv::FieldOutputMode::Ansi);
    benchmark::DoNotOptimize(expanded);
  }
}

void FailAnEmptyLoopOfTheLargestCount(benchmark::State& state) {
  Expand(state, "@repeat(i, 2147483647)\n@end");
}
BENCHMARK(FailAnEmptyLoopOfTheLargestCount)->Unit(benchmark::kMillisecond);

// Each round adds an element: at the end of the array, or in front of all others.
void GrowAnArray(benchmark::State& state, const char* key) {
  Expand(state,
         "@repeat(i, " + std::to_string(state.range(0)) + ")\n@assign(a[" + key + "] = i)\n@end");
}
BENCHMARK_CAPTURE(GrowAnArray, AtTheEnd, "i")
    ->Arg(20'000)
    ->Arg(2'147'483'647)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrowAnArray, InFront, "0 - i")
    ->Arg(20'000)
    ->Arg(2'147'483'647)
    ->Unit(benchmark::kMillisecond);

}  // namespace

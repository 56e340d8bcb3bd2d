// How long a template that loops without printing holds the screen before it fails.
#include <benchmark/benchmark.h>

#include "render/report/template_text.h"
#include "tests/support/alerts.h"

namespace {

void FailAnEmptyLoopOfTheLargestCount(benchmark::State& state) {
  test::RecordedAlerts alerts;
  krv::Run run;
  for (auto _ : state) {
    const auto expanded = krv::ExpandTemplateText(
        run, "@repeat(i, 2147483647)\n@end", krv::TemplateLayout::Raw, krv::FieldOutputMode::Ansi);
    if (expanded) state.SkipWithError("the loop ran to its end");
  }
}
BENCHMARK(FailAnEmptyLoopOfTheLargestCount)->Unit(benchmark::kMillisecond);

}  // namespace

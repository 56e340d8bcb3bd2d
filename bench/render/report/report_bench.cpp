// How long templates take that loop long or work much in each round: those that end at the bound
// of a run's work, and honest ones that must finish well before it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/desktop/task.h"
#include "render/report/template_text.h"
#include "tests/support/alerts.h"
#include "tests/support/sandbox.h"

namespace {

// Told by the processes of this system.
class SystemPrograms : public krv::RunningPrograms {
 public:
  bool IsTaskRunning(uint16_t task) const override { return desktop::IsTask(desktop::Task{task}); }
  bool IsProgramRunning(std::string_view program, int64_t& processesRead) const override {
    return desktop::FindTask(program, processesRead) != desktop::Task::None;
  }
};

void Expand(benchmark::State& state, const std::string& text) {
  test::RecordedAlerts alerts;
  const SystemPrograms programs;
  krv::Run run;
  run.programs = &programs;
  for (auto _ : state) {
    const auto expanded =
        krv::ExpandTemplateText(run, text, krv::TemplateLayout::Raw, krv::FieldOutputMode::Ansi);
    state.SetLabel(expanded ? "finishes" : "ends at the bound");
    benchmark::DoNotOptimize(expanded);
  }
}

std::string Joined(const std::string& part, int count, const std::string& between) {
  std::string joined;
  for (int i = 0; i < count; ++i) joined += (i ? between : "") + part + std::to_string(i);
  return joined;
}

// An array of 3,500 numbers and 3,500 texts.
const std::string kMixedArray =
    "@repeat(i, 3500)\n@assign(a[i] = i)\n@assign(a['t' & i] = i)\n@end\n";

void FailAnEmptyLoopOfTheLargestCount(benchmark::State& state) {
  Expand(state, "@repeat(i, 2147483647)\n@end");
}
BENCHMARK(FailAnEmptyLoopOfTheLargestCount)->Unit(benchmark::kMillisecond);

void RunEmptyRounds(benchmark::State& state) {
  Expand(state, "@repeat(i, " + std::to_string(state.range(0)) + ")\n@end\ndone");
}
BENCHMARK(RunEmptyRounds)->Arg(3'000'000)->Unit(benchmark::kMillisecond);

// 494,000 rounds that read 18 absent keys of the mixed array each.
void ReadAbsentKeys(benchmark::State& state) {
  Expand(state, kMixedArray + "@repeat(r, 494000)\n@assign(x = " + Joined("a['z", 18, "'] & ") +
                    "'])\n@end");
}
BENCHMARK(ReadAbsentKeys)->Unit(benchmark::kMillisecond);

// 54,000 reads of an absent key of a mixed array of 6,000 elements.
void ReadAnAbsentKey(benchmark::State& state) {
  Expand(state,
         "@repeat(i, 3000)\n@assign(a[i] = i)\n@assign(a['t' & i] = i)\n@end\n"
         "@repeat(r, 54000)\n@assign(x = a['zz'])\n@end");
}
BENCHMARK(ReadAnAbsentKey)->Unit(benchmark::kMillisecond);

// A million rounds of one assignment of a sum of 1,300 terms.
void AddUpLongSums(benchmark::State& state) {
  Expand(state, "@repeat(r, 1000000)\n@assign(x = " + Joined("", 1300, "+") + ")\n@end");
}
BENCHMARK(AddUpLongSums)->Unit(benchmark::kMillisecond);

// Rounds that scan a skipped line of 20,000 characters.
void SkipALongLine(benchmark::State& state) {
  Expand(state, "@repeat(r, 2147483647)\n@if(0)\n" + std::string(20'000, 'x') + "\n@end\n@end");
}
BENCHMARK(SkipALongLine)->Unit(benchmark::kMillisecond);

// 32,768 "a"s in t.
const std::string kDoubledText = "@assign(t = 'a')\n@repeat(i, 15)\n@assign(t = t & t)\n@end\n";

// Texts of 64,768 "a"s, and of 32,768 "b"s and one "a", then rounds of one operation on them that
// may look at every character of one for each of the other's.
void LookWithinLongTexts(benchmark::State& state) {
  Expand(state, kDoubledText +
                    "@assign(b = 'b')\n@repeat(i, 15)\n@assign(b = b & b)\n@end\n"
                    "@assign(t = t & $substr(t, 1, 32000))\n@assign(set = b & 'a')\n"
                    "@repeat(r, 2147483647)\n@assign(x = t <: set)\n@end");
}
BENCHMARK(LookWithinLongTexts)->Unit(benchmark::kMillisecond);

void FindInLongTexts(benchmark::State& state) {
  Expand(state,
         kDoubledText +
             "@assign(t = t & $substr(t, 1, 32000))\n@assign(needle = $substr(t, 1, 32000) & 'b')\n"
             "@repeat(r, 2147483647)\n@assign(x = $index(t, needle))\n@end");
}
BENCHMARK(FindInLongTexts)->Unit(benchmark::kMillisecond);

// Rounds that ask 18 times whether a file exists.
void AskWhetherFilesExist(benchmark::State& state) {
  Expand(state, "@repeat(r, 2147483647)\n@assign(x = " + Joined("$exists('none", 18, "') & ") +
                    "'))\n@end");
}
BENCHMARK(AskWhetherFilesExist)->Unit(benchmark::kMillisecond);

// Rounds that ask for a file missing from a folder of 3,000, which is read to match the name in
// any case.
void AskForAMissingFileInALargeFolder(benchmark::State& state) {
  const test::Sandbox sandbox;
  for (int i = 0; i < 3000; ++i) test::WriteFile("file" + std::to_string(i) + ".txt", "");
  Expand(state,
         "@repeat(r, " + std::to_string(state.range(0)) + ")\n@assign(x = $exists('none'))\n@end");
}
BENCHMARK(AskForAMissingFileInALargeFolder)
    ->Arg(500)
    ->Arg(2'147'483'647)
    ->Unit(benchmark::kMillisecond);

// Rounds that ask whether a program runs that does not, which reads every process of the system.
void AskWhetherAProgramRuns(benchmark::State& state) {
  Expand(state, "@repeat(r, " + std::to_string(state.range(0)) +
                    ")\n@assign(x = $apploaded('none'))\n@end");
}
BENCHMARK(AskWhetherAProgramRuns)->Arg(500)->Arg(2'147'483'647)->Unit(benchmark::kMillisecond);

// Rounds that read an element through 60 nested subscripts.
void ReadThroughNestedSubscripts(benchmark::State& state) {
  std::string nested = "1";
  for (int i = 0; i < 60; ++i) nested = "a[" + nested + "]";
  Expand(state, "@assign(a[1] = 1)\n@repeat(r, 2147483647)\n@assign(x = " + nested + ")\n@end");
}
BENCHMARK(ReadThroughNestedSubscripts)->Unit(benchmark::kMillisecond);

// Rounds that step a loop through 50,000 elements, doing nothing in each.
void WalkALargeArray(benchmark::State& state) {
  Expand(state,
         "@repeat(i, 50000)\n@assign(a[i] = i)\n@end\n"
         "@repeat(r, 2147483647)\n@foreach(k, a)\n@end\n@end");
}
BENCHMARK(WalkALargeArray)->Unit(benchmark::kMillisecond);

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
    ->Arg(10'000)
    ->Arg(2'147'483'647)
    ->Unit(benchmark::kMillisecond);

// Numbers that come in front of all others, and texts, each of which an old key may precede.
void GrowAMixedArray(benchmark::State& state) {
  Expand(state, "@repeat(i, " + std::to_string(state.range(0) / 2) +
                    ")\n@assign(a[0 - i] = i)\n@assign(a['t' & i] = i)\n@end\n<a[0 - 1]%d>");
}
BENCHMARK(GrowAMixedArray)->Arg(20'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BuildTheMixedArray(benchmark::State& state) {
  Expand(state, kMixedArray);
}
BENCHMARK(BuildTheMixedArray)->Unit(benchmark::kMillisecond);

// Each round adds an element of a long text.
void GrowAnArrayOfLongTexts(benchmark::State& state) {
  Expand(state, kDoubledText + "@repeat(i, 2147483647)\n@assign(a[i] = t)\n@end");
}
BENCHMARK(GrowAnArrayOfLongTexts)->Unit(benchmark::kMillisecond);

// 20,000 text keys "k1" to "k20000", which come in another order than their texts', then walked.
void WalkTextKeys(benchmark::State& state) {
  Expand(state,
         "@repeat(i, 20000)\n@assign(a['k' & i] = i)\n@end\n"
         "@foreach(k, a)\n@assign(last = k & '=' & a[k])\n@end\n<last%s>");
}
BENCHMARK(WalkTextKeys)->Unit(benchmark::kMillisecond);

}  // namespace

// How long a candidate waits for a page.
#include <benchmark/benchmark.h>

#include "platform/gui/application.h"
#include "samples/builder/require.h"
#include "tests/support/display/display_rig.h"
#include "tests/support/sandbox.h"

namespace {

using enum krv::PaintFlag;
using samples::Display;
using samples::Require;
using samples::Text;

// One size serves as the surface, the area to paint and the picture, so that the bitmap covers the
// whole screen.
constexpr gui::Rect kScreen{0, 0, 640, 480};

// Members are built in this order and destroyed in reverse, so the application is there before the
// rig and the surface, and outlasts both.
struct Bench {
  test::Sandbox sandbox;
  gui::Application application{"bench"};
  test::DisplayRig rig;
  gui::Surface surface = gui::Surface::InMemory(kScreen.size());
};

// Each takes three lines of the screen.
Text Paragraphs(int count) {
  Text text = Text().Margins(150, 150);
  for (int i = 0; i < count; ++i) {
    text.Align(krv::Alignment::Justified).Add("A company has ").Bold("three sites");
    text.Add(" that are joined by slow lines. Users at the smallest of them report that pages ");
    text.Italic("sometimes").Add(" take a minute to load, although the server is nearly idle. ");
    text.Add("Which of the following would you look at first, and why?").End();
  }
  return text;
}

void CompileLayOutAndPaintAScreen(benchmark::State& state) {
  Bench bench;
  // The first compilation is left out of the time. Nine paragraphs of three lines make 27 lines of
  // text.
  Require(bench.rig.Compile(Display().Fonts({"Arial"}).Formatted(Paragraphs(9)), bench.surface));
  for (auto _ : state) {
    const auto display = Require(bench.rig.Recompile(bench.surface));
    // Each round overwrites the counter, so the report shows the last round's height, to be held
    // against the screen's 480.
    state.counters["height"] =
        Require(PaintDisplay(*display, bench.surface, {{Layout, Paint}, kScreen})).extent.bottom;
  }
}
BENCHMARK(CompileLayOutAndPaintAScreen)->Unit(benchmark::kMillisecond);

void LayOut(benchmark::State& state, Text (*make)(int bytes)) {
  Bench bench;
  // Compiled once, before the loop, and then given the Layout flag alone, so neither compiling nor
  // painting is in the time.
  const auto display =
      Require(bench.rig.Compile(Display().Formatted(make(state.range())), bench.surface));
  for (auto _ : state) Require(PaintDisplay(*display, bench.surface, {Layout, kScreen}));
  state.SetComplexityN(state.range());
}
Text Prose(int bytes) {
  // The division rounds down to whole paragraphs: if one took 300 bytes, 1,024 would give three.
  // The complexity is still reckoned from the bytes asked for.
  return Paragraphs(bytes / Paragraphs(1).data().size());
}
Text OneWord(int bytes) {
  // Without a space there is nowhere between words to break a line, unlike in Prose.
  return Text(std::string(bytes, 'x'));
}
// The sizes are 1,024, 4,096, 16,384 and 60,000: the steps of four, then the upper end itself.
BENCHMARK_CAPTURE(LayOut, prose, Prose)->RangeMultiplier(4)->Range(1 << 10, 60'000)->Complexity();
BENCHMARK_CAPTURE(LayOut, one word, OneWord)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 60'000)
    ->Complexity();

void PaintAPicture(benchmark::State& state, bool firstTime) {
  Bench bench;
  bench.rig.file.Object(krv::td::kBitmap, "Map").Bytes(test::PlainBmp(gui::kGray, kScreen.size()));
  auto display = Require(bench.rig.Compile(Display().Bitmap("Map"), bench.surface));
  for (auto _ : state) {
    // A new display has nothing left over from an earlier painting. Compiling it and destroying
    // the old one count in this variant's time, while the other paints one display over and over.
    if (firstTime) display = Require(bench.rig.Recompile(bench.surface));
    Require(PaintDisplay(*display, bench.surface, {Paint, kScreen}));
  }
}
BENCHMARK_CAPTURE(PaintAPicture, first time, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintAPicture, again, false)->Unit(benchmark::kMillisecond);

}  // namespace

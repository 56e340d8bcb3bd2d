// The tree list box with 10,000 nodes.
#include <benchmark/benchmark.h>

#include "resources/simulation/simulation_resources.h"
#include "simulation/controls/goutline.h"
#include "tests/support/forms/form_user.h"
#include "tests/support/sandbox.h"

namespace halvorn {
namespace {

constexpr int kNodes = 10'000;

// Folders of `perFolder` nodes each, under one top node.
struct LargeTree {
  // Builds, expands and shows the whole tree, so that the benchmarks start from a form already on
  // the screen.
  explicit LargeTree(int perFolder) {
    sys::SetResources(sys::ResourceModule(SimulationResources()));
    tree.OnGetResName = [](TGOutlineNode&, bool) { return "SMFOLDER"; };
    tree.SetUpdating(true);
    for (int i = 0; i < kNodes; ++i) {
      // The first node of each group goes under the top and becomes the folder of the rest, so it
      // exists before it is looked up. With 100 per folder, node 100 becomes folder 1 and takes
      // 101 to 199. With 1, all nodes lie directly under the top.
      TGOutlineNode& parent = i % perFolder == 0 ? top : top.GetChild(i / perFolder);
      parent.AddChild("Folder " + std::to_string(i));
    }
    tree.SetUpdating(false);
    top.FullExpand();
    form.SetContent(forms::AtLeast({300, 720}, tree));
    form.Show();
    user.Settle();
  }

  test::Sandbox sandbox;
  test::FormUser user;
  forms::Form form;
  TGOutLine tree;
  // Must stay below tree, from which it is initialized. The constructor's body already relies on
  // it.
  TGOutlineNode& top = tree.root().AddChild("Console Root");
};

void CollapseAndExpandAll(benchmark::State& state) {
  LargeTree large(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    large.top.SetExpanded(false);
    // Leaves the tree as the round found it, so that the next one has the same work to do.
    large.top.FullExpand();
    large.tree.SetRow(kNodes);
  }
}
BENCHMARK(CollapseAndExpandAll)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

void PaintLastScreen(benchmark::State& state) {
  LargeTree large(static_cast<int>(state.range(0)));
  // With the top node there are 10,001 rows, so this is the last, counted from 0. It is chosen
  // before the loop, which leaves only the look at the tree in the time.
  large.tree.SetRow(kNodes);
  for (auto _ : state) benchmark::DoNotOptimize(large.user.Look(large.tree));
}
BENCHMARK(PaintLastScreen)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halvorn

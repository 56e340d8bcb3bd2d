// Loading a scenario and building an answer.
#include <benchmark/benchmark.h>

#include "resources/simulation/simulation_resources.h"
#include "samples/scenario/scenario.h"
#include "simulation/console/model/answer_builder.h"
#include "simulation/console/model/sim_file.h"
#include "tests/support/sandbox.h"

namespace halvorn {
namespace {

// Counts the site itself, which is why the folder loop starts at 1: one site and 49 folders make
// 50 nodes.
constexpr int kNodesPerSite = 50;

// Every node carries a full table of custom errors.
samples::Scenario ServerOf(int nodes) {
  sys::SetResources(sys::ResourceModule(SimulationResources()));
  samples::Scenario scenario;
  // Only whole sites are made, so the number should be a multiple of 50: 1,250 gives 25 sites, and
  // 5,000 gives 100.
  for (int i = 0; i < nodes / kNodesPerSite; ++i) {
    TWWWNode& site = scenario.AddWebSite("Site " + std::to_string(i), R"(C:\Web)");
    for (int j = 1; j < kNodesPerSite; ++j) {
      samples::AddContent<TDirNode>(site, "Folder " + std::to_string(j));
    }
  }
  return scenario;
}

void LoadScenario(benchmark::State& state) {
  const test::Sandbox sandbox;
  // The scenario is built and saved once, before the timing. A round then covers both opening the
  // file and reading the nodes from its bytes.
  ServerOf(state.range()).Save("big.sim");
  for (auto _ : state) {
    const std::string bytes = OpenSimFile("big.sim");
    SimReader reader(bytes);
    benchmark::DoNotOptimize(ReadSimFile<TConsoleRootNode>(reader));
  }
  // The fitted complexity is in nodes, not in bytes of the file.
  state.SetComplexityN(state.range());
}
BENCHMARK(LoadScenario)
    ->Arg(1250)
    ->Arg(5000)
    ->Arg(20000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void AnswerOf200Keys(benchmark::State& state) {
  const test::Sandbox sandbox;
  const samples::Scenario scenario = ServerOf(5000);
  std::string keys = "[Task]\n";
  // 5,000 nodes are 100 sites, and each gives two keys, one for itself and one for its last child,
  // which makes the 200.
  for (const auto& site : scenario.computer().Children()) {
    keys += GetNodePath(*site) + "?Site.TCP Port=P\n";
    keys += GetNodePath(*site->Children().back()) + "?Directory.Write Access=W\n";
  }
  test::WriteFile("key.ini", keys);
  for (auto _ : state) {
    // The scenario is used straight from memory, so loading it is no part of this time.
    benchmark::DoNotOptimize(BuildAnswer(&scenario.root(), {"./key.ini", "Task"}));
  }
}
BENCHMARK(AnswerOf200Keys)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halvorn

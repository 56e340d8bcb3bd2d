// The real programs beside a bare window, and the driver's pace through a long form.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "platform/system/ascii.h"
#include "platform/system/path.h"
#include "resources/driver/driver_resources.h"
#include "samples/builder/candidate.h"
#include "samples/builder/display/display.h"
#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/display/display_rig.h"
#include "tests/support/driver/driver_rig.h"
#include "tests/support/sandbox.h"

namespace {

using Clock = std::chrono::steady_clock;

// The form has this many items, so getting from the first to the last takes one step fewer, 499.
constexpr int kFormLength = 500;
constexpr int kStarts = 10;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Resident now, or at the most so far.
double Megabytes(int pid, std::string_view field = "VmRSS") {
  // Linux gives these fields in kB, hence the division: 51,200 is 50 MB. VmRSS is the present size
  // and VmHWM the peak.
  const std::string status = test::ReadFile(sys::Format("/proc/%d/status", pid));
  const std::string name = std::string(field) + ":";
  return sys::LeadingInteger(status.substr(status.find(name) + name.size())) / 1024.0;
}

// The processor time of all threads of the process, not the time passed. When the clock can't be
// had, the zeroed value stays and the result is 0.
double CpuSeconds(int pid) {
  clockid_t clock;
  timespec used{};
  if (clock_getcpuclockid(pid, &clock) == 0) clock_gettime(clock, &used);
  return used.tv_sec + used.tv_nsec / 1e9;
}

// Each drawn item has ten in the store: 500 out of 5,000.
void AddLongForm(samples::TestFile& file) {
  file.Test()
      .Set(krv::Property::TimeLimit, 600)
      .Section("All")
      .Choices("Q", 10 * kFormLength)
      .Draw(kFormLength);
}

void MakeCentre() {
  // Without the recursive option, copy takes the folder's files but no subfolders. The programs
  // land in the current folder, so a sandbox has to exist before this call, and they can be
  // started as "./krv" and "./brelvak".
  std::filesystem::copy(test::BinFile(""), ".");
  samples::TestFile file;
  AddLongForm(file);
  file.Write("long.res");
  samples::WriteCandidateData("ada.tmp", {{"invoice", "42"}, {"results", "ada"}});
  test::WriteFile("brelvak.ini", "[ProgramInfo]\nConfigured=1\nMultiUser=1\n");
  for (int i = 0; i < 200; ++i) {
    test::WriteFile(sys::Format("t%d.tst", i),
                    sys::Format("[testinfo]\ntestname=Main\nfilename=long.res\ntitle=Test %d\n"
                                "[description]\nA test.\n",
                                i));
  }
  for (int i = 0; i < 500; ++i) {
    // User 0 is the administrator, and the other 499 are plain users.
    test::WriteFile(
        sys::Format("USER%04d.DIR/userinfo.ini", i),
        sys::Format("[UserInfo]\nlastname=User%d\nType=%s\n", i, i ? "User" : "Administrator"));
  }
}

// Until the window with that title is on the screen.
void StartUp(benchmark::State& state, std::vector<std::string> command, std::string title) {
  const test::Sandbox sandbox;
  const test::VirtualDesktop desktop;
  MakeCentre();
  for (auto _ : state) {
    // Keeps a start from finding the file that an earlier one left. In the first round there may
    // be none, which remove accepts. It comes before the clock is read, so it costs no measured
    // time.
    std::filesystem::remove("long.trl");
    const Clock::time_point start = Clock::now();
    const test::Program program(command);
    while (!desktop.FindWindow(title) && SecondsSince(start) < 10) usleep(1000);
    // The window is looked for about once a millisecond, so the time is no finer than that. After
    // 10 seconds the search gives up, and the check below decides whether the round failed.
    state.SetIterationTime(SecondsSince(start));
    if (!desktop.WaitUntilActive(title)) state.SkipWithError("no window");
    // Read once the window is active, and overwritten by each start, so the report shows the last
    // one's memory.
    state.counters["MB"] = Megabytes(program.pid());
  }
}
// The variable arguments are needed because the preprocessor splits a braced list at its commas,
// and __VA_ARGS__ joins it again. Manual time leaves out the cleaning up between starts and the
// wait for the window to become active.
#define START_UP(name, ...)                     \
  BENCHMARK_CAPTURE(StartUp, name, __VA_ARGS__) \
      ->UseManualTime()                         \
      ->Iterations(kStarts)                     \
      ->Unit(benchmark::kMillisecond)

const std::vector<std::string> kDriver = {"./krv", "-flong.res", "-tMain", "-dada.tmp"};
START_UP(bare, {test::BuildFile("bench/system/bare_window/bare_window")}, "Bare");
START_UP(krv, kDriver, "krv");
START_UP(brelvak, {"./brelvak"}, "Select Name");

void WhileTheCandidateThinks(benchmark::State& state) {
  const test::Sandbox sandbox;
  const test::VirtualDesktop desktop;
  MakeCentre();
  const test::Program krv(kDriver);
  desktop.WaitUntilActive("krv");
  desktop.Keys("Return");
  if (!desktop.WaitUntilActive("Item 1 *")) state.SkipWithError("no item");
  // Lets the work of showing the first item die down, so that the samples below measure idling
  // only.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  for (auto _ : state) {
    constexpr int kSeconds = 5;
    const double before = CpuSeconds(krv.pid());
    std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
    // Half a second of processor time within the 5 seconds would be 10 percent. Several busy
    // threads could take it above 100.
    state.counters["percentOfCore"] = 100 * (CpuSeconds(krv.pid()) - before) / kSeconds;
  }
}
BENCHMARK(WhileTheCandidateThinks)->Iterations(1)->Unit(benchmark::kSecond);

// The driver's memory at its most when its first page holds a square PCX picture of that side, a
// megabyte of runs of 8,000 pixels or of 5,792, which is drawn a band of lines at a time.
void AHugePicture(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const test::Sandbox sandbox;
  const test::VirtualDesktop desktop;
  MakeCentre();
  // A second resource file beside the centre's long.res. The candidate file from MakeCentre serves
  // for both.
  samples::TestFile file;
  file.Object(krv::td::kGraphic, "Huge") =
      samples::Stream().Bytes(test::GraphicObject({test::PlainPcx(12, {side, side})}));
  file.Test()
      .Section("S")
      .Item("Huge", krv::ItemType::Information)
      .Set(krv::Property::Title, "Huge")
      .Display(samples::Display().Set(krv::Property::PcxPicture, "Huge"));
  file.Write("huge.res");
  for (auto _ : state) {
    test::Program krv({"./krv", "-fhuge.res", "-tMain", "-dada.tmp"});
    desktop.WaitUntilActive("krv");
    desktop.Keys("Return");
    // A counter of 1 or 0 instead of an error, so that the peak is reported even if the page never
    // came up.
    state.counters["shown"] = desktop.WaitUntilActive("Huge").has_value();
    // Has to be read before Kill, while the process still has its entry in /proc. Being a peak, it
    // includes memory that was given back after painting.
    state.counters["peakMB"] = Megabytes(krv.pid(), "VmHWM");
    krv.Kill();
  }
}
BENCHMARK(AHugePicture)->Arg(8000)->Arg(5792)->Iterations(1)->Unit(benchmark::kSecond);

// Takes a copy, because NextItem still needs its times in the order of the items. The index rounds
// down: for 499 values and 99 percent it is 494. The values must not be empty, and percent must
// stay below 100.
double Percentile(std::vector<double> values, int percent) {
  std::ranges::sort(values);
  return values[values.size() * percent / 100];
}

// From Next until the next item is painted and logged, on a screen in memory.
void NextItem(benchmark::State& state) {
  constexpr int kSample = 20;
  const test::Sandbox sandbox;
  sys::AddToSearchPath(test::BinFile(""), sys::PathEnd::Back);
  // The driver runs inside this process, so its resources are set here, and getpid gives the
  // memory to watch.
  sys::SetResources(sys::ResourceModule(krv::DriverResources()));
  samples::TestFile file;
  AddLongForm(file);
  test::DriverRig krv;
  krv.Start(file);
  krv.Press(gui::Key::Enter);
  std::vector<double> times;
  double early = 0;
  for (auto _ : state) {
    krv.Type("a");
    // The answer is typed before the clock is read, so the times kept cover only the step to the
    // next item.
    const Clock::time_point start = Clock::now();
    krv.PressAlt('N');
    times.push_back(1000 * SecondsSince(start));
    // Taken after 20 items, so that the growth reported at the end covers the other 479 steps and
    // not the start.
    if (times.size() == kSample) early = Megabytes(getpid());
  }
  // Items count from 0, so 499 steps from the first must end at index 499. Otherwise some key
  // press did not move on, and the times would not be those of a whole form.
  if (krv.run().currentItem != kFormLength - 1)
    return state.SkipWithError("did not get to the end");
  state.counters["p99ms"] = Percentile(times, 99);
  state.counters["firstMs"] = Percentile({times.begin(), times.begin() + kSample}, 50);
  // The medians of the first and the last 20 steps, side by side, show whether the driver slows
  // down as the form goes on.
  state.counters["lastMs"] = Percentile({times.end() - kSample, times.end()}, 50);
  state.counters["growthMB"] = Megabytes(getpid()) - early;
}
BENCHMARK(NextItem)->Iterations(kFormLength - 1)->Unit(benchmark::kMillisecond);

}  // namespace

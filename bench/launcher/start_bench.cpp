// From the launcher's start, through the list of names, to its main window.
#include <benchmark/benchmark.h>

#include "launcher/screens/brelvak.h"
#include "platform/system/path.h"
#include "tests/support/gui/screen.h"
#include "tests/support/sandbox.h"

namespace brelvak {
namespace {

// Writes relative to the current folder, so the caller needs its sandbox first. The
// administrator's number 9999 stays clear of the loop's users: 500 of them end at USER0499.
void MakeCentre(int tests, int users) {
  test::WriteFile("brelvak.ini", "[ProgramInfo]\nConfigured=1\nMultiUser=1\nusePasswords=0\n");
  test::WriteFile("a.res", "");
  test::WriteFile("USER9999.DIR/userinfo.ini", "[UserInfo]\nlastname=Boss\nType=Administrator\n");
  for (int i = 0; i < tests; ++i) {
    // The tests differ in title and results name but share one resource file, which is empty: they
    // are listed here, not run.
    test::WriteFile(sys::Format("t%d.tst", i),
                    sys::Format("[testinfo]\ntestname=Main\nfilename=a.res\ntitle=Test %d\n"
                                "results=r%d\n[description]\nA test.\n",
                                i, i));
  }
  for (int i = 0; i < users; ++i) {
    test::WriteFile(sys::Format("USER%04d.DIR/userinfo.ini", i),
                    sys::Format("[UserInfo]\nlastname=User%d\n", i));
  }
}

void StartToMainWindow(benchmark::State& state) {
  const test::Sandbox sandbox;
  MakeCentre(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::string centre = sys::CurrentDirectory();
  for (auto _ : state) {
    test::Screen screen;
    // The lambda refers to centre, which is declared outside the loop and so outlives the screen.
    // Making and destroying the screen count in the time.
    screen.Start([&] { RunLauncher(centre); });
    // The loop's names all begin with "User" and the administrator's is "Boss", so "u" fits only
    // the former.
    screen.Type("u\n");
    if (screen.Title() != "Assessment Test") state.SkipWithError("no main window");
  }
}
BENCHMARK(StartToMainWindow)->Args({1, 1})->Args({200, 500})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brelvak

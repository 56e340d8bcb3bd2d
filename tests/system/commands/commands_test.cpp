// The README's two commands, on a copy of the source tree in which the build tools only note what
// they are asked to do and the built programs are the real ones.
#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

#include "platform/system/format.h"
#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/sandbox.h"

namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;
using testing::HasSubstr;
using testing::Not;

constexpr char kToolLog[] = "tools.log";

class Commands : public testing::Test {
 protected:
  Commands() {
    fs::create_directory("tree");
    for (const char* command : {"run", "run-tests"}) {
      fs::copy_file(test::SourceFile(command), sys::Format("tree/%s", command));
    }
    WriteScript("tree/tools/install-packages", "exit 0");
    const std::string noting =
        sys::Format(R"(echo "$(basename "$0") $*" >>%s)", fs::absolute(kToolLog).string());
    WriteScript("tools/cmake", noting);
    WriteScript("tools/ctest", noting);
    fs::create_directories("tree/build/release/samples/centre/make_centre");
    fs::copy(test::BinFile(""), "tree/build/release/bin");
    fs::create_symlink(test::BuildFile("samples/centre/make_centre/make_centre"),
                       "tree/build/release/samples/centre/make_centre/make_centre");
  }

  static void WriteScript(const std::string& name, const std::string& body) {
    WriteFile(name, "#!/bin/sh\n" + body + "\n");
    fs::permissions(name, fs::perms::owner_all);
  }
  // With the noting tools first along PATH, and what else is given. The JOBS of whoever runs the
  // tests (as the README has it) never reaches the command.
  static test::Program Start(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment) {
    std::vector<std::string> command{"env", "-u", "JOBS"};
    command.insert(command.end(), environment.begin(), environment.end());
    command.push_back(fs::absolute("tree/" + arguments[0]));
    command.insert(command.end(), arguments.begin() + 1, arguments.end());
    return test::Program(command,
                         {"PATH=" + fs::absolute("tools").string() + ":" + getenv("PATH")});
  }
};

// A newcomer sees the sample centre open, and no warning from the programs.
TEST_F(Commands, RunOpensTheCentreWithoutAWarning) {
  test::VirtualDesktop desktop;
  test::Program run = Start({"run"}, {"XDG_RUNTIME_DIR=", "JOBS=3"});
  ASSERT_TRUE(desktop.WaitUntilActive("Sample Test Centre")) << run.Output();
  desktop.Keys("alt+x");
  EXPECT_EQ(run.WaitForExit(), 0);
  EXPECT_THAT(run.Output(), Not(HasSubstr("XDG_RUNTIME_DIR")));
  EXPECT_THAT(ReadFile(kToolLog), HasSubstr("cmake --build --preset release --target programs "
                                            "--parallel 3\n"));
  EXPECT_EQ(fs::status("tree/build/runtime").permissions(), fs::perms::owner_all);
}

// On a machine that others share, JOBS keeps the build and the tests to that many at once.
TEST_F(Commands, RunTestsUsesAsManyCoresAsJobsSays) {
  const std::string cores = test::RunProgram({"nproc"}).output;
  struct Case {
    std::optional<std::string> jobs;
    std::string build, tests;
  };
  for (const Case& c : {Case{{}, "--preset dev\n", "--preset dev --parallel " + cores},
                        Case{"2", "--preset dev --parallel 2\n", "--preset dev --parallel 2\n"}}) {
    fs::remove(kToolLog);
    test::Program runTests = Start(
        {"run-tests", "dev"}, c.jobs ? std::vector{"JOBS=" + *c.jobs} : std::vector<std::string>{});
    EXPECT_EQ(runTests.WaitForExit(), 0) << runTests.Output();
    EXPECT_EQ(ReadFile(kToolLog),
              "cmake --preset dev\ncmake --build " + c.build + "ctest " + c.tests)
        << c.jobs.value_or("unset");
  }
  fs::remove(kToolLog);
  test::Program refused = Start({"run-tests"}, {"JOBS=all"});
  EXPECT_EQ(refused.WaitForExit(), 2);
  EXPECT_THAT(refused.Output(), HasSubstr("JOBS must be a whole number above 0, not 'all'."));
  EXPECT_FALSE(fs::exists(kToolLog));
}

}  // namespace

// A score report printed by the real driver to a print queue of a real scheduler of the test's own.
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/system/format.h"
#include "platform/system/path.h"
#include "platform/system/profile.h"
#include "samples/builder/candidate.h"
#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/pdf.h"
#include "tests/support/sandbox.h"

namespace {

namespace fs = std::filesystem;
using test::WriteFile;
using testing::ElementsAre;

constexpr std::string_view kQueue = "frontdesk";

// The scheduler's backend for the queue: each job becomes a file named by its number, in the folder
// of the queue's device. Called with no arguments, it tells the scheduler what it is.
constexpr std::string_view kKeepingBackend = R"(#!/bin/sh
[ $# -eq 0 ] && { echo 'direct keep "Unknown" "Keeps each job as a file"'; exit 0; }
folder=${DEVICE_URI#keep:}
if [ $# -ge 6 ]; then cat "$6"; else cat; fi > "$folder/$1.part" && mv "$folder/$1.part" "$folder/$1.job"
)";

std::optional<std::string> FindScheduler() {
  for (const char* folder : {"/usr/sbin", "/usr/local/sbin", "/sbin"}) {
    const fs::path program = fs::path(folder) / "cupsd";
    if (fs::exists(program)) return program;
  }
  return std::nullopt;
}

// A scheduler with a configuration of its own in a folder of the test's, which clients reach only
// through a socket there: no port is opened, so schedulers of tests that run at once never meet.
// It has one queue without a driver, whose jobs go through untouched.
class Scheduler {
 public:
  enum class Queue { Accepting, Refusing };
  Scheduler(const std::string& program, const fs::path& folder, Queue queue = Queue::Accepting)
      : folder_(folder), socket_(folder / "socket"), jobs_(folder / "jobs") {
    for (const char* part : {"spool/tmp", "cache", "state", "bin/backend", "jobs", "logs"}) {
      fs::create_directories(folder / part);
    }
    // The scheduler starts its backends through a helper of its own installation.
    fs::create_directory_symlink("/usr/lib/cups/daemon", folder / "bin/daemon");
    // Run by root, the scheduler runs as root only a backend that none but its owner may use; any
    // other would run as a user who cannot write into the test's folder.
    WriteFile(folder / "bin/backend/keep", kKeepingBackend);
    fs::permissions(folder / "bin/backend/keep", fs::perms::owner_all);
    const std::string base = folder.string();
    WriteFile(folder / "cups-files.conf",
              "ServerRoot " + base + "\nServerBin " + base + "/bin\nStateDir " + base +
                  "/state\nCacheDir " + base + "/cache\nRequestRoot " + base + "/spool\nTempDir " +
                  base + "/spool/tmp\nErrorLog " + base + "/logs/error_log\nAccessLog " + base +
                  "/logs/access_log\nPageLog " + base + "/logs/page_log\nPrintcap " + base +
                  "/printcap\nFileDevice No\n");
    WriteFile(folder / "cupsd.conf", "Listen " + socket_.string() +
                                         "\nBrowsing Off\nWebInterface No\nLogLevel info\n"
                                         "<Policy default>\n<Limit All>\nOrder Allow,Deny\n"
                                         "Allow all\n</Limit>\n</Policy>\n");
    WriteFile(folder / "printers.conf",
              "<Printer " + std::string(kQueue) + ">\nInfo Front desk\nDeviceURI keep:" +
                  jobs_.string() + "\nState Idle\nAccepting " +
                  (queue == Queue::Accepting ? "Yes" : "No") + "\nShared No\n</Printer>\n");
    program_.emplace(std::vector<std::string>{program, "-f", "-c", base + "/cupsd.conf", "-s",
                                              base + "/cups-files.conf"});
  }

  // For a client to ask this scheduler, and no other.
  std::string Address() const { return "CUPS_SERVER=" + socket_.string(); }
  // Once the scheduler tells of the queue, as the driver asks it; false when it never does.
  bool WaitUntilReady() const {
    return test::WaitUntil([this] {
      test::Program options({"lpoptions", "-p", std::string(kQueue)}, {Address()});
      return options.WaitForExit() == 0 &&
             options.Output().find("printer-type=") != std::string::npos;
    });
  }
  std::vector<fs::path> Jobs() const {
    std::vector<fs::path> jobs;
    for (const fs::directory_entry& entry : fs::directory_iterator(jobs_)) {
      if (entry.path().extension() == ".job") jobs.push_back(entry.path());
    }
    return jobs;
  }
  std::string Log() const { return test::ReadFile(folder_ / "logs/error_log"); }

 private:
  fs::path folder_;
  fs::path socket_;
  fs::path jobs_;
  std::optional<test::Program> program_;
};

class PrintQueue : public testing::Test {
 protected:
  PrintQueue() {
    WriteFile(sys::WindowsDirectory() + "/krv.ini", test::ReadFile(test::DataFile("krv.ini")));
    samples::TestFile file;
    samples::TestBuilder& main = file.Test("Main", "Capitals");
    main.PassScore(50).Set(krv::Property::AllowReview, 0).Set(krv::Property::PrintScript, "Report");
    file.Object(krv::td::kScript, "Report")
        .Bytes(
            "Capitals for <firstnam%s> <lastname%s>\r\n"
            "Score: <score%s>\r\n");
    main.Section("Europe").Choice("France", "The capital of France is:", {"Lyon", "Paris"}, "B");
    file.Write("exam.res");
    samples::WriteCandidateData(
        "userinfo.tmp",
        {{"invoice", "1"}, {"firstnam", "Ada"}, {"lastname", "Byron"}, {"results", "result.rsl"}});
    EXPECT_TRUE(sys::WriteProfileString(sys::kWinIni, "windows", "device",
                                        "Front desk,cups," + std::string(kQueue)));
  }

  test::VirtualDesktop desktop;
};

TEST_F(PrintQueue, TheDriverPrintsTheScoreReportToAQueue) {
  const std::optional<std::string> program = FindScheduler();
  // The packages install it; a test that passed without it would say nothing of printing.
  ASSERT_TRUE(program) << "no print scheduler is installed (cups-daemon)";
  const Scheduler scheduler(*program, fs::absolute("cups"));
  ASSERT_TRUE(scheduler.WaitUntilReady()) << scheduler.Log();

  test::Program krv({test::BinFile("krv"), "-fexam.res", "-tMain", "-duserinfo.tmp"},
                    {scheduler.Address()});
  const auto at = [&](std::string_view title, std::string_view keys) {
    if (HasFatalFailure()) return;
    ASSERT_TRUE(desktop.WaitUntilActive(title))
        << title << " among " << testing::PrintToString(desktop.Titles()) << krv.Output();
    desktop.Keys(keys);
  };
  at("krv", "Return");
  at("*Item 1 of 1", "b Return");
  // The report comes at the end of the test, and again when the candidate asks for it.
  at("Results for ADA BYRON", "alt+r");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(test::WaitUntil([&] { return scheduler.Jobs().size() == 2; }))
      << testing::PrintToString(desktop.Titles()) << krv.Output() << scheduler.Log();
  // The buttons take no keys until the printing is over.
  ASSERT_TRUE(test::WaitUntil([&] {
    desktop.Keys("alt+x");
    return krv.WaitForExit(std::chrono::seconds(1)).has_value();
  }));

  const std::vector<fs::path> jobs = scheduler.Jobs();
  EXPECT_THAT(jobs, testing::UnorderedElementsAre(fs::absolute("cups/jobs/1.job"),
                                                  fs::absolute("cups/jobs/2.job")));
  for (const fs::path& job : jobs) {
    EXPECT_THAT(test::PdfPages(job), ElementsAre("Capitals for ADA BYRON\nScore: 100\n")) << job;
  }
}

// The message itself is read in the print tests; here the real print system refuses the job.
TEST_F(PrintQueue, AQueueThatRefusesJobsGivesTheTwoMessagesAndKeepsNothing) {
  const std::optional<std::string> program = FindScheduler();
  ASSERT_TRUE(program) << "no print scheduler is installed (cups-daemon)";
  const Scheduler scheduler(*program, fs::absolute("cups"), Scheduler::Queue::Refusing);
  ASSERT_TRUE(scheduler.WaitUntilReady()) << scheduler.Log();

  test::Program krv({test::BinFile("krv"), "-fexam.res", "-tMain", "-duserinfo.tmp"},
                    {scheduler.Address()});
  for (const auto& [title, keys] : {std::pair{"krv", "Return"},
                                    {"*Item 1 of 1", "b Return"},
                                    {"Warning", "Return"},
                                    {"Error", "Return"}}) {
    ASSERT_TRUE(desktop.WaitUntilActive(title))
        << title << " among " << testing::PrintToString(desktop.Titles()) << krv.Output();
    desktop.Keys(keys);
  }
  ASSERT_TRUE(desktop.WaitUntilActive("Results for ADA BYRON")) << krv.Output();
  EXPECT_TRUE(scheduler.Jobs().empty());
}

// The print system's own client, which hands the job on only once the test says so.
constexpr std::string_view kHesitantClient = R"(#!/bin/sh
: > lp-started
tries=0
while [ ! -e lp-go ] && [ $tries -lt 1200 ]; do sleep 0.1; tries=$((tries + 1)); done
exec %s "$@"
)";

// However long the print system takes over the report, the driver goes on answering the programs
// around it, as while any report spools, and the report is printed when it is done.
TEST_F(PrintQueue, TheDriverGoesOnAnsweringWhileThePrintSystemTakesTheReport) {
  const std::optional<std::string> program = FindScheduler();
  ASSERT_TRUE(program) << "no print scheduler is installed (cups-daemon)";
  const Scheduler scheduler(*program, fs::absolute("cups"), Scheduler::Queue::Accepting);
  ASSERT_TRUE(scheduler.WaitUntilReady()) << scheduler.Log();
  const std::string client = sys::FindProgramFile("lp").value_or("");
  ASSERT_FALSE(client.empty());
  fs::create_directory("hesitant");
  WriteFile("hesitant/lp", sys::Format(kHesitantClient, client));
  fs::permissions("hesitant/lp", fs::perms::owner_all);
  const std::string path = fs::absolute("hesitant").string() + ":" +
                           sys::GetEnvironment("PATH").value_or("/usr/bin:/bin");

  test::Program krv({test::BinFile("krv"), "-fexam.res", "-tMain", "-duserinfo.tmp"},
                    {scheduler.Address(), "PATH=" + path});
  for (const auto& [title, keys] : {std::pair{"krv", "Return"}, {"*Item 1 of 1", "b Return"}}) {
    ASSERT_TRUE(desktop.WaitUntilActive(title))
        << title << " among " << testing::PrintToString(desktop.Titles()) << krv.Output();
    desktop.Keys(keys);
  }
  ASSERT_TRUE(test::WaitUntil([] { return fs::exists("lp-started"); })) << krv.Output();
  EXPECT_EQ(desktop.DdeRequest("VorkelKRV", "System", "totalitems"), "1");
  WriteFile("lp-go", "");
  ASSERT_TRUE(test::WaitUntil([&] { return scheduler.Jobs().size() == 1; }))
      << testing::PrintToString(desktop.Titles()) << krv.Output() << scheduler.Log();
  EXPECT_TRUE(desktop.WaitUntilActive("Results for ADA BYRON"))
      << testing::PrintToString(desktop.Titles());
  EXPECT_THAT(test::PdfPages(scheduler.Jobs().front()),
              ElementsAre("Capitals for ADA BYRON\nScore: 100\n"));
}

}  // namespace

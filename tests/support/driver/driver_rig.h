// The whole driver in the test's own process, on a screen in memory:
//
//   samples::TestFile file;
//   file.Test("Main", "Capitals").Section("Europe").Choice("France", "?", {"Lyon", "Paris"}, "B");
//   test::DriverRig krv;
//   krv.Start(file);                 // at the introduction
//   krv.PressAlt('N');
//   EXPECT_EQ(krv.run().currentItem, 0);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/shell/driver.h"
#include "platform/desktop/session.h"
#include "samples/builder/test_file.h"
#include "tests/support/gui/screen.h"

namespace test {

class DriverRig : public Screen {
 public:
  using Arguments = std::vector<std::string>;

  static constexpr char kResourceFile[] = "sample.res";
  static constexpr char kCandidateFile[] = "userinfo.tmp";
  static constexpr char kLogFile[] = "sample.trl";
  static constexpr char kResultsFile[] = "result.rsl";

  // Writes the candidate's data.
  explicit DriverRig(gui::Size size = kDefaultSize);
  ~DriverRig();

  // These return once the driver waits for the candidate, or has ended.
  // Writes the file and delivers its test "Main".
  void Start(const samples::TestFile& file, const Arguments& options = {});
  // Stops the driver where it is, leaving its files, and starts it on the same test again.
  void Restart(const Arguments& options = {});
  // With the whole command line.
  void Launch(const Arguments& arguments);

  // Of the latest start; they stay readable after its end.
  krv::Driver& driver() { return *driver_; }
  krv::Run& run() { return driver_->run; }
  std::optional<int> exitStatus() const { return exitStatus_; }

  // Whether one of the front window's texts contains this one.
  bool Shows(std::string_view text) const;

 private:
  void Stop();

  desktop::Session session_;
  std::unique_ptr<krv::Driver> driver_;
  std::optional<int> exitStatus_;
};

}  // namespace test

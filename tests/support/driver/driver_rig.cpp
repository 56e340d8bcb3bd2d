/*
 * Runs the driver inside the test's process, on a screen in memory, with a candidate file written
 * when the rig is made. Start writes the test's file, Restart uses the one that is there, and both
 * end in Launch, which stops a running driver before it makes a new one. The exit status is empty
 * until the driver ends.
 */
#include "tests/support/driver/driver_rig.h"

#include <algorithm>

#include "driver/delivery/krv.h"
#include "samples/builder/candidate.h"
#include "tests/support/sandbox.h"

namespace test {

DriverRig::DriverRig(gui::Size size) : Screen(size) {
  samples::WriteCandidateData(kCandidateFile, {{"invoice", "ASSESSMENT"},
                                               {"firstnam", "Ada"},
                                               {"lastname", "Lovelace"},
                                               {"results", kResultsFile}});
}

DriverRig::~DriverRig() {
  Stop();
}

void DriverRig::Start(const samples::TestFile& file, const Arguments& options) {
  Stop();
  file.Write(kResourceFile);
  Restart(options);
}

void DriverRig::Restart(const Arguments& options) {
  Arguments arguments{"-f", kResourceFile, "-t", "Main", "-d", kCandidateFile};
  arguments.insert(arguments.end(), options.begin(), options.end());
  Launch(arguments);
}

void DriverRig::Launch(const Arguments& arguments) {
  Stop();
  driver_ = std::make_unique<krv::Driver>();
  driver_->homeDirectory = BinFile("");
  exitStatus_.reset();
  // The arguments are copied, as the driver may still be running when Launch has returned.
  Screen::Start([this, arguments] {
    const krv::ErrorStackMark mark;
    exitStatus_ = krv::WinMain(*driver_, arguments);
    mark.Restore();
  });
}

bool DriverRig::Shows(std::string_view text) const {
  return std::ranges::any_of(
      Texts(), [&](const std::string& shown) { return shown.find(text) != shown.npos; });
}

void DriverRig::Stop() {
  if (IsRunning()) {
    // So that no screen takes the end of its loop for the candidate's choice.
    driver_->closing = true;
    Finish();
  }
  // Must come after the running driver has finished, since its main function works on this object.
  driver_.reset();
}

}  // namespace test

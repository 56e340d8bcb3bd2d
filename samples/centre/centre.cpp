/*
 * Writes a folder with three tests, each as a resource file and a catalogue entry, and then one
 * settings file. WriteCentre gives each test a TestFile of its own, has it filled by its build
 * function and passes it to Install, which writes the pair under a common stem. Text files go
 * through WriteTextFile. A failure leaves by exception, so files written before it stay in the
 * folder.
 */
#include "samples/centre/centre.h"

#include <stdexcept>

#include "platform/system/ascii.h"
#include "platform/system/file.h"
#include "platform/system/format.h"
#include "platform/system/path.h"

namespace samples {
namespace {

constexpr std::string_view kSettings = R"([ProgramInfo]
WindowTitle=Sample Test Centre
DriverName=krv
Location=Sample Test Centre
Configured=True
appendResults=True

[UserInfo]
firstnam=Robin
lastname=Sample
)";

// Filled in this order: stem, stem, sequence, title, description. For the tour that gives
// filename=tour.res, results=tour and sequence=1. The testname is fixed, so every test installed
// here must be called Main.
constexpr std::string_view kCatalogueEntry = R"([testinfo]
testname=Main
filename=%s.res
results=%s
sequence=%d
title=%s
[description]
%s
)";

void Install(std::string_view folder, const TestFile& file, std::string_view name, int sequence,
             std::string_view title, std::string_view description) {
  const std::string stem(name);
  file.Write(sys::JoinPath(folder, stem + ".res"));
  WriteTextFile(folder, stem + ".tst",
                sys::Format(kCatalogueEntry, name, name, sequence, title, description));
}

}  // namespace

// Every line is ended with CR LF, whatever the text literals in the source use.
void WriteTextFile(std::string_view folder, std::string_view name, std::string_view text) {
  std::string contents;
  for (const std::string_view line : sys::SplitLines(text)) contents.append(line).append("\r\n");
  const std::string path = sys::JoinPath(folder, name);
  if (!sys::ReplaceFile(path, contents)) throw std::runtime_error("Cannot write " + path);
}

// The stems and sequence numbers must differ, since a repeated stem would overwrite the earlier
// test's files.
void WriteCentre(std::string_view folder) {
  TestFile tour;
  BuildTour(tour);
  Install(folder, tour, "tour", 1, "A Tour of the Test Driver",
          "Eleven easy questions in three parts, the last one timed, that show each way of "
          "answering: choices, typed answers, a form, an essay and pictures. With an exhibit, "
          "review, comments and a printed report.");
  TestFile adaptive;
  BuildAdaptiveTest(adaptive);
  Install(folder, adaptive, "numbers", 2, "Everyday Numbers (adaptive)",
          "Each question is chosen by how you answered those before it.");
  TestFile performance;
  BuildPerformanceTest(performance, folder);
  Install(
      folder, performance, "server", 3, "Running a Web Server (performance)",
      "You work in a simulated administration console, and are scored on the state in which you "
      "leave the server.");
  WriteTextFile(folder, "brelvak.ini", kSettings);
}

}  // namespace samples

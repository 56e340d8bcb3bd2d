// The sample centre's tour, taken by its player from the real launcher through the real driver.
#include <gmock/gmock.h>

#include <filesystem>

#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/pdf.h"
#include "tests/support/sandbox.h"

namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

constexpr std::string_view kRecordStart = "[TestResults]";

// Each record of a results file, from its first line on.
std::vector<std::string> Records(const std::string& results) {
  std::vector<std::string> records;
  for (size_t start = results.find(kRecordStart); start != std::string::npos;) {
    const size_t next = results.find(kRecordStart, start + 1);
    records.push_back(results.substr(start, next - start));
    start = next;
  }
  return records;
}

std::vector<fs::path> FilesEndingIn(std::string_view extension) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
    if (entry.path().extension() == extension) files.push_back(entry.path());
  }
  return files;
}

class Tour : public testing::Test {
 protected:
  // The player knows where the pictures lie on the smallest screen that the tour allows.
  Tour() : desktop({640, 480}) { test::MakeSampleCentre(); }

  test::VirtualDesktop desktop;
};

TEST_F(Tour, ACandidateTakesItFromTheLauncherToTheReport) {
  test::Program launcher({fs::absolute("brelvak")});
  const test::Outcome played = test::RunProgram({test::SourceFile("tools/play-tour"), "screens"});
  ASSERT_EQ(played.status, 0) << played.output << launcher.Output();
  EXPECT_EQ(launcher.WaitForExit(), 0) << launcher.Output();

  // Each section but the last leaves a record of the run so far.
  const std::vector<std::string> records = Records(ReadFile("tour.rsl"));
  ASSERT_THAT(records, SizeIs(3));
  EXPECT_THAT(records[0], AllOf(HasSubstr("Grade=Unfinished"), HasSubstr("Leap=2,s,\"C\",1,"),
                                HasSubstr("Hexagon=0,f,\"\",0,")));
  EXPECT_THAT(records[1], AllOf(HasSubstr("Grade=Unfinished"), HasSubstr("Disc=0,s,\"\",0,")));
  EXPECT_THAT(records[2], AllOf(HasSubstr("Grade=Pass"), HasSubstr("Score=100\r\n"),
                                HasSubstr("firstnam=Robin\r\n"), HasSubstr("Correct=11\r\n"),
                                HasSubstr("Incorrect=0\r\n"), HasSubstr("Nitems=13\r\n")));
  // Every kind of answer, as it was given; the essay is kept but not marked.
  for (const std::string_view item :
       {"Leap=2,s,\"C\",1,", "Even=2,m,\"AD\",1,", "Ferry=2,s,\"B\",1,", "Tools=2,s,\"B;C;A\",1,",
        "Hexagon=2,f,\"1*6\",1,", "Opposite=2,f,\"1*east\",1,", "Fare=2,f,\"1*11.00\",1,",
        "Change=2,f,\"1*9.00\",1,",
        "Directions=2,e,\"Go out of the square and up Mill Road. The station is at the top of the "
        "hill, past the church.\",0,",
        "FlagsNote=1,u,\"\",0,", "Disc=2,s,\"C\",1,", "Stripes=2,m,\"AB\",1,",
        "Colours=2,s,\"A\",1,"}) {
    EXPECT_THAT(records[2], HasSubstr(item));
  }

  const std::vector<fs::path> reports = FilesEndingIn(".pdf");
  ASSERT_THAT(reports, ElementsAre("./Report-ROBIN-SAMPLE.pdf"));
  const std::vector<std::string> pages = test::PdfPages(reports[0]);
  ASSERT_THAT(pages, SizeIs(1));
  EXPECT_THAT(pages[0], AllOf(HasSubstr("A Tour of the Test Driver"),
                              HasSubstr("ROBIN SAMPLE scored 100."), HasSubstr("Required Score"),
                              HasSubstr("Choosing"), HasSubstr("Typing"), HasSubstr("Pointing")));

  const std::vector<fs::path> comments = FilesEndingIn(".cmt");
  ASSERT_THAT(comments, SizeIs(1));
  EXPECT_THAT(ReadFile(comments[0]),
              HasSubstr("Comment>Item>Directions>Directions>Is that the bus station or the "
                        "railway station?>"));
}

}  // namespace

/*
 * Prints score reports through PrintScoreReport and judges them by what is left behind: the pages
 * of a PDF in the current directory, the alerts shown and the windows still open. A test describes
 * the report in a sample file, as a script or as a display, and Print then opens that file and
 * runs the report inside a message loop. The opened store is kept between prints, so a later
 * change to the file counts after another Open. Trouble with the printer is told in alerts and the
 * print still succeeds, while a faulty report is fatal and leaves no PDF.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/run/run.h"
#include "platform/gui/loop.h"
#include "platform/system/directory.h"
#include "platform/system/file.h"
#include "platform/system/path.h"
#include "platform/system/profile.h"
#include "render/display/run_display_data.h"
#include "render/graphs/display_graphs.h"
#include "render/print/krvprint.h"
#include "samples/builder/candidate.h"
#include "samples/builder/display/display.h"
#include "tests/support/alerts.h"
#include "tests/support/damage.h"
#include "tests/support/display/display_rig.h"
#include "tests/support/gui/screen.h"
#include "tests/support/pdf.h"

namespace krv {
namespace {

using enum Property;
using samples::Text;
using testing::AllOf;
using testing::ContainsRegex;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The fixture gives the names as "Ada" and "Byron"; they come out in upper case, in the file name
// as in the printed text. The path is relative, so the file is looked for in the current
// directory.
constexpr char kReport[] = "Report-ADA-BYRON.pdf";

// Paper has no buttons and no windows.
struct NoControls : DisplayActions, DisplayWindows {
  // Each of these aborts, so a report that reaches for a control ends the whole test program
  // instead of passing unnoticed.
  Status PlaySoundElement(DisplayElement&) override { std::abort(); }
  Status StartApplication(const ItemButton&) override { std::abort(); }
  Status OpenExhibit(std::string_view) override { std::abort(); }
  Status RunCommand(std::string_view, gui::Window) override { std::abort(); }
  bool IsDdeBusy() const override { std::abort(); }
  gui::WindowProcedure TimeRemainingProcedure(DisplayElement&) override { std::abort(); }
  gui::WindowProcedure MakeProcedure(DisplayRecord&, DisplayElement&) override { std::abort(); }
  Result<std::unique_ptr<AnswerArea>> LoadArea(DisplayContext&, DisplayElement&) override {
    std::abort();
  }
};

// Each test starts with one passing candidate, one section and one group. Members are destroyed in
// reverse order, so `run` goes before the `file` that its test was opened from.
struct PrintTest : testing::Test {
  PrintTest() {
    run.candidate.AddCandidateField("firstnam", "Ada");
    run.candidate.AddCandidateField("lastname", "Byron");
    // The graphs of a section's groups find it by its name, "Europe", while the titles given here
    // are texts to look for on paper.
    samples::ListBuilder& europe = main.Section("Europe").Set(Title, "Capitals of Europe");
    europe.Group("West").Set(Title, "The west").Choices("Q", 2);
  }

  // Replaces the script under the same name, so it can be called again within a test. An already
  // open test doesn't follow: call Open before the next Print.
  void SetScript(std::string_view script) {
    main.Set(PrintScript, "Report");
    file.Object(td::kScript, "Report") = samples::Stream().Bytes(script);
  }

  // The entry reads name, driver and port, parted by commas: "Desk,pdf,spool" is reported as
  // printer 'Desk' on port spool.
  static void SetDevice(std::string_view device) {
    ASSERT_TRUE(sys::WriteProfileString(sys::kWinIni, "windows", "device", device));
  }

  void Open() {
    // The former test is let go before the file is opened again, so that two are not held at once.
    run.test = {};
    run.test = samples::OpenSample(file);
    // Nobody takes this test, so its results are set by hand. The 75 lies above the pass score of
    // 60, and the 2 delivered questions are the two of group "West".
    run.test.results = {.grade = ResultGrade::Pass, .score = 75};
    run.test.sections[0].delivered = 2;
    run.test.sections[0].score = 75;
  }

  // Gives whether the report itself succeeded, which it also does when the printer failed and the
  // candidate was told so.
  bool Print() {
    // Opens the test for the first print of a fixture; later prints go on with the same store
    // unless the caller has opened it anew.
    if (!run.test.store) Open();
    NoControls none;
    RunDisplayData data(run);
    ScoreGraphs graphs(run.test);
    DisplayContext displays{*run.test.store, data, none, none, graphs};
    bool printed = false;
    screen.Start([&] {
      // Posted before the report starts, so it runs when the report lets messages through, in the
      // middle of printing.
      if (whilePrinting) gui::PostCall(whilePrinting);
      printed = PrintScoreReport(run, displays, {}).ok();
    });
    // A queue's print system is another process, which the report waits for with messages going on.
    EXPECT_TRUE(screen.WaitUntil([&] { return !screen.IsRunning(); }));
    // The notice shown during printing must be closed again, also after a failure.
    EXPECT_THAT(gui::TopLevelWindows(), IsEmpty());
    return printed;
  }

  // Puts each copy in place and prints from a fresh start: a copy is printed whole, or refused
  // with a message and nothing printed. Gives how many were refused.
  int PrintEach(const std::vector<test::DamagedCopy>& copies,
                const std::function<void(const std::string& bytes)>& putInPlace) {
    int refused = 0;
    for (const test::DamagedCopy& copy : copies) {
      // The copy has to be in the file before Open, or the report would still be read from the
      // previous store.
      putInPlace(copy.bytes);
      Open();
      // What the last round left must go, or it would be taken for this round's. The removal's
      // result is ignored, since after a refused copy there is no PDF to remove.
      alerts.fatalText.clear();
      (void)sys::RemoveFile(kReport);
      const bool printed = Print();
      if (printed) {
        EXPECT_EQ(sys::FindFiles("*.pdf").size(), 1) << copy.what;
        EXPECT_EQ(alerts.fatalText, "") << copy.what;
        continue;
      }
      ++refused;
      // A refusal without a message would leave the user with no reason, and a PDF beside it would
      // be a report cut short.
      EXPECT_NE(alerts.fatalText, "") << copy.what;
      EXPECT_THAT(sys::FindFiles("*.pdf"), IsEmpty()) << copy.what;
    }
    return refused;
  }

  test::Screen screen;
  test::RecordedAlerts alerts;
  samples::TestFile file;
  // A reference into `file`, which therefore has to be declared first.
  samples::TestBuilder& main = file.Test("Main", "Capitals").PassScore(60);
  krv::Run run;
  // Empty unless a test sets it. It stays set, so every later Print of the same test posts it
  // again.
  std::function<void()> whilePrinting;
};

TEST_F(PrintTest, AScriptFillsPagesOf66LinesWhileMessagesGoOn) {
  SetScript(
      "@pagesize(80, 66)\r\n@header(@c<testtitle%s>)\r\n@footer(<lastname%s>@rEdge)\n"
      "@repeat(i, 130)\r\nLine <i%d>\r\n@end\r\n# " +
      std::string(300, 'x') + "\nCaf\x82 <score%s>");
  std::vector<std::string> notice;
  // Reads the screen from within the report; if printing held messages back, the list would not
  // show the notice.
  whilePrinting = [&] { notice = screen.Texts(); };
  ASSERT_TRUE(Print()) << alerts.fatalText;
  EXPECT_THAT(notice, ElementsAre("Printing your report: PDF on ...."));
  const std::vector<std::string> pages = test::PdfPages(kReport);
  EXPECT_THAT(pages, Each(AllOf(HasSubstr("Capitals"), ContainsRegex("BYRON +Edge"))));
  EXPECT_THAT(pages, ElementsAre(HasSubstr("Line 64\n"), HasSubstr("Line 65\n"),
                                 HasSubstr("Line 130\nCafé 75\n")));
}

// A test compiled with OEM texts is printed through a conversion of each line, so its fields stay
// in OEM: converted for ANSI before that, an accented name would come out as question marks.
TEST_F(PrintTest, AnOemTestPrintsAccentedNamesAsTheyWereGiven) {
  // In the OEM code page \x82 is é and \x81 is ü, so turning the names to upper case has to know
  // that page too.
  run.candidate.AddCandidateField("given", "Jos\x82");
  run.candidate.AddCandidateField("family", "M\x81ller");
  SetScript("Name: <given%s> <family%s>\r\n");
  ASSERT_TRUE(Print()) << alerts.fatalText;
  EXPECT_THAT(test::PdfPages(kReport), ElementsAre(HasSubstr("Name: JOSÉ MÜLLER\n")));
}

TEST_F(PrintTest, ADisplayIsPaginatedWithHeaderFooterAndGraphs) {
  Text body;
  body.Margins(1080, 1080).Word(FormatCode::TopMargin, 1440).Word(FormatCode::BottomMargin, 1440);
  body.Word(FormatCode::HeaderDistance, 720).Word(FormatCode::FooterDistance, 720);
  body.Header(Text().Bold("Score report").End()).Footer(Text("Keep this sheet").End());
  body.Size(12).Add("Results for <firstnam%s>").End();
  // With the greeting this makes 101 paragraphs, enough to run past the first page.
  for (int line = 1; line <= 100; ++line) body.Add("Line " + std::to_string(line)).End();
  const int width = samples::Twips(8000);
  main.Set(PrintDisplay, "Report");
  file.Object(td::kDisplay, "Report") = samples::Display()
                                            .Fonts({"Arial"})
                                            .Formatted(body)
                                            .Centred()
                                            .Graph(TestScoreGraph, width)
                                            .Centred()
                                            .Graph(SectionScoreGraph, width)
                                            .Centred()
                                            .Graph(GroupScoreGraph, width, "Europe");
  ASSERT_TRUE(Print()) << alerts.fatalText;
  const std::vector<std::string> pages = test::PdfPages(kReport);
  EXPECT_THAT(pages, Each(AllOf(HasSubstr("Score report"), HasSubstr("Keep this sheet"))));
  EXPECT_THAT(pages, ElementsAre(HasSubstr("Results for ADA"), Not(HasSubstr("Line 1\n")),
                                 AllOf(HasSubstr("Your Score"), ContainsRegex("Europe +75"),
                                       HasSubstr("The west"))));
}

// A PCX picture goes to paper in bands of many lines, each one picture of the printed file, with
// its pixels as they are.
TEST_F(PrintTest, APcxPictureIsPrintedInFewPiecesWithoutLoss) {
  const gui::Size size{2000, 1500};
  main.Set(PrintDisplay, "Report");
  file.Object(td::kDisplay, "Report") = samples::Display().Set(PcxPicture, "Squares");
  // Squares of 50 pixels in 16 values, so neighbours differ sharply: the pixel at (120, 70) gets 2
  // + 1 = 3.
  file.Object(td::kGraphic, "Squares") = samples::Stream().Bytes(test::GraphicObject(
      {test::PatternPcx(size, [](int x, int y) { return (x / 50 + y / 50) % 16; })}));
  ASSERT_TRUE(Print()) << alerts.fatalText;
  // Needs the pdfimages program on the search path; its exit code 0 shows that the PDF could be
  // read.
  ASSERT_EQ(std::system(sys::Format("pdfimages -list %s > images.txt", kReport).c_str()), 0);
  // A heading of two lines, then a line for each image.
  const std::string list = test::ReadFile("images.txt");
  const int images = std::ranges::count(list, '\n') - 2;
  EXPECT_GE(images, 1);
  // At most 15 images for 1,500 rows means 100 rows or more to an image on average; one image for
  // each row would give 1,500.
  EXPECT_LE(images, 15) << list;
  // JPEG would change pixels at the sharp edges of the squares.
  EXPECT_THAT(list, Not(HasSubstr("jpeg")));
}

// A picture whose data ends halfway costs the report only the rest of that picture.
TEST_F(PrintTest, ADamagedPcxPictureLeavesTheRestOfTheReport) {
  const std::string squares = test::PlainPcx(12, {400, 300});
  main.Set(PrintDisplay, "Report");
  file.Object(td::kDisplay, "Report") = samples::Display()
                                            .MarkedUp("Dear <firstnam%s>\n")
                                            .Set(PcxPicture, "Cut")
                                            .MarkedUp("Your score follows\n");
  // Keeps as many bytes as a whole picture of 150 rows takes, while the header still announces 300
  // rows.
  file.Object(td::kGraphic, "Cut") = samples::Stream().Bytes(
      test::GraphicObject({squares.substr(0, test::PlainPcx(12, {400, 150}).size())}));
  ASSERT_TRUE(Print()) << alerts.fatalText;
  EXPECT_EQ(alerts.fatalText, "");
  EXPECT_THAT(test::PdfPages(kReport),
              ElementsAre(AllOf(HasSubstr("Dear ADA"), HasSubstr("Your score follows"))));
}

TEST_F(PrintTest, PrinterTroubleGivesTwoAlertsAndTheTestGoesOn) {
  const auto trouble = testing::StartsWith("An error occurred during printing. It will be");
  // Printing goes on after these errors, so each must be taken off the error stack again; the last
  // check compares the depth.
  const int depth = ErrorStackDepth();
  SetScript("Text\n");
  // The port is a directory that does not exist yet, so the printer fails before anything is
  // written.
  SetDevice("Desk,pdf,spool");
  EXPECT_TRUE(Print());
  EXPECT_THAT(alerts.texts,
              ElementsAre(trouble, "The printer, 'Desk', on port spool cannot be accessed"));

  // Alerts add up over prints, so the first pair is cleared before the second trouble.
  alerts.texts.clear();
  ASSERT_TRUE(sys::MakeDirectory("spool"));
  // The directory is there when printing starts and vanishes during it, which gives the other
  // message, with an error code.
  whilePrinting = [] { ASSERT_TRUE(sys::RemoveDirectoryTree("spool")); };
  EXPECT_TRUE(Print());
  EXPECT_THAT(alerts.texts,
              ElementsAre(trouble, "An error occurred during printing (error code -1)"));
  EXPECT_EQ(alerts.fatalText, "");
  EXPECT_EQ(ErrorStackDepth(), depth);
}

// A queue that refuses the job is named with the print system's words, in place of an error code.
TEST_F(PrintTest, AQueueThatRefusesTheReportIsNamedWithItsReason) {
  ASSERT_TRUE(sys::MakeDirectory("bin"));
  test::WriteFile("bin/lpoptions", "#!/bin/sh\necho printer-type=4100\n");
  // Stands in for the system's lp. It reads the whole job first, so the sender can finish writing,
  // then gives its reason on the error output and fails. Its second argument is the queue, and the
  // "$0: " before the reason must not reach the alert.
  test::WriteFile("bin/lp", R"(#!/bin/sh
cat >/dev/null; echo "$0: Destination \"$2\" is not accepting jobs." >&2; exit 1
)");
  for (const char* program : {"bin/lpoptions", "bin/lp"}) {
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  }
  // The front of the path makes these scripts win over installed programs of the same names.
  sys::AddToSearchPath(sys::CurrentDirectory() + "/bin", sys::PathEnd::Front);
  SetScript("Text\n");
  SetDevice("Front desk,cups,frontdesk");
  EXPECT_TRUE(Print());
  EXPECT_THAT(alerts.texts,
              ElementsAre(testing::StartsWith("An error occurred during printing. It will be"),
                          "The printer, 'Front desk', on port frontdesk did not take the report: "
                          "Destination \"frontdesk\" is not accepting jobs."));
  EXPECT_EQ(alerts.fatalText, "");
}

TEST_F(PrintTest, AFaultyReportIsFatalAndNothingIsPrinted) {
  const auto expectFatal = [&](const std::string& text) {
    // Each case changes the file or needs a working store, so the test is opened anew.
    Open();
    EXPECT_FALSE(Print());
    EXPECT_THAT(alerts.fatalText, HasSubstr(text));
    EXPECT_THAT(sys::FindFiles("*.pdf"), IsEmpty());
  };
  main.Set(PrintDisplay, "Gone");
  expectFatal("Print script 'Gone' can't be found (error code 13)");
  SetScript("One\n@eject\n@nonsense\n");
  expectFatal("Report handler error: Bad command., line 3");
  SetScript("@exec(beep, \"now\")\n");
  expectFatal("An internal error occurred");
  SetScript("Ended <FinishTime%s>\n");  // a field that has no value here
  expectFatal("An internal error occurred");
  SetScript("One\n@eject\nTwo\n");
  // Closes the store under the running report, so a later read fails. This case comes last because
  // the closing would spoil any print after it.
  whilePrinting = [&] { (void)run.test.store->CloseObjectStore(); };
  expectFatal("Error reading report (code = 3, line = 3)");
}

TEST_F(PrintTest, TheStartUpCheckWantsAPrinterThatCanBeReached) {
  EXPECT_TRUE(CheckPrinter());
  EXPECT_THAT(sys::FindFiles("*.pdf"), IsEmpty());
  // Nothing follows the second comma, so the port is empty and the message has two spaces after
  // "port".
  SetDevice("Desk,pdf,");
  EXPECT_FALSE(CheckPrinter());
  EXPECT_THAT(alerts.fatalText, HasSubstr("The printer, 'Desk', on port  cannot be accessed"));
  SetDevice("");
  EXPECT_FALSE(CheckPrinter());
  EXPECT_THAT(alerts.fatalText, HasSubstr("Default printer missing from configuration file."));
}

TEST_F(PrintTest, ADamagedScriptIsFatalWithAMessageOrPrinted) {
  // Uses many commands and field formats, so that damage falls on many parts of the handler.
  // Undamaged, it joins lines for i above 3, prints short ones for 1 to 3, and ends with a total
  // of 30 * 31 / 2 = 465.
  const std::string script =
      "# the report\r\n@pagesize(60, 20)\r\n@margin(2, 2, 1, 1)\r\n@header(@c<testtitle%s>)\r\n"
      "@subheader(Sub@rRight)\r\n@footer(<lastname%s>@rEdge)\r\n@assign(total = 0)\r\n"
      "@assign(names['a'] = 'x')\r\n@repeat(i, 30)\r\n@if(i > 3)\r\n"
      "Line <i%5d> <SectionTitle[1]%-20s.> \\\r\njoined\r\n@else\r\nShort <i%x>\r\n@end\r\n"
      "@assign(total = total + i)\r\n@end\r\n@foreach(k, names)\r\n<k%s>=<names[k]%s>\r\n@end\r\n"
      "@need(5)\r\n@skip(2)\r\n@clear(subheader)\r\n@eject\r\n"
      "Total <total%d> on <$curtime%t%d %B %Y>\r\n@clear(all)\r\nCaf\x82 <score%5s>\r\n";
  SetScript(script);
  // The sound script must print, or a refusal would say nothing about the damage.
  ASSERT_TRUE(Print()) << alerts.fatalText;
  const int refused = PrintEach(test::DamagedCopies(script, 300, 5, "@<>%()\\\n#,[]"),
                                [&](const std::string& bytes) { SetScript(bytes); });
  // PrintEach accepts both outcomes for a copy, so this makes sure that the damage often did harm.
  EXPECT_GT(refused, 20);
}

TEST_F(PrintTest, ADamagedDisplayIsFatalWithAMessageOrPrinted) {
  Text body;
  body.Margins(1080, 1080).Word(FormatCode::TopMargin, 1440).Word(FormatCode::BottomMargin, 1440);
  body.Header(Text().Bold("Score report").End()).Footer(Text("Keep this sheet").End());
  for (int line = 1; line <= 30; ++line) body.Add("Line <score%d>").End();
  const int width = samples::Twips(8000);
  // Taken as raw bytes, so that the damage can fall on codes and lengths as well as on texts.
  const std::string display = samples::Stream(samples::Display()
                                                  .Fonts({"Arial"})
                                                  .MarkedUp("Dear <firstnam%s>\n")
                                                  .Formatted(body)
                                                  .Centred()
                                                  .Graph(TestScoreGraph, width)
                                                  .Graph(SectionScoreGraph, width)
                                                  .Graph(GroupScoreGraph, width, "Europe")
                                                  .Set(Property::FilledRectangle, 2, 1, 4, 2, 12))
                                  .data();
  main.Set(PrintDisplay, "Report");
  file.Object(td::kDisplay, "Report") = samples::Stream().Bytes(display);
  ASSERT_TRUE(Print()) << alerts.fatalText;
  // The length 4 is given because the bytes include a NUL, at which a plain literal would end.
  const int refused = PrintEach(
      test::DamagedCopies(display, 150, 6, {"\x05\0\x12\x0A", 4}), [&](const std::string& bytes) {
        file.Object(td::kDisplay, "Report") = samples::Stream().Bytes(bytes);
      });
  EXPECT_GT(refused, 20);
}

}  // namespace
}  // namespace krv

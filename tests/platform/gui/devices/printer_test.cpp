/*
 * Printing is checked from the default printer's line to the finished document, with a driver that
 * writes PDF files into a directory and with print queues reached through the lpoptions and lp
 * commands, which small scripts replace here. Print takes one page through the whole order of
 * calls, and the tests then look at the files or recorded arguments left in the current directory.
 * The default printer line, the search path and the active code page are settings outside the
 * fixture that some tests change.
 */
#include "platform/gui/printer.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "platform/system/code_page.h"
#include "platform/system/directory.h"
#include "platform/system/file.h"
#include "platform/system/path.h"
#include "platform/system/profile.h"
#include "tests/support/gui/screen.h"
#include "tests/support/pdf.h"

namespace gui {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct PrinterTest : testing::Test {
  static PrintStatus Print(const PrinterIdentity& identity, std::string_view name,
                           std::string_view text) {
    Printer printer = Printer::CreatePrinterDC(identity).value();
    printer.surface().font.height = -50;
    TRY(printer.StartDoc(name));
    // Text drawn before StartPage belongs to no page. The tests that compare page text would fail
    // if it came through.
    printer.surface().TextOut({0, 100}, "between pages");
    TRY(printer.StartPage());
    printer.surface().TextOut({}, text);
    printer.EndPage();
    return printer.EndDoc();
  }

  static std::vector<std::string> Pdfs() {
    std::vector<std::string> names;
    for (const sys::FileInfo& file : sys::FindFiles("*.pdf")) names.push_back(file.name);
    return names;
  }

  // The folder goes to the front of the search path so that the script is found before a real
  // command of that name. Installing a name again replaces its script.
  static void InstallCommand(const std::string& name, const std::string& script) {
    test::WriteFile("bin/" + name, "#!/bin/sh\n" + script);
    chmod(("bin/" + name).c_str(), S_IRWXU);
    sys::AddToSearchPath(sys::CurrentDirectory() + "/bin", sys::PathEnd::Front);
  }

  test::Screen screen;
  const PrinterIdentity pdf{"PDF", "pdf", "."};
};

TEST_F(PrinterTest, TheDeviceLineNamesAPrinterThatMustBeReachable) {
  const auto opens = [](std::string_view device) {
    EXPECT_TRUE(sys::WriteProfileString(sys::kWinIni, "windows", "device", device));
    return Printer::CreatePrinterDC(DefaultPrinter().value()).has_value();
  };
  // The third field is the whole rest of the line, so a comma in it is kept, and "A,B" finds this
  // directory whatever the case.
  ASSERT_TRUE(sys::MakeDirectory("a,b"));
  EXPECT_TRUE(opens("Front desk,  PDF.DRV, A,B"));
  EXPECT_THAT(*DefaultPrinter(), testing::FieldsAre("Front desk", "PDF.DRV", "A,B"));
  for (const char* device : {"PDF", "PDF,pdf", "PDF,pdf,", ",pdf,.", "PDF,,.", "PDF,plotter,.",
                             "PDF,pdf,missing", "PDF,pdf,Q:\\"}) {
    EXPECT_FALSE(opens(device)) << device;
  }
  ASSERT_TRUE(sys::WriteProfileString(sys::kWinIni, "windows", "device", ""));
  EXPECT_FALSE(DefaultPrinter());
}

// The file keeps the name's letters in any script, so that staff can tell whose report it is.
TEST_F(PrinterTest, ANameNeitherSteersThePathNorReplacesAnEarlierFile) {
  ASSERT_TRUE(Print(pdf, "Report: Ren\xE9 Gro\xDF", "Ren\xE9 first"));
  ASSERT_TRUE(Print(pdf, "Report: Ren\xE9 Gro\xDF", "second"));
  // Leading dots and separators are dropped and runs of unfit characters become one hyphen, giving
  // "C-..-up". The name ".." has nothing left, so it falls back to "Document".
  ASSERT_TRUE(Print(pdf, "../C:\\..\\up", "third"));
  ASSERT_TRUE(Print(pdf, "..", "fourth"));
  ASSERT_TRUE(Print(pdf, "O'Neil & Co; $(x) `y`\t\"z\" <a|b> [c]*?", "fifth"));
  sys::SetActiveCodePage(sys::CodePage::ShiftJis);
  ASSERT_TRUE(Print(pdf, "Report: \x8E\x52\x93\x63 \x91\xBE\x98\x59", "sixth"));
  EXPECT_THAT(Pdfs(), testing::UnorderedElementsAre(
                          "Report-René-Groß.pdf", "Report-René-Groß-2.pdf", "C-..-up.pdf",
                          "Document.pdf", "O-Neil-Co-x-y-z-a-b-c.pdf", "Report-山田-太郎.pdf"));
  EXPECT_THAT(test::PdfPages("Report-René-Groß.pdf"), ElementsAre("René first\n"));
}

TEST_F(PrinterTest, AnAbandonedOrFailedDocumentLeavesNoFile) {
  {
    Printer printer = Printer::CreatePrinterDC(pdf).value();
    ASSERT_TRUE(printer.StartDoc("Abandoned"));
    ASSERT_TRUE(printer.StartPage());
  }
  const sys::FileFaultInjector full([](sys::FileOperation operation, const std::string&) {
    return operation == sys::FileOperation::Write ? std::errc::no_space_on_device : std::errc{};
  });
  const PrintStatus printed = Print(pdf, "Full", "text");
  ASSERT_FALSE(printed);
  EXPECT_EQ(printed.error(), PrintError::OutOfDisk);
  EXPECT_THAT(Pdfs(), IsEmpty());
}

TEST_F(PrinterTest, AQueueGetsTheWholeDocumentAndSaysWhetherItHasColour) {
  // Queues the script does not know get no output and so cannot be opened. The two types differ by
  // 8, 4108 against 4100, and 4108 is the one reported as colour.
  InstallCommand("lpoptions", R"(case $2 in
    laser|jammed) echo copies=1 printer-type=4100 sides=one-sided;;
    inkjet) echo printer-type=4108;; esac)");
  // The script fails for "jammed". Otherwise it writes each argument followed by a bar, which
  // shows that the title arrives as one argument with $(x) unexpanded, and saves its input as the
  // job.
  InstallCommand("lp", R"([ "$2" != jammed ] && printf '%s|' "$@" >arguments && cat >job.pdf)");
  EXPECT_FALSE(Printer::CreatePrinterDC({"Desk", "cups", "unknown"}));
  EXPECT_TRUE(
      Printer::CreatePrinterDC({"Desk", "cups", "laser"}).value().surface().device().isMonochrome);
  EXPECT_FALSE(
      Printer::CreatePrinterDC({"Desk", "cups", "inkjet"}).value().surface().device().isMonochrome);

  EXPECT_FALSE(Print({"Desk", "cups", "jammed"}, "Report", "lost"));
  ASSERT_TRUE(Print({"Desk", "cups", "laser"}, "Report: $(x); y", "spooled"));
  EXPECT_THAT(test::ReadFile("arguments"), HasSubstr("-d|laser|-t|Report: $(x); y|"));
  EXPECT_THAT(test::PdfPages("job.pdf"), ElementsAre("spooled\n"));
}

// The print system's own words of why it took no job, for the message that staff read.
TEST_F(PrinterTest, AQueueThatRefusesTheJobSaysWhy) {
  InstallCommand("lpoptions", "echo printer-type=4100");
  const auto reasonOf = [](const std::string& lp) {
    // The input is read to its end first, so that the job is sent in full and the failure comes
    // from the exit status, not from a broken pipe.
    InstallCommand("lp", "cat >/dev/null; " + lp + "; exit 1");
    Printer printer = Printer::CreatePrinterDC({"Desk", "cups", "frontdesk"}).value();
    EXPECT_TRUE(printer.StartDoc("Report") && printer.StartPage());
    printer.EndPage();
    EXPECT_EQ(printer.EndDoc().error(), PrintError::Failed);
    return printer.failureReason();
  };
  // lp names itself as it was called, here with its whole path.
  EXPECT_EQ(reasonOf(R"(echo "$0: Destination \"$2\" is not accepting jobs." >&2; echo more >&2)"),
            "Destination \"frontdesk\" is not accepting jobs.");
  // Its words come in the active code page, as the messages are.
  EXPECT_EQ(reasonOf("echo 'lp: Bac \xC3\xA0 papier vide' >&2"), "Bac \xE0 papier vide");
  EXPECT_EQ(reasonOf("echo on paper"), "");
}

}  // namespace
}  // namespace gui

// The sample centre in another language, through language libraries of the launcher and the driver.
#include <filesystem>

#include "platform/system/format.h"
#include "platform/system/profile.h"
#include "tests/system/centre/sample_centre.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class AnotherLanguage : public SampleCentre {
 protected:
  AnotherLanguage() {
    for (const std::string_view library : {"krvxyz", "brelxyz"}) {
      fs::copy_file(BuildFile(sys::Format("tests/system/centre/%s/%s.dll", library, library)),
                    sys::Format("%s.dll", library));
    }
  }

  // The launcher follows Windows, the driver the test's catalogue.
  static void ChooseTheLanguage() {
    EXPECT_TRUE(sys::WriteProfileString(sys::kWinIni, "Intl", "sLanguage", "xyz"));
    std::string catalogue = ReadFile("numbers.tst");
    catalogue.insert(catalogue.find("testname="), "language=xyz\r\n");
    WriteFile("numbers.tst", catalogue);
  }
};

TEST_F(AnotherLanguage, ShowsItsTextsInTheLauncherAndTheDriver) {
  ChooseTheLanguage();
  Launch();
  At(kMain, "Down alt+b");
  At(kIntroduction, "Return");
  AnswerNumbers("rrrr", 1, "Frage %d");
  At("Ergebnisse von ROBIN SAMPLE", "Return");
  At(kMain, "alt+c");
  At("Ergebnisse", "Escape");
  At(kMain, "alt+x");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(launcher->WaitForExit(), 0);
  EXPECT_THAT(ReadFile("numbers.rsl"), HasSubstr("Correct=4\r\n"));
}

// A library cut short in copying is refused before it is loaded: the launcher goes on in English
// without a word, the driver after its warning.
TEST_F(AnotherLanguage, ALibraryCutShortLeavesBothProgramsInEnglish) {
  for (const std::string_view library : {"krvxyz", "brelxyz"}) {
    const std::string whole = ReadFile(sys::Format("%s.dll", library));
    WriteFile(sys::Format("%s.dll", library), whole.substr(0, 20000));
  }
  ChooseTheLanguage();
  Launch();
  At(kMain, "Down alt+s");
  At("Warning", "Return");
  At(kIntroduction, "Return");
  AnswerNumbers("rrrr");
  At("Results for ROBIN SAMPLE", "Return");
  At(kMain, "alt+c");
  At("Scores", "Escape");
  At(kMain, "alt+x");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(launcher->WaitForExit(), 0);
  EXPECT_THAT(ReadFile("numbers.rsl"), HasSubstr("Correct=4\r\n"));
}

}  // namespace
}  // namespace test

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
};

TEST_F(AnotherLanguage, ShowsItsTextsInTheLauncherAndTheDriver) {
  // The launcher follows Windows, the driver the test's catalogue.
  EXPECT_TRUE(sys::WriteProfileString(sys::kWinIni, "Intl", "sLanguage", "xyz"));
  std::string catalogue = ReadFile("numbers.tst");
  catalogue.insert(catalogue.find("testname="), "language=xyz\r\n");
  WriteFile("numbers.tst", catalogue);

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

}  // namespace
}  // namespace test

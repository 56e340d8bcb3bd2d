// The adaptive test of the sample centre in single-test mode: candidates typed in by the staff,
// one of them cut off by a power cut and started again, and the results collected to a floppy.
#include <filesystem>

#include "platform/system/profile.h"
#include "tests/system/centre/sample_centre.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAre;

constexpr std::string_view kPassword = "tulip7";

class AdaptiveTest : public SampleCentre {
 protected:
  AdaptiveTest() {
    Set("Mode", "single");
    Set("TestDefinition", "numbers.tst");
    fs::create_directory("stick");
    EXPECT_TRUE(
        sys::WriteProfileString(sys::kWinIni, "drives", "A", fs::absolute("stick").string()));
  }

  void OpenOptions() {
    At(kMain, "alt+o");
    TypeInto("Password", kPassword);
  }
  void SetPassword() {
    At(kMain, "alt+o");
    At("Note", "Return");  // that there is none yet
    At("Options", "alt+n");
    if (HasFatalFailure()) return;
    desktop.Type(kPassword);
    desktop.Keys("alt+t");
    desktop.Type(kPassword);
    desktop.Keys("alt+g");
    At("Note", "Return");
    At("Options", "Escape");
  }
};

TEST_F(AdaptiveTest, ACandidateCutOffByAPowerCutGoesOnWhereHeWasAndAllResultsAreCollected) {
  Launch();
  SetPassword();
  EXPECT_THAT(ReadFile("brelvak.ini"),
              AllOf(HasSubstr("[Roster]\r\nPassword="), Not(HasSubstr(kPassword))));

  TypeCandidate("Ann", "Lee", "7");
  const std::vector<std::string> annsAnswers = AnswerNumbers("rrwr");
  At("Results for ANN LEE", "Return");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(annsAnswers.size(), 4);

  // Ben gives the same answers. He has answered two questions and chosen an answer to the third
  // when the power fails.
  TypeCandidate("Ben", "Kim", "8");
  const std::vector<std::string> before = AnswerNumbers("rr");
  EXPECT_THAT(before, ElementsAre(annsAnswers[0], annsAnswers[1]));
  At("Item 3", "a");
  ASSERT_FALSE(HasFatalFailure());
  const std::string third = AskDriver("itemname");
  KillProgram("krv");
  EXPECT_FALSE(fs::exists("00000008.RSD/numbers.rsl"));

  TypeCandidate("Ben", "Kim", "8");
  At("Item 3");
  EXPECT_EQ(AskDriver("itemname"), third);
  for (const std::string& answer : before) {
    const size_t equals = answer.find('=');
    EXPECT_EQ(AskDriver("response:" + answer.substr(0, equals)), answer.substr(equals + 1));
  }
  EXPECT_THAT(AnswerNumbers("wr", 3), ElementsAre(annsAnswers[2], annsAnswers[3]));
  At("Results for BEN KIM", "Return");
  At(kMain);
  ASSERT_FALSE(HasFatalFailure());
  const std::string ann = ReadFile("00000007.RSD/numbers.rsl");
  const std::string ben = ReadFile("00000008.RSD/numbers.rsl");
  EXPECT_THAT(ann, AllOf(HasSubstr("lastname=Lee\r\n"), HasSubstr("Correct=3\r\nIncorrect=1\r\n")));
  EXPECT_THAT(ben, HasSubstr("lastname=Kim\r\n"));
  EXPECT_EQ(ScoredPart(ben), ScoredPart(ann));

  OpenOptions();
  At("Options", "alt+c");
  At("Note", "Return");
  At("Options", "Escape");
  At(kMain, "alt+x");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(launcher->WaitForExit(), 0);
  EXPECT_THAT((std::vector{ReadFile("stick/rslt0001.dat"), ReadFile("stick/rslt0002.dat")}),
              UnorderedElementsAre(ann, ben));
  EXPECT_TRUE(fs::exists("00000007.RSD/collect.dat"));
  EXPECT_TRUE(fs::exists("00000008.RSD/collect.dat"));
}

}  // namespace
}  // namespace test

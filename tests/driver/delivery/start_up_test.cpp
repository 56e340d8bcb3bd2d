// The command line, and what the driver checks before it shows a test.
#include <gtest/gtest.h>

#include <filesystem>

#include "driver/delivery/tdargs.h"
#include "platform/system/directory.h"
#include "platform/system/path.h"
#include "tests/support/driver/driver_rig.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using test::DriverRig;

// The order of the members matters: test is a reference into file, and krv, declared last, is
// destroyed first, while the file it was started from still exists.
class StartUp : public testing::Test {
 protected:
  StartUp() { test.Section("S").Choices("Q", 2); }

  // Expects the message to be on the screen already. What sets a refusal apart from a warning is
  // that OK ends the driver, with status 1, instead of going on.
  void ExpectRefusal(std::string_view text) {
    EXPECT_TRUE(krv.Shows(text)) << text << " in " << testing::PrintToString(krv.Texts());
    krv.Click("OK");
    EXPECT_EQ(krv.exitStatus(), 1);
  }
  bool AtIntroduction() { return krv.run().deliveryState == DeliveryState::DELIVERY_INTRO; }

  samples::TestFile file;
  samples::TestBuilder& test = file.Test();
  DriverRig krv;
};

TEST(CommandLine, JoinsQuotedWordsAndDropsTheSixtyFifth) {
  // The quotes bind two of the five arguments, which leaves four words. The word skipped by
  // begin() + 1 is put in front by SplitCommandLine and counts towards the 64 below.
  const auto words = SplitCommandLine({"-f", "'my", "test.res'", "-t", "two words"});
  EXPECT_EQ(std::vector(words.begin() + 1, words.end()),
            (std::vector<std::string>{"-f", "my test.res", "-t", "two words"}));
  EXPECT_EQ(SplitCommandLine(std::vector<std::string>(70, "-q")).size(), 64u);
}

TEST_F(StartUp, AppliesTheOverrides) {
  test.Set(Property::TimeLimit, 60);
  // The 60 gives way to -o30 and -x adds its 5, which makes 35. A value may follow its switch as a
  // separate word, as with -x, or be joined to it, as in -o30.
  krv.Start(file, {"-o30", "-x", "5", "-c7", "-b0", "-q", "-e", "-rx", "-lENU"});
  ASSERT_TRUE(AtIntroduction());
  const TestSettings& settings = krv.run().test.settings;
  EXPECT_EQ(settings.timeLimit, 35);
  EXPECT_EQ(settings.commentPeriod, 7);
  EXPECT_FALSE(settings.showFeedback);
  EXPECT_EQ(krv.driver().displays().driverFontCell, (gui::Size{8, 19}));

  const std::string searched = sys::ProgramDirectory() + ':' + sys::WindowsDirectory() + ':';
  EXPECT_TRUE(sys::GetEnvironment("PATH").value_or("").starts_with(searched));

  // The kept limit already holds the extra 5, so a second -x5 leaves 35 and not 40. A new -o20
  // replaces the whole limit, the extra included.
  krv.Restart({"-x5"});
  EXPECT_EQ(krv.run().test.settings.timeLimit, 35);
  krv.Restart({"-o20"});
  EXPECT_EQ(krv.run().test.settings.timeLimit, 20);
}

TEST_F(StartUp, ARefusedStartSaysWhyAndSparesTheEarlierRun) {
  krv.Start(file);
  krv.Click("Start");
  krv.Type("b");
  krv.Click("Next");
  // Read before the launches below, because the last case expects its message to name this path.
  const std::string instance = krv.run().instancePath;

  const std::pair<DriverRig::Arguments, std::string_view> cases[] = {
      {{}, "No test resource file specified."},
      {{"-fsample.res", "-z"}, "Incorrect command line usage"},
      {{"-fsample.res", "-t"}, "Incorrect command line usage"},
      {{"-fsample.res", "-fother"}, "Resource file specified twice"},
      {{"-fsample.res", "-ta", "-tb"}, "Test specified multiple times on command line"},
      {{"-fsample.res", "-tMain", "-dmissing.tmp"}, "missing.tmp"},
      {{"-fsample.res", "-tOther", "-duserinfo.tmp"}, instance},
  };
  for (const auto& [arguments, message] : cases) {
    // Launch passes on just these arguments, so the empty case really has no resource file.
    krv.Launch(arguments);
    ExpectRefusal(message);
  }
  EXPECT_NE(test::ReadFile("krv.err"), "");
  krv.Restart();
  EXPECT_TRUE(krv.run().restarted);
  EXPECT_EQ(krv.run().test.items[0].response, "B");
}

TEST_F(StartUp, GoesOnInEnglishWithoutTheLanguageLibrary) {
  krv.Start(file, {"-ldeu"});
  EXPECT_TRUE(krv.Shows("language 'deu' cannot be loaded"));
  // This is only a warning, so ExpectRefusal with its status 1 would not fit here.
  krv.Click("OK");
  EXPECT_TRUE(AtIntroduction());
}

TEST_F(StartUp, MayBeCancelledForAMissingHelpFile) {
  test.Set(Property::HelpFile, "own.hlp");
  krv.Start(file);
  EXPECT_TRUE(krv.Shows("The help file (own.hlp) cannot be found."));
  krv.Click("Cancel");
  EXPECT_EQ(krv.exitStatus(), 0);
  EXPECT_FALSE(sys::IsFile(DriverRig::kLogFile));
}

TEST_F(StartUp, RefusesASmallScreen) {
  test.Set(Property::MinimumScreen, 800, 600);
  krv.Start(file);
  ExpectRefusal("(800 x 600 resolution required)");
}

TEST_F(StartUp, NeedsTheRequiredFiles) {
  file.Object(td::kRequiredFile, "chart.pcx");
  krv.Start(file);
  ExpectRefusal("One of the required files (chart.pcx) for this test cannot be found");
  // Unlike the command line errors above, this refusal writes no error file, and it comes before
  // any run is logged.
  EXPECT_FALSE(sys::IsFile("krv.err"));
  EXPECT_FALSE(sys::IsFile(DriverRig::kLogFile));

  // The case differs from the chart.pcx that the test asks for, so the lookup has to ignore case.
  test::WriteFile("CHART.PCX", "");
  krv.Restart();
  EXPECT_TRUE(AtIntroduction());
}

TEST_F(StartUp, SearchesTheDriveForTheRightVersion) {
  test.Append(samples::Stream()
                  .Set(Property::VerifyFile, "tool.ini")
                  .Set(Property::VerifySubdirectories)
                  .Set(Property::VerifyVersionKey, "Build", "12")
                  .Set(Property::VerifyVariable, "toolDir")
                  .Set(Property::VerifyEnd));
  const std::string drive = *sys::DriveFolder('C');
  test::WriteFile(drive + "/a/other.txt", "");
  // Writing other.txt has made the folder that holds this link. The link leads back to the drive,
  // so a search that followed it would go ever deeper and end in the depth message.
  std::filesystem::create_directory_symlink(drive, drive + "/a/loop");
  krv.Start(file);
  EXPECT_FALSE(krv.Shows("Maximum recursive search depth"));
  ExpectRefusal("One of the required files (tool.ini)");

  test::WriteFile(drive + "/a/tool.ini", "[Version]\nBuild=11\n");
  krv.Restart();
  ExpectRefusal("(Build = 11) does not match the version required for this test (Build = 12).");

  // The copy with Build 11 is still there, so the search must pass over it and go on. The variable
  // gets the folder without the file name.
  test::WriteFile(drive + "/b/c/tool.ini", "[Version]\nBuild=12\n");
  krv.Restart();
  ASSERT_TRUE(AtIntroduction());
  const Variable* directory = krv.run().variables.FindVariable("toolDir", kGlobalOwner);
  ASSERT_TRUE(directory);
  EXPECT_EQ(ValueToString(directory->value), drive + "/b/c");
}

TEST_F(StartUp, ChecksTheSizeOfAFile) {
  test.Append(samples::Stream()
                  .Set(Property::VerifyFile, "tool.bin")
                  .Code(Property::VerifySize)
                  .Long(5)
                  .Set(Property::VerifyEnd));
  test::WriteFile("tool.bin", "abc");
  krv.Start(file);
  ExpectRefusal("(size = 3) does not match the version required for this test (size = 5).");
}

}  // namespace
}  // namespace krv

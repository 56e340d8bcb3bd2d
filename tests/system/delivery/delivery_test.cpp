// The real driver on a desktop, worked by keyboard and by its supervisor.
#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

#include "engine/model/test_settings.h"
#include "platform/system/path.h"
#include "samples/builder/display/display.h"
#include "samples/builder/test_file.h"
#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/display/display_rig.h"
#include "tests/support/sandbox.h"

namespace {

class RealDriver : public testing::Test {
 protected:
  RealDriver() {
    test::WriteFile(sys::WindowsDirectory() + "/krv.ini",
                    test::ReadFile(test::DataFile("krv.ini")));
    for (const char* name : {"capitals.res", "userinfo.tmp"}) {
      test::WriteFile(name, test::ReadFile(test::DataFile(name)));
    }
  }

  static test::Program Start(const std::string& file = "capitals.res") {
    return test::Program({test::BinFile("krv"), "-f" + file, "-tMain", "-duserinfo.tmp"});
  }
  void At(std::string_view title, std::string_view keys) {
    if (HasFatalFailure()) return;
    ASSERT_TRUE(desktop.WaitUntilActive(title))
        << title << " among " << testing::PrintToString(desktop.Titles());
    if (!keys.empty()) desktop.Keys(keys);
  }
  // A test of one minute, without review, of two choice items.
  static void WriteMinuteTest() {
    samples::TestFile file;
    file.Test()
        .Set(krv::Property::TimeLimit, 1)
        .Set(krv::Property::AllowReview, 0)
        .PassScore(50)
        .Section("S")
        .Choices("Q", 2);
    file.Write("minute.res");
  }
  // A window without a caption goes by its program's name.
  void AtIntroduction(std::string_view keys) { At("krv", keys); }
  void FinishCapitals(test::Program& krv) {
    At("*Item 3 of 3", "M i l a n Return");
    At("Item Review", "alt+e");
    At("Note", "shift+Tab Return");
    At("Results for*", "Return");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(krv.WaitForExit(), 0);
    const std::string results = test::ReadFile("result.rsl");
    for (const char* line :
         {"\nScore=66\r", "\nGrade=Pass\r", "\nCorrect=2\r", "\nIncorrect=1\r"}) {
      EXPECT_NE(results.find(line), results.npos) << line << results;
    }
    EXPECT_EQ(test::ReadFile("capitals.trl"), "");
  }

  test::VirtualDesktop desktop;
};

TEST_F(RealDriver, DeliversATestByKeyboardAlone) {
  test::Program krv = Start();
  AtIntroduction("Return");
  At("*Item 1 of 3", "b Return");
  At("*Item 2 of 3", "a c Return");
  FinishCapitals(krv);
}

TEST_F(RealDriver, ResumesAKilledRunOnTheSameItemWithItsAnswers) {
  test::Program krv = Start();
  AtIntroduction("Return");
  At("*Item 1 of 3", "b Return");
  At("*Item 2 of 3", "a c Return");
  At("*Item 3 of 3", "");
  krv.Kill();

  krv = Start();
  AtIntroduction("Return");
  FinishCapitals(krv);
}

TEST_F(RealDriver, SectionsOfOneSizeShowDifferentItemsInOneSitting) {
  samples::TestFile file;
  samples::TestBuilder& test = file.Test().Set(krv::Property::KeepDrawnOrder, 0);
  test.Set(krv::Property::MixingMode, krv::MixingMode::SectionsInOrder);
  for (const char* prefix : {"A", "B", "C"}) {
    test.Section(prefix)
        .Choices(prefix, 10)
        .Draw(4)
        .Set(krv::Property::OrderMode, krv::OrderMode::Shuffled);
  }
  file.Write("drawn.res");
  test::Program krv = Start("drawn.res");
  AtIntroduction("Return");
  std::vector<std::string> places(3);  // each section's member numbers, as the candidate met them
  for (int number = 1; number <= 12; ++number) {
    At("*Item " + std::to_string(number) + " of 12", "");
    const std::string name = desktop.DdeRequest("VorkelKRV", "System", "itemname").value_or("?");
    ASSERT_THAT(name, testing::MatchesRegex("[ABC][0-9]+"));
    places[name[0] - 'A'] += name.substr(1) + " ";
    desktop.Keys("alt+n");
  }
  EXPECT_FALSE(places[0] == places[1] && places[1] == places[2]) << places[0];
  krv.Kill();
}

// The error log that staff receive tells what failed first and what the candidate was shown.
TEST_F(RealDriver, NamesADamagedResourceFileAsDamaged) {
  const struct {
    std::string bytes;
    const char* cause;  // the innermost record
    const char* shown;
  } cases[] = {
      {test::ReadFile("capitals.res").substr(0, 1500), "\n       0        3  form_objects",
       "\n       0    10035  tdrdtest"},
      {"", "\n       0        9  store_file", "\n       0    10072  tdrdtest"},
  };
  for (const auto& damage : cases) {
    test::WriteFile("exam.res", damage.bytes);
    test::Program krv = Start("exam.res");
    At("Fatal Error", "Return");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(krv.WaitForExit(), 1);
    const std::string log = test::ReadFile("krv.err");
    EXPECT_THAT(log, testing::HasSubstr(damage.cause));
    EXPECT_THAT(log, testing::HasSubstr(damage.shown));
  }
}

// A picture that cannot be drawn whole leaves the item up with what was drawn of it, and the
// choices after it can be read and answered; one whose header is damaged shows nothing.
TEST_F(RealDriver, AnItemWithADamagedPcxPictureStaysUp) {
  const std::string red = test::PlainPcx(12, {200, 100});
  std::string unknown = red;
  unknown[0] = 9;  // no PCX maker's mark
  const struct {
    const char* what;
    std::string image;
    int redLines;
  } cases[] = {
      {"cut in half", red.substr(0, test::PlainPcx(12, {200, 50}).size()), 50},
      {"of no known format", unknown, 0},
  };
  for (const auto& [what, image, redLines] : cases) {
    std::filesystem::remove("result.rsl");
    samples::TestFile file;
    samples::ListBuilder& section = file.Test().PassScore(50).Section("S");
    section.Choice("Q", "Which?", {"One", "Two"}, "B")
        .Display(samples::Display()
                     .MarkedUp("Which?\n")
                     .Set(krv::Property::PcxPicture, "Damaged")
                     .MarkedUp("\n^^^^A. One\n^^^^B. Two\n"));
    file.Object(krv::td::kGraphic, "Damaged") =
        samples::Stream().Bytes(test::GraphicObject({image}));
    file.Write("damaged.res");
    test::Program krv = Start("damaged.res");
    AtIntroduction("Return");
    At("*Item 1 of 1", "");
    ASSERT_FALSE(HasFatalFailure()) << what;
    const gui::Rect item = desktop.Bounds(*desktop.ActiveWindow());
    // What was drawn of the picture, 200 pixels wide below the first line of text, is red.
    const auto redLinesShown = [&] {
      int lines = 0;
      for (int y = item.top; y < item.bottom; ++y) {
        lines += desktop.Pixel({item.left + 100, y}) == gui::Color{255, 0, 0};
      }
      return lines;
    };
    EXPECT_TRUE(
        test::WaitUntil([&] { return redLinesShown() == redLines; }, std::chrono::seconds(10)))
        << what << ": " << redLinesShown();
    EXPECT_FALSE(desktop.FindWindow("Fatal Error")) << what;
    desktop.Keys("b Return");
    At("Item Review", "alt+e");
    At("Note", "shift+Tab Return");
    At("Results for*", "Return");
    ASSERT_FALSE(HasFatalFailure()) << what;
    EXPECT_EQ(krv.WaitForExit(), 0) << what;
    EXPECT_NE(test::ReadFile("result.rsl").find("\nQ=2,"), std::string::npos) << what;
  }
}

// Without any alert, a minute's test ends at 0:00 by itself. The answer given by then counts; one
// typed after it does not.
TEST_F(RealDriver, AMinuteWithoutAnAlertEndsTheItemAtZero) {
  WriteMinuteTest();
  test::Program krv = Start("minute.res");
  AtIntroduction("Return");
  At("*Item 1 of 2", "b");
  const auto warned = [&] { return desktop.FindWindow("Warning").has_value(); };
  ASSERT_TRUE(test::WaitUntil(warned, 2 * test::kPatience));
  At("Warning", "a Return");
  At("Results for*", "Return");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(krv.WaitForExit(), 0);
  const std::string results = test::ReadFile("result.rsl");
  for (const char* line : {"\nQ1=2,s,\"B\",0,6", "\nQ2=0,"}) {
    EXPECT_NE(results.find(line), results.npos) << line << results;
  }
  // On a busy machine the tick may come a second late.
  const size_t used = results.find("\nTimeUsed=");
  ASSERT_NE(used, results.npos) << results;
  EXPECT_LE(std::stoi(results.substr(used + 10)), 61) << results;
}

// Killed 40 seconds into an item, the run keeps that time and the answer on the screen; killed
// while 0:00 is told, it shows no item again and keeps the answer that stood then.
TEST_F(RealDriver, AKillCostsTheCandidateSecondsAndNoItemComesBackAtZero) {
  WriteMinuteTest();
  test::Program krv = Start("minute.res");
  AtIntroduction("Return");
  At("*Item 1 of 2", "b Return");
  At("*Item 2 of 2", "a");
  std::this_thread::sleep_for(std::chrono::seconds(40));
  krv.Kill();

  krv = Start("minute.res");
  AtIntroduction("Return");
  At("*Item 2 of 2", "");
  const auto timeUp = [&] { return desktop.FindWindow("Warning").has_value(); };
  ASSERT_TRUE(test::WaitUntil(timeUp, std::chrono::seconds(30)));
  krv.Kill();

  krv = Start("minute.res");
  At("Warning", "Return");
  At("Results for*", "Return");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(krv.WaitForExit(), 0);
  const std::string results = test::ReadFile("result.rsl");
  EXPECT_NE(results.find("\nQ2=2,s,\"A\","), results.npos) << results;
  const size_t used = results.find("\nTimeUsed=");
  ASSERT_NE(used, results.npos) << results;
  // On a busy machine the tick may come a second late.
  EXPECT_THAT(std::stoi(results.substr(used + 10)),
              testing::AllOf(testing::Ge(60), testing::Le(61)))
      << results;
}

// Where sections are not delivered one by one, a section's minute bounds each stay on its items.
// Killed while that minute's end is told, the driver goes on with the next section after the test's
// introduction, and not with a fresh minute.
TEST_F(RealDriver, AKillAtASectionsZeroGoesOnToTheNextSection) {
  samples::TestFile file;
  samples::TestBuilder& test = file.Test()
                                   .Set(krv::Property::SessionTimeLimit, 30)
                                   .Set(krv::Property::AllowReview, 0)
                                   .PassScore(50);
  test.Section("First").Set(krv::Property::TimeLimit, 1).Choices("A", 2);
  test.Section("Second").Choices("B", 1);
  file.Write("sections.res");
  test::Program krv = Start("sections.res");
  AtIntroduction("Return");
  At("*Item 1 of 3", "b");
  const auto timeUp = [&] { return desktop.FindWindow("Warning").has_value(); };
  ASSERT_TRUE(test::WaitUntil(timeUp, 2 * test::kPatience));
  krv.Kill();

  krv = Start("sections.res");
  AtIntroduction("Return");
  ASSERT_TRUE(test::WaitUntil(timeUp, std::chrono::seconds(20))) << "a fresh minute on item 1";
  At("Warning", "Return");
  At("*Item 3 of 3", "a Return");
  At("Results for*", "Return");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(krv.WaitForExit(), 0);
  const std::string results = test::ReadFile("result.rsl");
  for (const char* line : {"\nA1=2,s,\"B\",0,6", "\nA2=0,", "\nB1=2,s,\"A\",1,"}) {
    EXPECT_NE(results.find(line), results.npos) << line << results;
  }
}

// The list of an item's exhibits, and help, close with the item at 0:00, which takes no longer.
TEST_F(RealDriver, WhatAnItemOpenedClosesAtZero) {
  samples::TestFile file;
  for (const char* name : {"A", "B"}) {
    file.Object(krv::td::kExhibit, name)
        .Set(krv::Property::Title, std::string("About ") + name)
        .Set(krv::Property::BeginDisplay)
        .Append(samples::TextDisplay("Some facts."));
  }
  file.Test()
      .Set(krv::Property::TimeLimit, 1)
      .Set(krv::Property::AllowReview, 0)
      .PassScore(50)
      .Section("S")
      .Choice("Q1", "?", {"a", "b"}, "A")
      .Set(krv::Property::Exhibits, samples::List{"A", "B"});
  file.Write("minute.res");
  test::Program krv = Start("minute.res");
  AtIntroduction("Return");
  At("*Item 1 of 1", "b alt+e");
  At("Exhibit List", "alt+h");
  ASSERT_TRUE(desktop.WaitForWindow("Help"));
  const auto timeUp = [&] { return desktop.FindWindow("Warning").has_value(); };
  ASSERT_TRUE(test::WaitUntil(timeUp, 2 * test::kPatience));
  EXPECT_FALSE(desktop.FindWindow("Exhibit List"));
  EXPECT_FALSE(desktop.FindWindow("Help"));
  At("Warning", "Return");
  At("Results for*", "Return");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(krv.WaitForExit(), 0);
  const std::string results = test::ReadFile("result.rsl");
  EXPECT_NE(results.find("\nQ1=2,s,\"B\",0,6"), results.npos) << results;
}

// Feedback that the session's time runs out under closes at 0:00, with the comment typed on it
// kept.
TEST_F(RealDriver, FeedbackOpenAtZeroClosesWithItsCommentKept) {
  samples::TestFile file;
  file.Test()
      .Set(krv::Property::SessionTimeLimit, 1)
      .Set(krv::Property::AllowReview, 0)
      .Set(krv::Property::AllowComments, 1)
      .PassScore(50)
      .Section("S")
      .Choice("Q1", "?", {"a", "b"}, "A")
      .Feedback(krv::Property::AnyFeedback, samples::TextDisplay("Noted."));
  file.Write("session.res");
  test::Program krv = Start("session.res");
  AtIntroduction("Return");
  At("*Item 1 of 1", "b alt+n");
  At("Feedback", "alt+c");
  At("Comment", "");
  desktop.Type("half a thought");
  const auto timeUp = [&] { return desktop.FindWindow("Warning").has_value(); };
  ASSERT_TRUE(test::WaitUntil(timeUp, 2 * test::kPatience));
  EXPECT_FALSE(desktop.FindWindow("Feedback"));
  EXPECT_FALSE(desktop.FindWindow("Comment"));
  At("Warning", "Return");
  At("Results for*", "Return");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(krv.WaitForExit(), 0);
  EXPECT_NE(test::ReadFile("result.rsl").find("\nQ1=2,s,\"B\","), std::string::npos);
  std::string comments;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().extension() == ".cmt") comments += test::ReadFile(entry.path().string());
  }
  EXPECT_THAT(comments, testing::HasSubstr("Comment>Feedback0>Q1>Q1>half a thought>"));
}

// "You must answer this item before you can go on." at 0:00 gives way to the time-out, so the
// candidate who leaves it open is charged no more than the minute.
TEST_F(RealDriver, AnAlertOpenAtZeroCostsNoMoreTime) {
  samples::TestFile file;
  file.Test()
      .Set(krv::Property::TimeLimit, 1)
      .Set(krv::Property::AllowReview, 0)
      .Set(krv::Property::AllowSkipping, 0)
      .PassScore(50)
      .Section("S")
      .Choices("Q", 2);
  file.Write("minute.res");
  test::Program krv = Start("minute.res");
  AtIntroduction("Return");
  At("*Item 1 of 2", "");
  std::this_thread::sleep_for(std::chrono::seconds(45));
  desktop.Keys("alt+n");
  At("Warning", "");
  std::this_thread::sleep_for(std::chrono::seconds(30));
  // Each alert in turn: the time-out asks for the answer once more, and then says that the time is
  // up.
  for (int alerts = 0; alerts < 3; ++alerts) {
    std::optional<test::WindowId> front;
    ASSERT_TRUE(test::WaitUntil([&] {
      front = desktop.ActiveWindow();
      return front && (desktop.Title(*front) == "Warning" ||
                       desktop.Title(*front).starts_with("Results for"));
    })) << testing::PrintToString(desktop.Titles());
    if (desktop.Title(*front) != "Warning") break;
    desktop.Keys("Return");
    ASSERT_TRUE(test::WaitUntil([&] { return desktop.ActiveWindow() != front; }));
  }
  At("Results for*", "Return");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(krv.WaitForExit(), 0);
  const std::string results = test::ReadFile("result.rsl");
  const size_t used = results.find("\nTimeUsed=");
  ASSERT_NE(used, results.npos) << results;
  // On a busy machine the tick may come a second late.
  EXPECT_LE(std::stoi(results.substr(used + 10)), 61) << results;
}

TEST_F(RealDriver, ObeysItsSupervisorAndKeepsTheMinutesItWasGiven) {
  enum Type { Register, Started, AddTime, EndTest, QueryTime, TimeLeft, Exiting, Scored, Begun };
  constexpr std::string_view kMessage = "HVB/TDMsg";
  samples::TestFile file;
  file.Test()
      .Set(krv::Property::TimeLimit, 10)
      .Set(krv::Property::SessionTimeLimit, 20)
      .Set(krv::Property::AllowReview, 0)
      .PassScore(50)
      .Section("S")
      .Choices("Q", 1);
  file.Write("timed.res");

  test::MessageListener supervisor;
  uint16_t driver = 0;
  const auto post = [&](Type type, int data = 0) { desktop.Post(driver, kMessage, type, data); };
  const auto start = [&] {
    test::Program krv = Start("timed.res");
    driver = static_cast<uint16_t>(supervisor.WaitFor(kMessage, Started).value_or(0));
    AtIntroduction("");
    post(Register, supervisor.handle());
    return krv;
  };

  test::Program krv = start();
  post(AddTime, 1200);
  post(EndTest);
  EXPECT_EQ(supervisor.WaitFor(kMessage, Exiting), 0);
  EXPECT_EQ(krv.WaitForExit(), 0);

  krv = start();
  post(QueryTime);
  EXPECT_NEAR(supervisor.WaitFor(kMessage, TimeLeft).value_or(0), 1220 * 60, 600);
  AtIntroduction("Return");
  EXPECT_EQ(supervisor.WaitFor(kMessage, Begun), 0);
  At("*Item 1 of 1", "a Return");
  EXPECT_EQ(supervisor.WaitFor(kMessage, Scored), 1);
}

}  // namespace

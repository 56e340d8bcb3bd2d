// A candidate's whole sitting at the real krv, by the keyboard.
#include <gmock/gmock.h>

#include "platform/system/directory.h"
#include "samples/builder/candidate.h"
#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using testing::HasSubstr;

// The window that the candidate waits for, and the keys then pressed.
struct Step {
  // A star stands for any text, as sections given one by one put their title before "Item 1 of".
  std::string_view title;
  std::string_view keys;
};

// The steps below are shared by both tests, and each starts at the window where the one before it
// left off. France is answered wrongly at first and corrected in the review, Japan rightly at
// once.
struct WholeSitting : testing::Test {
  WholeSitting() {
    main.PassScore(50).Set(Property::AllowComments, 1).Set(Property::CommentPeriod, 5);
    main.Set(Property::PrintScript, "Report").Set(Property::TimeLimit, 30);
    file.Object(td::kScript, "Report").Bytes("Score: <score%s>\r\n");
    file.Object(td::kExhibit, "Map")
        .Set(Property::Title, "Map")
        .Set(Property::BeginDisplay)
        .Append(samples::TextDisplay("Paris lies on the Seine.\nLyon lies on the Rhone."));
    main.Section("Europe")
        .Set(Property::Title, "Europe")
        .Choice("France", "The capital of France is:", {"Lyon", "Paris"}, "B")
        .Set(Property::Exhibit, "Map")
        .Feedback(Property::WrongFeedback, samples::TextDisplay("Look at the map again."));
    main.Section("Asia")
        .Set(Property::Title, "Asia")
        .Choice("Japan", "The capital of Japan is:", {"Tokyo", "Osaka"}, "A");
    samples::WriteCandidateData(
        "userinfo.tmp",
        {{"invoice", "1"}, {"firstnam", "Ada"}, {"lastname", "Byron"}, {"results", "result.rsl"}});
  }

  // Does not write the form, so it can also start a second driver on the files that a killed one
  // left.
  void Start() {
    krv.emplace(
        std::vector<std::string>{test::BinFile("krv"), "-fexam.res", "-tMain", "-duserinfo.tmp"});
  }
  // Does nothing more once a step has failed, so the tests can call one sequence after another
  // without checking in between.
  void Follow(std::initializer_list<Step> steps) {
    for (const auto& [title, keys] : steps) {
      if (HasFatalFailure()) return;
      ASSERT_TRUE(desktop.WaitUntilActive(title))
          << title << " among " << testing::PrintToString(desktop.Titles()) << krv->Output();
      desktop.Keys(keys);
    }
  }

  // Answer A, Lyon, is wrong and brings up the feedback. The mark set by alt+m is what
  // CorrectFrance later uses to get back from the review to this item.
  void AnswerFranceWronglyAndMarkIt() {
    file.Write("exam.res");
    Start();
    Follow({{kIntroduction, "alt+s"},
            {"*Item 1 of*", "alt+m alt+e"},
            {"Map", "alt+t alt+t Escape"},
            {"*Item 1 of*", "a alt+n"},
            {"Feedback", "Return"}});
  }
  void CorrectFrance() { Follow({{"*Item Review", "alt+m"}, {"*Item 1 of*", "b alt+i"}}); }
  void EndReview() { Follow({{"*Item Review", "alt+e"}, {"Note", "Left Return"}}); }
  // The four letters are separate keys and make up the "hard" that SeeResultsAndLeave looks for in
  // the comment file. Tab leaves the text before Return is pressed.
  void CommentOnFrance() {
    Follow({{"*Item Comments", "1 Return"},
            {"*Item 1 of*", "alt+c"},
            {"Comment", "h a r d Tab Return"},
            {"*Item 1 of*", "alt+i"}});
  }
  void SeeResultsAndLeave() {
    Follow({{"Results for ADA BYRON", "alt+s"},
            {"Section Scores for ADA BYRON", "Return"},
            {"Results for ADA BYRON", "alt+r"}});
    if (HasFatalFailure()) return;
    // One PDF comes from the print script at the end of the test, the other from alt+r on the
    // results screen.
    ASSERT_TRUE(test::WaitUntil([] { return sys::FindFiles("*.pdf").size() == 2; }));
    // The buttons take no keys until the printing is over.
    ASSERT_TRUE(test::WaitUntil([&] {
      desktop.Keys("alt+x");
      return !krv->IsRunning();
    }));
    ASSERT_EQ(krv->WaitForExit(), 0) << krv->Output();

    // Both answers must count as right for 100, so this also shows that Paris replaced Lyon.
    EXPECT_THAT(test::ReadFile("result.rsl"), HasSubstr("Score=100\r\n"));
    const auto comments = sys::FindFiles("*.cmt");
    ASSERT_EQ(comments.size(), 1);
    EXPECT_THAT(test::ReadFile(comments.front().name), HasSubstr(">Item>France>France>hard>"));
  }

  static constexpr std::string_view kIntroduction = "krv";  // it has no caption of its own
  samples::TestFile file;
  samples::TestBuilder& main = file.Test("Main", "Capitals");
  test::VirtualDesktop desktop;
  std::optional<test::Program> krv;
};

TEST_F(WholeSitting, AsOneTestWithACrashAfterTheComment) {
  AnswerFranceWronglyAndMarkIt();
  Follow({{"Item 2 of 2", "a alt+n"}});
  CorrectFrance();
  EndReview();
  Follow({{"Note", "Return"}});
  CommentOnFrance();
  // Waiting for the list once more makes sure that the comment is finished before the driver is
  // killed.
  Follow({{"Item Comments", "Tab"}});

  krv->Kill();
  // The new driver opens a window of the same title, and the steps after the restart must not take
  // the old one for it.
  ASSERT_TRUE(desktop.WaitUntilGone("Item Comments"));
  Start();
  // The sitting goes on at the comments, with no introduction and no items. The score checked at
  // the end therefore rests on answers given before the kill.
  Follow({{"Note", "Return"}, {"Item Comments", "alt+e"}, {"Note", "Left Return"}});
  SeeResultsAndLeave();
}

TEST_F(WholeSitting, SectionBySection) {
  main.Set(Property::PerSectionMode, 1).Set(Property::MixingMode, 1);
  AnswerFranceWronglyAndMarkIt();
  CorrectFrance();
  EndReview();
  Follow({{"Asia*", "a alt+n"}});
  EndReview();
  // Return takes the section that is selected at first, Europe, whose comments then open under its
  // title.
  Follow({{"Note", "Return"}, {"Choose Section for Comment", "Return"}});
  CommentOnFrance();
  Follow({{"Europe: Item Comments", "alt+e"},
          {"Choose Section for Comment", "alt+e"},
          {"Note", "Return"}});
  SeeResultsAndLeave();
}

}  // namespace
}  // namespace krv

/*
 * Checks the two stages of a candidate's comments: saving them one by one in a store on disk, and
 * collecting them into a single text file at the end. The fixture holds a run of a small test, a
 * fixed clock and recorded alerts; its helpers save, read back and find the collected file. Later
 * tests make file operations fail or damage the store's bytes, and expect either intact comments
 * or a reported error with the store still in place.
 */
#include "driver/shell/comment_store.h"

#include <gmock/gmock.h>

#include "platform/system/directory.h"
#include "samples/builder/candidate.h"
#include "tests/support/alerts.h"
#include "tests/support/damage.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using enum CommentContext;
using testing::HasSubstr;
using testing::IsEmpty;

struct CommentStore : testing::Test {
  CommentStore() {
    samples::TestFile file;
    file.Test("Main", "Capitals").Set(Property::TestVersion, 4).Section("S").Choices("Q", 2);
    run.test = samples::OpenSample(file);
    // Makes Q2 the current item, which the store notes beside an exhibit's comment.
    run.MoveTo(1);
  }

  void Save(CommentContext context, std::string_view name, std::string_view text) {
    ASSERT_TRUE(SaveCommentText(run, context, name, text)) << alerts.fatalText;
  }
  std::string Stored(CommentContext context, std::string_view name) const {
    // An absent comment reads as an empty text, so failures need a text of their own.
    return ReadCommentText(run, context, name).value_or("unreadable");
  }
  static std::string CommentFile() {
    // Gives an empty text unless exactly one file matches, so a second collected file fails the
    // comparison too.
    const auto files = sys::FindFiles("qmb?????.cmt");
    return files.size() == 1 ? test::ReadFile(files.front().name) : "";
  }

  // The collected file's first line carries this date and time, hence the clock must stand still.
  sys::FakeClock clock{sys::ToTime({1999, 3, 4, 9, 30, 0})};
  test::RecordedAlerts alerts;
  krv::Run run;
};

TEST_F(CommentStore, TheFileHoldsTheLastTextOfEachCommentByContextAndName) {
  run.options.language = "enu";
  for (const char* name : {"ssn", "lastname", "series", "invoice"}) {
    run.candidate.AddCandidateField(name, std::string("my ") + name);
  }
  Save(SectionScores, "Standard", "Low");
  Save(Item, "Q2", "A first and rather long thought");
  Save(Exhibit, "Map", "Small");
  Save(Feedback0, "Q2", "Rude");
  Save(Item, "Q2", "Unclear");
  // Blanks alone count as no comment: the summary reads back as empty and gets no line in the
  // file.
  Save(Summary, "Standard", " \t\r\n");
  run.MoveTo(0);
  Save(Item, "Q1", "Easy");
  EXPECT_EQ(Stored(Item, "Q2"), "Unclear");
  // The asterisk is an ordinary character here; as a pattern, "Q*" would have found a comment.
  // Feedback1 is likewise a context apart from Feedback0.
  EXPECT_EQ(Stored(Item, "Q*") + Stored(Feedback1, "Q2") + Stored(Summary, "Standard"), "");

  ASSERT_TRUE(CollectComments(run));
  // Lines are sorted by context and then by name, not by time of saving: Q1 comes before Q2
  // although it was saved last. The exhibit's line names Q2, the current item when it was saved,
  // while the section scores leave that field empty.
  EXPECT_EQ(CommentFile(),
            "CommentFile>1>03/04/99>09:30:00>\r\n"
            "Candidate>my ssn>>>my lastname>\r\n"
            "Test>>my series>enu>sample>Capitals>1>4>0>\r\n"
            "Registration>my invoice>>\r\n"
            "Comment>Item>Q1>Q1>Easy>\r\n"
            "Comment>Item>Q2>Q2>Unclear>\r\n"
            "Comment>Feedback0>Q2>Q2>Rude>\r\n"
            "Comment>Exhibit>Map>Q2>Small>\r\n"
            "Comment>SectionScores>Standard>>Low>\r\n<");
  // A finished collection removes the store as well.
  EXPECT_THAT(sys::FindFiles("cmt*"), IsEmpty());
  EXPECT_EQ(ErrorStackDepth(), 0);
}

TEST_F(CommentStore, OnlyEmptyCommentsLeaveNoFile) {
  Save(Item, "Q2", "Wrong");
  // Saving blanks over a text withdraws the comment, and with nothing left to write no file is
  // made.
  Save(Item, "Q2", "  ");
  ASSERT_TRUE(CollectComments(run));
  EXPECT_THAT(sys::FindFiles("*.cmt"), IsEmpty());
  EXPECT_THAT(sys::FindFiles("cmt*"), IsEmpty());
}

TEST_F(CommentStore, ACrashAtAnyPointOfSavingLeavesTheOldTextOrTheNew) {
  const std::string longest(kLongestComment, 'x');
  Save(Item, "Q1", "Earlier");
  bool saved = false;
  // Each round lets one more file operation succeed before all later ones fail, until a save gets
  // through. With survived at 2, two operations work and the third and those after it fail.
  for (int survived = 0; !saved; ++survived) {
    // Runs before the injector exists, so each round starts from a complete save.
    Save(Item, "Q2", "Old");
    {
      const sys::FileFaultInjector crash([left = survived](auto, const auto&) mutable {
        return left-- > 0 ? std::errc{} : std::errc::io_error;
      });
      saved = SaveCommentText(run, Item, "Q2", longest).ok();
    }
    ASSERT_EQ(Stored(Item, "Q1"), "Earlier") << survived;
    const std::string text = Stored(Item, "Q2");
    // The new text may already be in place when a late operation fails, so it is accepted even
    // without success. The old text is accepted only if the save reported failure.
    ASSERT_TRUE(text == longest || (!saved && text == "Old")) << survived;
  }
}

TEST_F(CommentStore, TheStoreStaysUntilTheFileIsWritten) {
  Save(Introduction, "Standard", "Noisy room");
  {
    const sys::FileFaultInjector fullDisk([](sys::FileOperation operation, const auto&) {
      return operation == sys::FileOperation::Write ? std::errc::no_space_on_device : std::errc{};
    });
    EXPECT_EQ(CollectComments(run).error(), Message::CommentFileFailed);
  }
  // The failed attempt leaves no partial file behind, and the store survives it, so the second
  // attempt still finds the comment.
  EXPECT_THAT(sys::FindFiles("*.cmt"), IsEmpty());
  ASSERT_TRUE(CollectComments(run));
  EXPECT_THAT(CommentFile(), HasSubstr("Comment>Introduction>Standard>>Noisy room>"));
}

TEST_F(CommentStore, ADamagedStoreIsReportedAndKept) {
  Save(Item, "Q2", "Text");
  test::WriteFile(run.commentStorePath, "not a store");
  EXPECT_EQ(ReadCommentText(run, Item, "Q2").error(), Message::CommentStoreFailed);
  EXPECT_EQ(CollectComments(run).error(), Message::CommentStoreFailed);
  EXPECT_TRUE(sys::IsFile(run.commentStorePath));
}

TEST_F(CommentStore, AnyDamageIsReportedOrTheCommentsAreCollected) {
  Save(SectionScores, "Standard", "Low");
  Save(Item, "Q2", "A first and rather long thought");
  Save(Exhibit, "Map", "Small");
  run.MoveTo(0);
  Save(Item, "Q1", "Easy");
  const std::string sound = test::ReadFile(run.commentStorePath);
  int refused = 0;
  // Damage may go unnoticed when reading one comment and still stop the collection, so the two
  // results are judged separately.
  for (const test::DamagedCopy& copy : test::DamagedCopies(sound, 300, 101)) {
    test::WriteFile(run.commentStorePath, copy.bytes);
    const Result<std::string> text = ReadCommentText(run, Item, "Q2");
    EXPECT_TRUE(text || text.error() == Message::CommentStoreFailed) << copy.what;
    // Removes what an earlier round collected, since a successful round leaves its file in the
    // folder.
    for (const sys::FileInfo& file : sys::FindFiles("qmb?????.cmt")) {
      ASSERT_TRUE(sys::RemoveFile(file.name));
    }
    const Status collected = CollectComments(run);
    if (collected) continue;
    ++refused;
    EXPECT_EQ(collected.error(), Message::CommentStoreFailed) << copy.what;
    EXPECT_TRUE(sys::IsFile(run.commentStorePath)) << copy.what;
  }
  // Guards the loop itself: if damage were hardly ever noticed, the checks after the continue
  // would scarcely run.
  EXPECT_GT(refused, 50);
}

}  // namespace
}  // namespace krv

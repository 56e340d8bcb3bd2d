// The response log: what it holds, what a restart makes of it, and when it is refused.
#include "engine/common/crypt.h"
#include "engine/run/leave_item.h"
#include "engine/run/run_clock.h"
#include "engine/run/tdrlog.h"
#include "engine/run/work_files.h"
#include "engine/scoring/item_score.h"
#include "platform/system/directory.h"
#include "platform/system/random.h"
#include "tests/engine/run/sitting.h"
#include "tests/support/damage.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using enum Property;
using namespace std::chrono_literals;

using Restart = RunTest;

// Compares the whole decrypted log with its expected text, then restarts twice and checks that the
// counters, the position and the answers come back from it.
TEST_F(Restart, TheLogHoldsEachEventOnceAndTheCountersLast) {
  main.Set(PerSectionMode, 1).Set(TimeLimit, 900);
  main.Section("All").Set(IntroPages, samples::List{"Hello", "Rules"}).Choices("Q", 2);
  Publish();
  Sitting first;
  first.run.commentStorePath = "cmt00007.tmp";
  ASSERT_OK(first.Start());
  // Set before the clock moves, so that the section's record starts at 09:30:00. The 40000 seconds
  // are 11:06:40, which makes its end 20:36:40.
  first.run.test.sections[0].startTime = sys::Now();
  clock.Advance(40000s);
  first.Item("Q1").flags.Set(ItemFlag::Marked);
  // The angle brackets are the log's own separators, so the answer must appear as \<B\> in the
  // record and come back as <B> after the restart.
  ASSERT_OK(first.Answer("<B>"));
  ASSERT_OK(LogSectionIntro(first.run, 0, 1));
  ASSERT_OK(LogTestStatus(first.run, "End Review"));
  first.run.restartPoint = RestartPoint::Review;
  ASSERT_OK(EndCurrentSection(first.run));
  // This record is expected twice, before and after TimeInTest. The date's year counts from 1900,
  // so 101 is 2001.
  const std::string section =
      "TimeInSection>All>0>03/04/101>09:30:00>03/04/101>20:36:40>40000>0>\r\n";
  EXPECT_EQ(Log(), "ResponseLog>10>03/04/101>09:30:00>\r\nfile>exam.res>1>Main>>" +
                       first.run.instancePath +
                       ">cmt00007.tmp>\r\ntiming>03/04/101>09:30:00>0>0>\r\n"
                       "item>0>Q1>>0>0>0>0>0>0>0>0.000000>\r\n"
                       "item>0>Q1>\\<B\\>>40000>0>1>1>0>1>0>0.000000>\r\n"
                       "item>1>Q2>>0>0>0>0>0>0>0>0.000000>\r\nSectionIntro>All>0>Rules>1>\r\n"
                       "TestStatus>20:36:40>03/04/101>End Review>\r\n" +
                       section + "TimeInTest>40000>1>40000>900>0>0>\r\n" + section + "<");
  // The section has two intro pages, numbered 0 and 1, so page 2 is refused.
  EXPECT_EQ(LogSectionIntro(first.run, 0, 2).error(), Message::InternalError);

  clock.Advance(1h);
  // This temporary sitting is the first restart and the third sitting is the second, hence a
  // restartCount of 2. The hour that passed before it must not show in the elapsed time.
  ASSERT_OK(Sitting().Open());
  Sitting third;
  ASSERT_OK(third.Open());
  const krv::Run& run = third.run;
  EXPECT_EQ(std::tuple(run.currentItem, run.introPage, run.restartPoint),
            std::tuple(1, 1, RestartPoint::Review));
  EXPECT_EQ(std::tuple(run.clock.restartCount, run.clock.elapsedTime, run.clock.testTimeUsed),
            std::tuple(2, 40000, 40000));
  EXPECT_EQ(run.clock.testStartTime, first.run.clock.testStartTime);
  EXPECT_EQ(run.test.sections[0].endTime, first.run.test.sections[0].endTime);
  EXPECT_EQ(run.commentStorePath, "cmt00007.tmp");
  EXPECT_EQ(third.Item("Q1").response, "<B>");
  EXPECT_EQ(third.Item("Q1").flags, first.Item("Q1").flags);
}

// Takes one form through three sittings, each picking up from the log of the one before, and
// checks what a response record can carry besides a plain answer.
TEST_F(Restart, MarksTypedTextAndCommandScoresComeBack) {
  samples::ListBuilder& section = main.Section("All");
  section.Item("Map", ItemType::MultipleHotArea).Keys({"AB"});
  section.Typed("Long", "Type.", {"x"});
  section.Choice("Task", "Do it.", {"a"}, "A").Set(ScoredByCommands).Set(Weight, 3);
  Publish();
  Sitting first;
  ASSERT_OK(first.Start());
  first.Item("Map").marks = {{120, 45}, {7, -8}};
  ASSERT_OK(first.Answer("BA"));
  // Of these 300 characters the log gives back 252, as the second sitting shows.
  ASSERT_OK(first.Answer(std::string(300, 'y')));
  first.Item("Task").response = "done";
  // The answer "done" is not the item's key, so the 1.5 in the final result, half of the weight 3,
  // can come only from this score having survived the restarts.
  GiveScore(first.Item("Task"), 0.5);
  ASSERT_OK(LogItems(first.run, kNoItem, 2));
  EXPECT_NE(Log().find(">Map>BA;120,45;7,-8;>"), std::string::npos);

  Sitting second;
  ASSERT_OK(second.Start());
  EXPECT_EQ(second.Item("Map").marks, first.Item("Map").marks);
  EXPECT_EQ(second.Item("Long").response, std::string(252, 'y'));
  // A mark taken away, and the five-minute booking before the item is left.
  second.Item("Map").marks.pop_back();
  // Logs the first item again with one mark fewer while the run stands on the third. The next
  // sitting has to read both records of that item.
  ASSERT_OK(LogItems(second.run, 0, 2));
  ASSERT_OK(Sitting().Take({{"Task", "done"}}));
  EXPECT_EQ(Result("Task"), "2,s,\"done\",1.5,0");
}

TEST_F(Restart, AnAdaptiveItemAnsweredButNotLeftStillLeadsOn) {
  MakeAdaptive();
  Publish();
  Sitting first;
  ASSERT_OK(first.Start());
  // The answer is set and logged by hand instead of through Answer, so the log holds a complete X4
  // that the candidate never left.
  first.Item("X4").response = "A";
  first.Item("X4").flags.Set(ItemFlag::Complete);
  ASSERT_OK(LogItems(first.run, kNoItem, 0));
  Sitting second;
  ASSERT_OK(second.Take({}));
  // X4 is shown again, and its answer then leads on to the rest of the draw. Three items come from
  // each bank, the upper of the two ItemCounts.
  EXPECT_EQ(second.shown, "X4 X5 X6 Y4 Y5 Y6 ");
}

// Takes the same form once without a break and once with a restart after P1. The items drawn after
// the skipped ones and the score must agree.
TEST_F(Restart, ASkippedItemCountsInTheDrawsAsIfThereHadBeenNoRestart) {
  MakeReferencedAfterPlain();
  Publish();
  const Answers skipped{{"P1", ""}, {"P2", ""}};
  Sitting unbroken;
  ASSERT_OK(unbroken.Take(skipped));
  const std::string score = Result("Score");

  Sitting first;
  ASSERT_OK(first.Start());
  ASSERT_OK(first.Answer(""));
  Sitting second;
  ASSERT_OK(second.Take(skipped));
  // The second sitting opens at P2, so the item shown before the break is put in front for the
  // comparison.
  EXPECT_EQ("P1 " + second.shown, unbroken.shown);
  EXPECT_EQ(Result("Score"), score);
}

// Feeds many damaged copies of one good log to Open. Each must either be accepted or be refused
// with an error that was shown and a fatal text.
TEST_F(Restart, AnyDamageToTheLogIsFatalWithAMessageOrRestarts) {
  MakeFixed();
  main.Set(PerSectionMode, 1).Set(TimeLimit, 900);
  Publish();
  Sitting first;
  ASSERT_OK(first.Start());
  first.Item("Q1").flags.Set(ItemFlag::Marked);
  ASSERT_OK(first.Answer("B"));
  ASSERT_OK(first.Answer("hello"));
  ASSERT_OK(LogTestStatus(first.run, "Review"));
  const std::string sound = Log();
  const std::string instance = test::ReadFile(first.run.instancePath);
  const auto key = LoadCipherKey(KeyRole::ResponseLog);
  int refused = 0;
  for (const test::DamagedCopy& copy : test::DamagedCopies(sound, 400, 3, "<>\\\r\n0123456789")) {
    // The damage is done to the plain text and encrypted afterwards, so that it reaches the code
    // that reads the records.
    test::WriteFile("exam.trl", key->EncryptString(copy.bytes));
    // An earlier copy may have led Open to change or remove the form, so it is written back each
    // time.
    test::WriteFile(first.run.instancePath, instance);
    alerts.fatalText.clear();
    Sitting sitting;
    const Status status = sitting.Open();
    if (status) continue;
    ++refused;
    EXPECT_TRUE(status.error().shown) << copy.what;
    EXPECT_NE(alerts.fatalText, "") << copy.what;
  }
  // Accepted copies are skipped above, so without this bound the test would also pass if nothing
  // had been refused.
  EXPECT_GT(refused, 100);
}

// Each case makes one precise change to a good log and names the message it must bring. Neither
// the refusal nor the clean-up after it may touch the log or the form.
TEST_F(Restart, ADamagedLogIsRefusedAndKept) {
  MakeFixed();
  Publish();
  Sitting first;
  ASSERT_OK(first.Start());
  ASSERT_OK(first.AnswerRest({{"City", "hello"}}));
  const std::string sound = test::ReadFile("exam.trl");
  const struct {
    const char* from;
    const char* to;
    Message message;
  } cases[] = {{"ResponseLog>10", "ResponseLog>11", Message::ResponseLogFormat},
               {"ResponseLog>10>", "ResponseLog>", Message::CannotReadResponseLog},
               {"file>", "fire>", Message::ResponseLogFormat},
               {">1>Main>", ">2>Main>", Message::InstanceMismatch},
               {">Main>", ">main>", Message::InstanceMismatch},
               {">Main>>ti", ">Main>>no", Message::CannotReadInstanceFile},
               {"timing>03/04/101", "timing>03/04", Message::ResponseLogFormat},
               {"0*hello", "hello", Message::CannotReadResponseLog},
               {"item>3>", "item>9>", Message::CannotReadResponseLog},
               {"item>1>Q2", "item>1>Q7", Message::CannotReadResponseLog},
               {"item>1>Q2>", "item>1>", Message::ResponseLogFormat},
               {"\r\nitem>2", "\r\n\r\nitem>2", Message::CannotReadResponseLog},
               {"TimeInTest>0>0>", "TimeInTest>", Message::ResponseLogFormat},
               {"0>\r\n<", "0>", Message::CannotReadResponseLog}};
  // RewriteLog changes the last occurrence, so "item>1>Q2" hits the latest record of Q2 and not
  // the one written when it was first shown.
  for (const auto& [from, to, message] : cases) {
    test::WriteFile("exam.trl", sound);
    RewriteLog(from, to);
    const std::string damaged = Log();
    alerts.fatalText.clear();
    Sitting sitting;
    const Status status = sitting.Open();
    ASSERT_FALSE(status.ok()) << to;
    EXPECT_EQ(status.error(), message) << to;
    // Staff are told which file to set aside.
    const bool isDamage =
        message == Message::ResponseLogFormat || message == Message::CannotReadResponseLog;
    // A log that belongs to another test or whose form cannot be read is refused too, but the text
    // must not then call the log damaged.
    EXPECT_EQ(alerts.fatalText.find("The response log exam.trl is damaged.") != std::string::npos,
              isDamage)
        << to << ": " << alerts.fatalText;
    // The staff may still need both files, so cleaning up after a refused start must leave them in
    // place.
    DeleteWorkFiles(sitting.run);
    EXPECT_EQ(Log(), damaged);
    EXPECT_TRUE(sys::IsFile(first.run.instancePath));
  }
}

TEST_F(Restart, AFinishedLogServesOnlyForAReprint) {
  MakeFixed();
  Publish();
  const auto reprint = [](Sitting& sitting) {
    sitting.run.options.reprint = true;
    return sitting.Open();
  };
  Sitting tooEarly, first, printing, retake;
  // No log exists yet, so there is nothing to reprint. The same request succeeds further down,
  // once the test is logged as complete.
  EXPECT_EQ(reprint(tooEarly).error(), Message::NothingToReprint);
  ASSERT_OK(first.Start());
  ASSERT_OK(first.AnswerRest({}));
  ASSERT_OK(LogTestComplete(first.run));
  ASSERT_OK(reprint(printing));
  // AnswerRest gave "A" to Q2, and the reprint finds it scored.
  EXPECT_EQ(printing.Item("Q2").score, 1);

  clock.Advance(1s);
  ASSERT_OK(retake.Open());
  // Without the reprint option a finished log does not count as a restart: a new run begins and
  // the old run's form is removed.
  EXPECT_FALSE(retake.run.restarted);
  EXPECT_FALSE(sys::IsFile(first.run.instancePath));
}

// A new start clears away the form named in the old log. Here the log is made to name other files,
// which must survive.
TEST_F(Restart, ALogCannotHaveOtherFilesDeleted) {
  MakeFixed();
  main.Set(AllowRestart, 0);
  Publish();
  test::WriteFile("timeline", "precious");
  // "timeline" starts with "ti" and has eight characters, just like a generated form name, so the
  // name alone cannot tell the two apart.
  for (const char* victim : {"timeline", "exam.res"}) {
    Sitting first, second;
    ASSERT_OK(first.Open());
    RewriteLog(first.run.instancePath, victim);
    ASSERT_OK(second.Open());
    EXPECT_FALSE(second.run.restarted);
    EXPECT_TRUE(sys::IsFile(victim));
  }
  // Drops the record that forbids a restart and puts "timeline" in the empty place of the comment
  // store, the field after the form's path. The run is then taken to its end, where the work files
  // are deleted.
  RewriteLog(">>\r\nNoRestart>", ">timeline>");
  Sitting restarted;
  ASSERT_OK(restarted.Take({}));
  EXPECT_TRUE(restarted.run.restarted);
  EXPECT_TRUE(sys::IsFile("timeline"));
}

// Each set of options has one thing wrong and must give its own message. The options are the
// resource file, the test name, the form and the candidate data, in that order.
TEST_F(Restart, TheCommandLineIsChecked) {
  MakeFixed();
  Publish();
  Sitting generated;
  ASSERT_OK(generated.Open());
  // Keeps a copy of a generated form under a name of its own, to be passed in later as a form made
  // beforehand.
  test::WriteFile("form.ins", test::ReadFile(generated.run.instancePath));
  const std::string candidate = "userinfo.tmp";
  const std::pair<RunOptions, Message> cases[] = {
      {{"exam.res", "Main", "", ""}, Message::NoCandidateData},
      {{"", "Main", "", candidate}, Message::NoResourceFile},
      {{"exam.res", "", "", candidate}, Message::NoTestName},
      {{"exam.res", "Main", "form.ins", candidate}, Message::InstanceAndResourceFile},
      {{"exam.res", "", "form.ins", candidate}, Message::InstanceMismatch},
      {{"other.res", "", "form.ins", candidate}, Message::ResourceNameMismatch},
      {{"other.res", "Main", "", candidate}, Message::FileNotFound},
      {{candidate, "Main", "", candidate}, Message::CannotOpenResourceFile}};
  for (const auto& [options, message] : cases) EXPECT_EQ(Sitting(options).Open().error(), message);

  // Takes away the log that the generated sitting left, so that the openings below do not begin as
  // restarts of it.
  DeleteWorkFiles(generated.run);
  EXPECT_EQ(Sitting({"exam.res", "Nope", "", candidate}).Open().error(),
            Message::CannotOpenTestInFile);
  const RunOptions given{"exam.res", "", "form.ins", candidate};
  ASSERT_OK(Sitting(given).Start());
  ASSERT_OK(Sitting(given).Take({}));
  // The second sitting ends by deleting its work files, but a form that was passed in is not one
  // of them.
  EXPECT_TRUE(sys::IsFile("form.ins"));
}

using WorkFiles = RunTest;

// A form made by the failing start must go again, while a form named in the options must stay.
TEST_F(WorkFiles, AStartThatFailsTakesOnlyTheFormItMadeWithIt) {
  MakeFixed();
  Publish();
  {
    Sitting generated;
    ASSERT_OK(generated.Open());
    test::WriteFile("form.ins", test::ReadFile(generated.run.instancePath));
    DeleteWorkFiles(generated.run);
  }
  file.Object(td::kOption, "Platform").Word(1);  // with no character set the test cannot open
  Publish();
  // The second start shows that the first left nothing behind that would change the outcome.
  for (int start = 0; start < 2; ++start) {
    EXPECT_EQ(Sitting().Open().error(), Message::CannotOpenTest);
    EXPECT_EQ(sys::FindFiles("ti??????").size(), 0);
  }
  EXPECT_FALSE(Sitting({"exam.res", "", "form.ins", "userinfo.tmp"}).Open().ok());
  EXPECT_TRUE(sys::IsFile("form.ins"));
}

// Starts within one tick, each of which left its form behind.
TEST_F(WorkFiles, InstanceNamesDoNotComeRoundAgainWithinATick) {
  // Each name is taken by an empty file, so by the last pass there are 1000 used names to get past
  // while the test's clock stands still.
  for (int made = 0; made <= 1000; ++made) {
    const std::optional<std::string> name = MakeInstanceName();
    ASSERT_TRUE(name) << made;
    test::WriteFile(*name, "");
  }
}

// The form reseeds the shared generator from the second: a name must not follow its draws.
TEST_F(WorkFiles, InstanceNamesDoNotFollowTheFormsDraws) {
  sys::SeedRandom(7);
  const std::optional<std::string> first = MakeInstanceName();
  // The same seed makes the shared generator repeat itself, so a name drawn from it would come out
  // equal. The test writes no file for the first name, so that cannot be the cause of a
  // difference.
  sys::SeedRandom(7);
  EXPECT_NE(MakeInstanceName(), first);
}

using Clock = RunTest;

// The time left with the section's limit checked, as a pair that EXPECT_EQ can compare and print.
// The extra seconds stand for time on the item that is not booked yet.
std::pair<int, TimeUpReason> Left(const Sitting& sitting, int extra = 0) {
  const RemainingTime left = GetRemainingTime(sitting.run, extra, SectionLimit::Check);
  return {left.seconds, left.reason};
}

TEST_F(Clock, TheTestLimitCountsOnlyTimeOnItems) {
  main.Set(TimeLimit, 60);
  main.Section("All").Set(TimeLimit, 1).Choices("Q", 2);
  Publish();
  Sitting first;
  // The limit of 60 minutes is capped at 30 and then given 5 more, which makes 35. The section's
  // own limit of one minute must not show in what follows.
  ASSERT_OK(first.Open(30, 5));
  ASSERT_OK(first.Show(0));
  for (int second = 0; second < 12 * 60 + 3; ++second) {
    clock.Advance(1s);
    ASSERT_OK(AddElapsedTime(first.run));
  }
  // What has passed since the last booking is lost in the crash. If 3 of the 723 seconds were
  // unbooked, 720 would come back and 2100 - 720 = 1380 would be left.
  const int32_t unbooked = IntervalSeconds(first.run);
  EXPECT_LT(unbooked, kBookingSeconds);

  clock.Advance(2h);
  Sitting second;
  // On a restart the logged 35 minutes stand: a cap of 40 does not raise them and the extra 5 are
  // not added again.
  ASSERT_OK(second.Open(40, 5));
  const int32_t booked = 12 * 60 + 3 - unbooked;
  EXPECT_EQ(second.Item("Q1").timeUsed, booked);
  EXPECT_EQ(Left(second), std::pair(35 * 60 - booked, TimeUpReason::None));
  EXPECT_EQ(Left(second, 35 * 60 - booked + 2), std::pair(-2, TimeUpReason::Test));
  // With the limit at 0 the test has none, so the same overrun leaves 1 second and no reason to
  // stop.
  second.run.test.settings.timeLimit = 0;
  EXPECT_EQ(Left(second, 35 * 60 - booked + 2), std::pair(1, TimeUpReason::None));

  // A cap holds at a restart too, but not in the comment period, whose minutes the limit holds.
  Sitting third;
  // The cap of 20 is below the logged 35 and takes effect, again without the extra minutes.
  ASSERT_OK(third.Open(20, 5));
  EXPECT_EQ(third.run.test.settings.timeLimit, 20);
  third.run.restarted = third.run.inCommentPeriod = true;
  ApplyTimeOptions(third.run, 10, 0);
  EXPECT_EQ(third.run.test.settings.timeLimit, 20);
}

// Counts occurrences that do not overlap, so "aa" is found twice in "aaaa". The piece must not be
// empty, since the search moves on by its length.
size_t CountOf(std::string_view text, std::string_view piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != text.npos; at = text.find(piece, at + piece.size())) {
    ++count;
  }
  return count;
}

// A long stay is booked every few seconds, each booking in the place of the last, so the log grows
// only by the record that a stay adds every five minutes; a crash keeps the last booking.
TEST_F(Clock, TheBookingsOfAStayTakeEachOthersPlace) {
  main.Set(TimeLimit, 90);
  main.Section("All").Choices("Q", 2);
  Publish();
  const std::string essay(10000, 'e');
  constexpr int kHour = 60 * 60;
  // One lasting record for each five minutes of the stay: 3600 / 300 = 12.
  constexpr int kRecordedBookings = kHour / 300;
  Sitting first;
  ASSERT_OK(first.Start());
  first.Item("Q1").response = essay;
  for (int second = 0; second < kHour; ++second) {
    clock.Advance(1s);
    ASSERT_OK(AddElapsedTime(first.run));
  }
  // The one more is the booking that currently stands. Had each booking been kept, this answer of
  // 10000 characters would be in the log far more often.
  EXPECT_LE(CountOf(Log(), essay), kRecordedBookings + 1);
  // A batch of another kind keeps the booking.
  ASSERT_OK(LogTestStatus(first.run, "Started test: Main"));

  Sitting second;
  ASSERT_OK(second.Open());
  EXPECT_EQ(second.run.currentItem, 0);
  EXPECT_EQ(second.Item("Q1").response, essay);
  // A crash may cost less than one booking interval, never the whole stay.
  EXPECT_GE(second.Item("Q1").timeUsed, kHour - kBookingSeconds);
  EXPECT_EQ(second.run.clock.testTimeUsed, second.Item("Q1").timeUsed);
}

// Once the item is left, the log and the results are those of a stay that was never booked.
TEST_F(Clock, ALeftStayLeavesNoBookingBehind) {
  main.Set(TimeLimit, 90);
  main.Section("All").Choices("Q", 2);
  Publish();
  // Takes the test once and returns its log and results. The checks are EXPECT and not ASSERT
  // because an ASSERT cannot return from a lambda that has a value to return.
  const auto take = [&](bool booked) {
    // Each call starts its own clock at the same moment, or the time stamps in the two logs would
    // differ.
    sys::FakeClock sameTimes{sys::ToTime({2001, 3, 4, 9, 30, 0})};
    Sitting sitting;
    EXPECT_TRUE(sitting.Start().ok());
    // 200 seconds stay below the five minutes after which a booking is kept for good.
    for (int second = 0; second < 200; ++second) {
      sameTimes.Advance(1s);
      if (booked) {
        EXPECT_TRUE(AddElapsedTime(sitting.run).ok());
      }
    }
    EXPECT_TRUE(sitting.AnswerRest({{"Q1", "B"}}).ok());
    EXPECT_TRUE(sitting.Finish().ok());
    EXPECT_TRUE(LogTestComplete(sitting.run).ok());
    std::string log = Log();
    // The form's name differs from run to run, so it is replaced by a fixed text before the logs
    // are compared.
    log.replace(log.find(sitting.run.instancePath), sitting.run.instancePath.size(), "ti");
    const std::string results = test::ReadFile("ada.rsl");
    DeleteWorkFiles(sitting.run);
    return std::pair(log, results);
  };
  const auto unbooked = take(false);
  const auto booked = take(true);
  EXPECT_EQ(booked.first, unbooked.first);
  EXPECT_EQ(booked.second, unbooked.second);
  // One record is from when the item was first shown and one from when it was left.
  EXPECT_EQ(CountOf(booked.first, "item>0>Q1>"), 2u) << booked.first;
}

// In whole-test delivery a section's limit bounds one stay: the bookings of every few seconds go
// on counting against it, and the one that stays for good, after five minutes, starts it afresh.
TEST_F(Clock, ASectionsLimitCountsAStayAcrossItsBookings) {
  main.Set(TimeLimit, 60).Set(SessionTimeLimit, 600);
  main.Section("All").Set(TimeLimit, 10).Choices("Q", 2);
  Publish();
  Sitting first;
  ASSERT_OK(first.Start());
  const auto stay = [&](int seconds) {
    for (int second = 0; second < seconds; ++second) {
      clock.Advance(1s);
      ASSERT_OK(AddElapsedTime(first.run));
    }
  };
  stay(298);
  // The section's 10 minutes are 600 seconds, of which 302 are left. Three seconds later the stay
  // has passed five minutes, and the full 600 are there again.
  EXPECT_EQ(Left(first, IntervalSeconds(first.run)), std::pair(600 - 298, TimeUpReason::None));
  stay(3);
  EXPECT_EQ(Left(first, IntervalSeconds(first.run)), std::pair(600, TimeUpReason::None));
}

// The session's limit follows the clock, whereas the limits of section and test are charged with
// the seconds passed in.
TEST_F(Clock, ASessionRunsOnWhileTheDriverIsDown) {
  main.Set(TimeLimit, 5).Set(SessionTimeLimit, 600);
  main.Section("All").Set(TimeLimit, 10).Choices("Q", 2);
  Publish();
  Sitting first;
  ASSERT_OK(first.Start());
  // 600 minutes are 36000 seconds, and the 400 extra seconds are not taken off them.
  EXPECT_EQ(GetRemainingTime(first.run, 400, SectionLimit::Ignore).seconds, 36000);
  EXPECT_EQ(Left(first, 400), std::pair(200, TimeUpReason::None));
  EXPECT_EQ(Left(first, 600), std::pair(0, TimeUpReason::Section));
  first.run.inCommentPeriod = true;
  // In the comment period the test's 5 minutes count instead of the section's 10: 300 - 400 =
  // -100.
  EXPECT_EQ(Left(first, 400), std::pair(-100, TimeUpReason::Test));

  clock.Advance(10h);
  Sitting second;
  ASSERT_OK(second.Start());
  // The ten hours are just the 600 minutes of the session, so nothing is left although nobody was
  // at the test.
  EXPECT_EQ(Left(second), std::pair(0, TimeUpReason::Session));
}

}  // namespace
}  // namespace krv

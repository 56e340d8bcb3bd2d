/*
 * Sends mail through a mail library that is looked up and loaded at run time, then reads the
 * message back from an outbox folder. The fixture prepares a run with a candidate and a test, but
 * leaves the library out, so a test that wants to send must install it first. Failures are told
 * apart by the step at which they occur: locating, loading or sending.
 */
#include "driver/shell/mail.h"

#include <gmock/gmock.h>

#include "platform/libraries/mail/nxmail.h"
#include "platform/system/directory.h"
#include "platform/system/path.h"
#include "samples/builder/candidate.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using testing::HasSubstr;
using testing::Not;

struct DriverMail : testing::Test {
  DriverMail() {
    samples::TestFile file;
    file.Test("Main", "Capitals").Section("S").Choices("Q", 1);
    run.test = samples::OpenSample(file);
    run.options.language = "enu";
    run.candidate.AddCandidateField("stu_id", "FEDCBA98");
    run.candidate.AddCandidateField("location", "Amsterdam");
  }

  static void InstallLibrary() {
    test::WriteFile(nxmail::kLibraryName, test::ReadFile(test::BinFile(nxmail::kLibraryName)));
  }
  static std::string Sent() {
    // The outbox lies below the Windows directory. Anything but exactly one message gives an empty
    // text, so a stray second message makes the checks fail.
    const std::string outbox = sys::WindowsDirectory() + "/outbox/";
    const auto files = sys::FindFiles(outbox + "*");
    return files.size() == 1 ? test::ReadFile(outbox + files.front().name) : "";
  }

  krv::Run run;
};

TEST_F(DriverMail, ACommandsMailNamesTheCandidateAndTheTest) {
  InstallLibrary();
  ASSERT_TRUE(SendTestMail(run, {"Lab", "Done", "Body", ""}));
  // The location is cut to eight characters, which turns "Amsterdam" into "Amsterda".
  for (const char* line : {"Subject: Done\n", "Application: Lab\n", "Kind: Generic\n",
                           "Code: Unknown\n", "Numbers: 2 0\n", "Location: Amsterda\n",
                           "Language: enu\n", "Test-File: sample\n", "Test: Capitals\n"}) {
    EXPECT_THAT(Sent(), HasSubstr(line));
  }
  EXPECT_THAT(Sent(), testing::ContainsRegex("Student: (FEDCBA98|fedcba98)"));
}

TEST_F(DriverMail, TheErrorLogGoesAsAnAttachment) {
  InstallLibrary();
  // The log does not exist yet, so sending fails at the attachment. This attempt must leave no
  // message, or Sent() would find two after the next one.
  const MailStatus withoutLog = SendErrorLogMail(run, "Invoice: 7", "krv.err");
  EXPECT_EQ(withoutLog.error().step, MailFailure::Step::Send);
  EXPECT_EQ(withoutLog.error().code, static_cast<int>(nxmail::MailError::AttachmentUnreadable));

  test::WriteFile("krv.err", "failures");
  ASSERT_TRUE(SendErrorLogMail(run, "Invoice: 7", "krv.err"));
  for (const char* text : {"Subject: Test Driver Exception\n", "Kind: Log\n", "krv.err"}) {
    EXPECT_THAT(Sent(), HasSubstr(text));
  }
  // A log mail does not name the test, although the run has one open.
  EXPECT_THAT(Sent(), Not(HasSubstr("Capitals")));
}

TEST_F(DriverMail, AMissingOrBrokenLibraryIsReported) {
  EXPECT_EQ(SendTestMail(run, {}).error().step, MailFailure::Step::Locate);
  // A file of the right name is enough to pass the first step, so the failure moves on to loading.
  test::WriteFile(nxmail::kLibraryName, "no library");
  EXPECT_EQ(SendTestMail(run, {}).error().step, MailFailure::Step::Load);
}

}  // namespace
}  // namespace krv

/*
 * Loads the mail library as a program would, calls its entry points by name with a fixed-layout
 * request, and checks the message that comes out. With no sendmail program set, a message ends up
 * as a file in the outbox folder; UseSendmail sets a shell script in its place, which can record
 * what it is given or fail. Outbox and Decode read the results back without the library's help.
 */
#include "platform/libraries/mail/nxmail.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "platform/system/bytes.h"
#include "platform/system/directory.h"
#include "platform/system/file.h"
#include "platform/system/library.h"
#include "platform/system/path.h"
#include "platform/system/profile.h"
#include "tests/support/desktop/program.h"
#include "tests/support/sandbox.h"

namespace nxmail {
namespace {

using testing::HasSubstr;
using testing::Not;

class Mail : public testing::Test {
 protected:
  int Call(const char* entryPoint, MailRequest* request) const {
    return library_.Find<EntryPoint>(entryPoint)(request);
  }
  // Takes the request by value, so each call passes a fresh copy and a test can send the same one
  // twice.
  MailError Send(MailRequest request) const { return MailError{Call(kSendName, &request)}; }

  static std::vector<std::string> Outbox() {
    const std::string folder = sys::WindowsDirectory() + "/outbox/";
    std::vector<std::string> messages;
    for (const sys::FileInfo& file : sys::FindFiles(folder + "*")) {
      messages.push_back(test::ReadFile(folder + file.name));
    }
    return messages;
  }

  // The contents of the part with that header, as a standard decoder reads them.
  static std::string Decode(const std::string& message, std::string_view header) {
    // Goes from the part's header to the blank line that ends its headers. The part then runs up
    // to the next line starting with two dashes, which Base64 text cannot contain.
    const size_t start = message.find("\n\n", message.find(header));
    test::WriteFile("part", message.substr(start, message.find("\n--", start) - start));
    return test::RunProgram({"base64", "-d", "part"}).output;
  }

  static void UseSendmail(const std::string& script) {
    test::WriteFile("sendmail", "#!/bin/sh\n" + script);
    chmod("sendmail", S_IRWXU);
    ASSERT_TRUE(sys::WriteProfileString(sys::kWinIni, "mail", "To", "staff@example.org"));
    ASSERT_TRUE(sys::WriteProfileString(sys::kWinIni, "mail", "Sendmail", "sendmail"));
  }

  static constexpr MailError kSent{0};
  // Stays loaded for the whole test, since the functions found in it are called from Send.
  sys::Library library_ = *sys::Library::Load(test::BinFile(kLibraryName));
};

TEST_F(Mail, ReadsEveryFieldFromItsOffsetAndKeepsTheMessageInTheOutbox) {
  std::string bytes;
  // The count passes 255 and starts over, so every byte value occurs, including zero and line
  // breaks.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i);
  test::WriteFile("logs/krv.err", bytes);
  const sys::TextHandle body("Invoice: 7\nCaf\xE9\n.\n");
  // The record is built byte by byte and not through the struct's fields, so a field at the wrong
  // offset shows up under the wrong header. The widths add up to the 586 that the first field
  // states: 464 up to the two I16 values, 8 for the two numbers, 108 for the six texts, 4 for the
  // body's handle and 2 at the end.
  sys::ByteWriter record;
  record.U16(586).Padded("TD", 32).Padded("LOCATION", 8).Padded("Log", 32).Padded("", 40);
  record.Padded("Exception", 66).Padded("LOGS\\KRV.ERR", 260).Padded("Unknown", 20).I16(2).I16(0);
  record.U32(0xABC).U32(0x12).Padded("SUBSCRIB", 8).Padded("S1", 8).Padded("enu", 8);
  record.Padded("demo", 32).Padded("155", 20).Padded("Title", 32).U32(body.value()).U16(0);
  MailRequest request;
  record.data().copy(reinterpret_cast<char*>(&request), sizeof request);

  // One day after the epoch, hence 2 January. The clock gives both messages the same time, so
  // their file names cannot rest on it alone.
  const sys::FakeClock clock(86'400);
  EXPECT_EQ(Call(kInitName, &request), 0);
  EXPECT_EQ(Send(request), kSent);
  EXPECT_EQ(Send(request), kSent);

  ASSERT_EQ(Outbox().size(), 2);
  const std::string message = Outbox().front();
  EXPECT_THAT(message, testing::StartsWith(
                           "Date: 2 Jan 1970 00:00:00 +0000\nFrom: krv@localhost\n"
                           "Subject: Exception\nX-Nx-Application: TD\nX-Nx-Location: LOCATION\n"
                           "X-Nx-Kind: Log\nX-Nx-Code: Unknown\nX-Nx-Numbers: 2 0\n"
                           "X-Nx-Student: abc\nX-Nx-Registration: 12\nX-Nx-Subscriber: SUBSCRIB\n"
                           "X-Nx-Series: S1\nX-Nx-Language: enu\nX-Nx-Test-File: demo\n"
                           "X-Nx-Resource-Version: 155\nX-Nx-Test: Title\nMIME-Version: 1.0\n"));
  // The body arrives as UTF-8 with CRLF line ends, and a line with just a dot is kept.
  EXPECT_EQ(Decode(message, "text/plain"), "Invoice: 7\r\nCaf\xC3\xA9\r\n.\r\n");
  // The file was found in spite of its case, while the name in the message keeps the request's
  // spelling without its folder.
  EXPECT_EQ(Decode(message, "filename=\"KRV.ERR\""), bytes);
}

TEST_F(Mail, NoFieldAddsAHeaderOrAnArgument) {
  // The script saves its arguments and its input, so the test sees exactly what a real sendmail
  // would get.
  UseSendmail("echo \"$@\" > arguments; cat > message");
  test::WriteFile("a\"\nBcc; b", "x");
  MailRequest request;
  request.subject = "-oQ\r\nBcc: thief@example.org";
  request.test = "Caf\xE9\nBcc: x";
  request.attachment = "a\"\nBcc; b";

  EXPECT_EQ(Send(request), kSent);
  // With -t sendmail takes the recipients from the headers, so a line starting with Bcc would add
  // one. A subject that looks like an option must not turn up here either.
  EXPECT_EQ(test::ReadFile("arguments"), "-t -i\n");
  const std::string message = test::ReadFile("message");
  // Carriage return and line feed each become a space, which gives the two before "Bcc".
  EXPECT_THAT(message, HasSubstr("\nTo: staff@example.org\nSubject: -oQ  Bcc: thief"));
  EXPECT_THAT(message, HasSubstr("X-Nx-Test: =?UTF-8?B?Q2Fmw6kgQmNjOiB4?=\n"));
  // In a file name the quote, line feed, semicolon and space are percent-encoded.
  EXPECT_THAT(message, HasSubstr("filename*=UTF-8''a%22%0ABcc%3B%20b\n"));
  EXPECT_THAT(message, Not(HasSubstr("\nBcc")));
  EXPECT_TRUE(Outbox().empty());
}

TEST_F(Mail, AMessageThatSendmailRefusesIsReportedAndKept) {
  UseSendmail("exit 75");
  EXPECT_EQ(Send({}), MailError::SendmailFailed);
  ASSERT_TRUE(sys::RemoveFile("sendmail"));
  EXPECT_EQ(Send({}), MailError::SendmailFailed);
  // One message is kept for the program that failed and one for the program that was not there.
  EXPECT_EQ(Outbox().size(), 2);
}

TEST_F(Mail, WhatCannotBeSentGivesItsCodeAndLeavesNothing) {
  EXPECT_NE(Call(kInitName, nullptr), 0);
  // One byte short of the 586 that the record takes.
  EXPECT_EQ(Send({.size = 585}), MailError::BadRequest);
  // One above a handle in use, so it stands for no text.
  EXPECT_EQ(Send({.body = sys::TextHandle("gone").value() + 1}), MailError::BadRequest);
  EXPECT_EQ(Send({.attachment = {"missing"}}), MailError::AttachmentUnreadable);
  const sys::FileFaultInjector fullDisk([](sys::FileOperation operation, const std::string&) {
    // Only writing fails, so Outbox can still look for a partly written message.
    return operation == sys::FileOperation::Write ? std::errc::no_space_on_device : std::errc{};
  });
  EXPECT_EQ(Send({}), MailError::OutboxUnwritable);
  EXPECT_TRUE(Outbox().empty());
}

}  // namespace
}  // namespace nxmail

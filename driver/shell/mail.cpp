/*
 * Loads the mail library, fills one request and sends it, giving back the step that failed
 * together with a code. Both public functions go through Send, which does the common work and
 * calls back for the fields that differ between a test's mail and the error log's. Nothing is kept
 * between two mails.
 */
#include "driver/shell/mail.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/common/file_names.h"
#include "platform/libraries/mail/nxmail.h"
#include "platform/system/library.h"
#include "platform/system/path.h"

namespace krv {
namespace {

using nxmail::MailRequest;
using Step = MailFailure::Step;

constexpr int16_t kTestMailNumber = 2;
constexpr int kHexadecimal = 16;

MailStatus Failed(Step step, int code = 0) {
  return sys::Unexpected<MailFailure>{{step, code}};
}

// A field that the candidate's record lacks becomes an empty text, or 0 as a number. The two ids
// are read as hexadecimal, so "1F" gives 31, and reading stops at the first character that is no
// hexadecimal digit.
void FillCandidate(MailRequest& request, const Run& run) {
  const auto text = [&](std::string_view name) {
    return run.CandidateFieldText(name).value_or("");
  };
  const auto number = [&](std::string_view name) {
    return static_cast<uint32_t>(std::strtoul(text(name).c_str(), nullptr, kHexadecimal));
  };
  request.location = text("location");
  request.stu_id = number("stu_id");
  request.reg_id = number("reg_id");
  request.subsc = text("subsc");
  request.series = text("series");
}

// `fillRest` comes after the library's initialisation, which wants an empty request.
MailStatus Send(const Run& run, const MailTexts& texts,
                const std::function<void(MailRequest&)>& fillRest) {
  const auto path = LocateFile(nxmail::kLibraryName);
  if (!path) return Failed(Step::Locate);
  const auto library = sys::Library::Load(*path);
  // The loader's own error goes along as the code, while the steps before and after it report 0.
  if (!library) return Failed(Step::Load, static_cast<int>(library.error()));
  const auto initialize = library->Find<nxmail::EntryPoint>(nxmail::kInitName);
  const auto send = library->Find<nxmail::EntryPoint>(nxmail::kSendName);
  // Both entry points are looked up before either is called, so a library that lacks one is never
  // initialised.
  if (!initialize || !send) return Failed(Step::FindEntryPoint);

  MailRequest request;
  if (const int code = initialize(&request)) return Failed(Step::Initialize, code);
  // Must live until the send call returns, since the request holds only what value() gives.
  const sys::TextHandle body{std::string(texts.body)};
  request.application = texts.application;
  request.subject = texts.subject;
  request.attachment = texts.attachment;
  request.body = body.value();
  FillCandidate(request, run);
  // Runs last, so a caller may also replace the fields set above.
  fillRest(request);
  if (const int code = send(&request)) return Failed(Step::Send, code);
  return {};
}

}  // namespace

MailStatus SendTestMail(const Run& run, const MailTexts& texts) {
  return Send(run, texts, [&](MailRequest& request) {
    const TestData& test = run.test;
    request.kind = "Generic";
    request.code = "Unknown";
    request.numbers[0] = kTestMailNumber;
    request.language = run.options.language;
    request.testFile = sys::StemOf(test.instance.resourcePath);
    request.resourceVersion = std::to_string(test.instance.resourceVersion);
    // A test without a title goes by its name.
    request.test = test.settings.title.empty() ? test.instance.testName : test.settings.title;
  });
}

MailStatus SendErrorLogMail(const Run& run, std::string_view body, std::string_view logFile) {
  // Takes nothing from run.test, so it does not depend on a test being open.
  return Send(run, {"TD", "Test Driver Exception", body, logFile},
              [](MailRequest& request) { request.kind = "Log"; });
}

}  // namespace krv

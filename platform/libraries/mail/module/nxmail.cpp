// The mail library's entry points: a message goes to sendmail, or stays in the outbox.
#include "platform/libraries/mail/nxmail.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/libraries/mail/module/compose.h"
#include "platform/system/clock.h"
#include "platform/system/directory.h"
#include "platform/system/file.h"
#include "platform/system/format.h"
#include "platform/system/path.h"
#include "platform/system/posix_process.h"
#include "platform/system/profile.h"

namespace nxmail {
namespace {

using MailStatus = sys::Expected<void, MailError>;

constexpr std::string_view kSection = "mail";
constexpr std::string_view kDefaultSendmail = "/usr/sbin/sendmail";
constexpr std::string_view kOutbox = "outbox";
constexpr std::chrono::seconds kSendmailLimit{30};

// The size is compared before other fields are read, so a request of another layout is turned
// away.
bool IsValid(const MailRequest* request) {
  return request && request->size == kRequestSize;
}

// The recipients are read from the message, so the arguments never vary.
bool HandToSendmail(std::string_view program, std::string_view message) {
  const sys::IoResult<std::string> path = sys::HostPath(program);
  // A file in memory holds the whole message at once, where a pipe could fill up and block. It
  // needs no name on disk.
  const sys::Descriptor input(memfd_create("message", MFD_CLOEXEC));
  // pwrite leaves the file position at 0, so the child reads from the start without a rewind. A
  // short write counts as failure.
  if (!path || pwrite(input.get(), message.data(), message.size(), 0) != std::ssize(message)) {
    return false;
  }
  // With -i, a line holding a single dot does not end the message.
  const sys::IoResult<pid_t> child = sys::Spawn({*path, "-t", "-i"}, {.input = input.get()});
  if (!child) return false;
  if (const std::optional<int> status = sys::WaitForChild(*child, kSendmailLimit)) {
    return *status == 0;
  }
  kill(*child, SIGKILL);
  // Collects the killed child, which would otherwise remain as a zombie.
  sys::WaitForChild(*child);
  return false;
}

// The name is reserved first, so that two programs never take the same.
sys::IoResult<std::string> ReserveOutboxName() {
  const std::string folder = sys::JoinPath(sys::WindowsDirectory(), kOutbox);
  const sys::IoStatus made = sys::MakeDirectory(folder);
  if (!made && made.error() != std::errc::file_exists) return sys::Unexpected{made.error()};
  const sys::DateTime now = sys::ToLocalTime(sys::Now());
  // Only a taken name moves the serial on: if 1 exists for this second, 2 is tried. Another error
  // ends the search, as a further number would not help.
  for (int serial = 1;; ++serial) {
    const std::string name =
        sys::Format("%s/%04d%02d%02d-%02d%02d%02d-%d.eml", folder, now.year, now.month, now.day,
                    now.hour, now.minute, now.second, serial);
    // The empty file stays behind as the reservation until KeepInOutbox replaces it.
    const sys::IoResult<sys::File> file = sys::File::Open(name, sys::OpenMode::CreateNew);
    if (file) return name;
    if (file.error() != std::errc::file_exists) return sys::Unexpected{file.error()};
  }
}

MailStatus KeepInOutbox(std::string_view message) {
  if (const sys::IoResult<std::string> name = ReserveOutboxName()) {
    if (sys::ReplaceFile(*name, message)) return {};
    // Takes the reservation back, so that no empty message is left in the outbox. The send has
    // failed already, so the result of the removal changes nothing.
    static_cast<void>(sys::RemoveFile(*name));
  }
  return sys::Unexpected{MailError::OutboxUnwritable};
}

// The body and the attachment are fetched before anything is sent or stored, so a bad handle or an
// unreadable file leaves no message behind.
MailStatus Send(const MailRequest& request) {
  const sys::Profile settings = sys::Profile::Load(sys::kWinIni);
  Letter letter{.from = settings.GetString(kSection, "From"),
                .to = settings.GetString(kSection, "To")};
  if (request.body != 0) {
    std::optional<std::string> body = sys::TextHandle::Resolve(request.body);
    if (!body) return sys::Unexpected{MailError::BadRequest};
    letter.body = std::move(*body);
  }
  if (!request.attachment.text().empty()) {
    sys::IoResult<std::string> contents = sys::ReadFile(request.attachment.text());
    if (!contents) return sys::Unexpected{MailError::AttachmentUnreadable};
    letter.attachment = std::move(*contents);
  }

  // Without a recipient the outbox is the destination, and storing the message there counts as
  // success.
  if (letter.to.empty()) {
    if (letter.from.empty()) letter.from = "krv@localhost";
    return KeepInOutbox(ComposeMessage(request, letter));
  }
  const std::string message = ComposeMessage(request, letter);
  if (HandToSendmail(settings.GetString(kSection, "Sendmail", kDefaultSendmail), message))
    return {};
  // The caller learns of the failure even though a copy is kept. SendmailFailed therefore means
  // the message is in the outbox, and OutboxUnwritable that it is not.
  TRY(KeepInOutbox(message));
  return sys::Unexpected{MailError::SendmailFailed};
}

}  // namespace

// Only checks the request and keeps nothing, so nxMailSend does not depend on an earlier call.
extern "C" int nxMailInit(MailRequest* request) {
  return IsValid(request) ? 0 : static_cast<int>(MailError::BadRequest);
}

extern "C" int nxMailSend(MailRequest* request) {
  if (!IsValid(request)) return static_cast<int>(MailError::BadRequest);
  const MailStatus status = Send(*request);
  return status ? 0 : static_cast<int>(status.error());
}

}  // namespace nxmail

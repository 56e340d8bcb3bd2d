// Makes a standard mail message (RFC 5322, MIME) of a request.
#pragma once

#include <optional>
#include <string>

#include "platform/libraries/mail/nxmail.h"

namespace nxmail {

// Texts are in the active code page. An empty address leaves its header to sendmail.
struct Letter {
  std::string from;
  std::string to;
  std::string body;
  std::optional<std::string> attachment;  // the file's contents
};

// Lines end in LF, as local mail programs expect. No text can begin a header or a part.
std::string ComposeMessage(const MailRequest& request, const Letter& letter);

}  // namespace nxmail

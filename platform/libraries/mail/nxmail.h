// What callers of the mail library need. They load it by name and look its two entry points up:
//
//   nxmail::MailRequest request;
//   library.Find<nxmail::EntryPoint>(nxmail::kInitName)(&request);
//   const sys::TextHandle body(text);
//   request.subject = "Results";
//   request.body = body.value();
//   library.Find<nxmail::EntryPoint>(nxmail::kSendName)(&request);
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/system/text_handle.h"

namespace nxmail {

inline constexpr char kLibraryName[] = "nxmail.dll";
inline constexpr char kInitName[] = "nxMailInit";
inline constexpr char kSendName[] = "nxMailSend";
inline constexpr uint16_t kRequestSize = 586;

// A text cut, or padded with zeros, to its width. One that fills the width has no terminator.
template <size_t kWidth>
struct Field {
  Field& operator=(std::string_view text) {
    std::fill(bytes + text.copy(bytes, kWidth), bytes + kWidth, '\0');
    return *this;
  }
  std::string_view text() const { return {bytes, std::find(bytes, bytes + kWidth, '\0')}; }

  char bytes[kWidth] = {};
};

#pragma pack(push, 2)
struct MailRequest {
  uint16_t size = kRequestSize;
  Field<32> application;
  Field<8> location;
  Field<32> kind;
  Field<40> reserved;
  Field<66> subject;
  Field<260> attachment;  // a file name, or empty
  Field<20> code;
  int16_t numbers[2] = {};  // passed on to the recipient as they stand
  uint32_t stu_id = 0;
  uint32_t reg_id = 0;
  Field<8> subsc;
  Field<8> series;
  Field<8> language;
  Field<32> testFile;
  Field<20> resourceVersion;
  Field<32> test;
  uint32_t body = 0;  // the value of a sys::TextHandle, or 0
  uint16_t spare = 0;
};
#pragma pack(pop)
static_assert(sizeof(MailRequest) == kRequestSize);

// Both entry points give 0, or the number of a MailError.
using EntryPoint = int(MailRequest*);
enum class MailError {
  BadRequest = 1,
  AttachmentUnreadable = 2,
  OutboxUnwritable = 3,
  SendmailFailed = 4,
};

}  // namespace nxmail

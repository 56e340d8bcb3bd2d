/*
 * Builds a mail message as one string: the header lines, the body as a base64 text part, the
 * attachment, if any, as a second part, and the closing boundary. Texts come in the active code
 * page and leave as UTF-8 or encoded ASCII. Header values lose their control characters or have
 * them encoded on the way, and part contents are base64, which is what keeps a text from starting
 * a header or part of its own. Apart from the date, the result depends on the arguments and the
 * active code page.
 */
#include "platform/libraries/mail/module/compose.h"

#include <time.h>

#include <algorithm>

#include "platform/system/ascii.h"
#include "platform/system/clock.h"
#include "platform/system/code_page.h"
#include "platform/system/format.h"
#include "platform/system/path.h"

namespace nxmail {
namespace {

// Both parts are in base 64, which has no '_', so neither can contain this.
constexpr std::string_view kBoundary = "=_nxmail_part";
// Makes lines of 76 digits. It must stay a multiple of 3, or padding would appear in the middle of
// the contents.
constexpr size_t kBytesPerLine = 57;
// Tested before a character is added, so a word can run over: 29 bytes plus a three-byte character
// make 32, which is 44 digits and, with 12 characters of framing, 56. RFC 2047 allows 75.
constexpr size_t kBytesPerEncodedWord = 30;

// Bits enter on the right and leave six at a time from the left; old ones drop off the top of the
// integer. "M" is 01001101: 010011 gives T, the remaining 01 becomes 010000 and gives Q, and the
// padding makes "TQ==".
std::string Base64(std::string_view bytes) {
  constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  constexpr int kDigitBits = 6;
  std::string text;
  uint32_t bits = 0;
  int count = 0;
  for (const unsigned char byte : bytes) {
    bits = bits << 8 | byte;
    for (count += 8; count >= kDigitBits; count -= kDigitBits) {
      text += kDigits[(bits >> (count - kDigitBits)) % kDigits.size()];
    }
  }
  // Two or four bits are left over when the length is not a multiple of 3; zeros fill them up to a
  // digit.
  if (count > 0) text += kDigits[(bits << (kDigitBits - count)) % kDigits.size()];
  while (text.size() % 4 != 0) text += '=';
  return text;
}

bool IsPrintable(char c) {
  return c >= ' ' && c <= '~';
}

// Line breaks become blanks, so the value cannot end its header line. The unsigned parameter keeps
// bytes from 0x80 up out of the replacement.
std::string OnOneLine(std::string_view text) {
  std::string line(text);
  std::ranges::replace_if(
      line, [](unsigned char c) { return c < ' '; }, ' ');
  return line;
}

// RFC 2047: short words, each of whole characters.
std::string HeaderText(std::string_view text) {
  const std::string line = OnOneLine(text);
  // A plain text with "=?" in it is encoded too, or a reader could take it for an encoded word.
  if (std::ranges::all_of(line, IsPrintable) && line.find("=?") == line.npos) return line;
  std::string words;
  for (std::string_view rest = line; !rest.empty();) {
    std::string word;
    while (!rest.empty() && word.size() < kBytesPerEncodedWord) {
      // Measured in the active code page before conversion, so a two-byte character is not torn
      // between words.
      const size_t length = sys::CharacterLength(rest);
      word += sys::ToUtf8(rest.substr(0, length));
      rest.remove_prefix(length);
    }
    // The line break and blank fold the header. Readers drop white space between neighbouring
    // encoded words, so the text joins up again.
    words += sys::Format("=?UTF-8?B?%s?=%s", Base64(word), rest.empty() ? "" : "\n ");
  }
  return words;
}

// RFC 2231, for a name that cannot simply stand between quotes.
std::string FileNameParameter(std::string_view name) {
  // A quote would end the quoted string and a backslash would escape what follows it.
  const auto isPlain = [](char c) { return IsPrintable(c) && c != '"' && c != '\\'; };
  if (std::ranges::all_of(name, isPlain)) return sys::Format("filename=\"%s\"", name);
  std::string parameter = "filename*=UTF-8''";
  // A name that is already valid UTF-8 is kept, so it is not converted twice.
  for (const char c : sys::IsUtf8(name) ? std::string(name) : sys::ToUtf8(name)) {
    const bool literal = sys::IsLetter(c) || sys::IsDigit(c) || c == '.';
    // The cast keeps a negative char from printing as more than two hex digits.
    parameter += literal ? std::string(1, c) : sys::Format("%%%02X", static_cast<uint8_t>(c));
  }
  return parameter;
}

// The names must be English whatever the locale.
std::string DateText() {
  constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  constexpr int kFirstYear = 1900;
  const time_t now = sys::Now();
  tm utc{};
  gmtime_r(&now, &utc);
  return sys::Format("%d %s %d %02d:%02d:%02d +0000", utc.tm_mday, kMonths[utc.tm_mon],
                     kFirstYear + utc.tm_year, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

std::string Headers(const MailRequest& request, const Letter& letter) {
  // Zero means no number; the empty value then drops the header below.
  const auto id = [](uint32_t value) { return value ? sys::Format("%x", value) : ""; };
  const std::pair<std::string_view, std::string> headers[] = {
      {"Date", DateText()},
      {"From", sys::ToUtf8(OnOneLine(letter.from))},
      {"To", sys::ToUtf8(OnOneLine(letter.to))},
      {"Subject", HeaderText(request.subject.text())},
      {"X-Nx-Application", HeaderText(request.application.text())},
      {"X-Nx-Location", HeaderText(request.location.text())},
      {"X-Nx-Kind", HeaderText(request.kind.text())},
      {"X-Nx-Code", HeaderText(request.code.text())},
      {"X-Nx-Numbers", sys::Format("%d %d", request.numbers[0], request.numbers[1])},
      {"X-Nx-Student", id(request.stu_id)},
      {"X-Nx-Registration", id(request.reg_id)},
      {"X-Nx-Subscriber", HeaderText(request.subsc.text())},
      {"X-Nx-Series", HeaderText(request.series.text())},
      {"X-Nx-Language", HeaderText(request.language.text())},
      {"X-Nx-Test-File", HeaderText(request.testFile.text())},
      {"X-Nx-Resource-Version", HeaderText(request.resourceVersion.text())},
      {"X-Nx-Test", HeaderText(request.test.text())},
      {"MIME-Version", "1.0"},
      {"Content-Type", sys::Format("multipart/mixed; boundary=\"%s\"", kBoundary)},
  };
  std::string text;
  for (const auto& [name, value] : headers) {
    // Empty values lose their header, From and To included. The numbers are written even when both
    // are 0.
    if (!value.empty()) text += sys::Format("%s: %s\n", name, value);
  }
  return text;
}

// The leading line break belongs to the boundary. Before the first part it also makes the blank
// line that ends the message headers.
std::string Part(std::string_view headers, std::string_view contents) {
  std::string part =
      sys::Format("\n--%s\n%s\nContent-Transfer-Encoding: base64\n\n", kBoundary, headers);
  for (size_t at = 0; at < contents.size(); at += kBytesPerLine) {
    part += Base64(contents.substr(at, kBytesPerLine)) + '\n';
  }
  return part;
}

// MIME wants CR LF inside encoded text, whatever ending the lines came with. The last line gets
// one too.
std::string CanonicalText(std::string_view text) {
  std::string canonical;
  for (const std::string_view line : sys::SplitLines(text)) canonical += sys::ToUtf8(line) + "\r\n";
  return canonical;
}

}  // namespace

std::string ComposeMessage(const MailRequest& request, const Letter& letter) {
  std::string message = Headers(request, letter);
  message += Part("Content-Type: text/plain; charset=UTF-8", CanonicalText(letter.body));
  // An attached file without contents still makes a part; just an unset attachment makes none.
  if (letter.attachment) {
    message += Part("Content-Type: application/octet-stream\nContent-Disposition: attachment; " +
                        FileNameParameter(sys::FileNameOf(request.attachment.text())),
                    *letter.attachment);
  }
  return message + sys::Format("\n--%s--\n", kBoundary);
}

}  // namespace nxmail

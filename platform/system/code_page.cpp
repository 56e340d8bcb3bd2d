/*
 * Converts text between code pages and UTF-8 through iconv, and measures, classifies and changes
 * the case of characters in a code page. Plain ASCII skips iconv. A character that cannot be
 * converted becomes a question mark, so conversions have no error result. The active code page is
 * one value for the program, taken from WIN.INI on first use unless it was set before, while the
 * converters are kept per thread.
 */
#include "platform/system/code_page.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

#include "platform/system/ascii.h"
#include "platform/system/profile.h"

namespace sys {
namespace {

// Serves lookups both ways, and is also the list of code pages accepted from WIN.INI.
constexpr std::pair<CodePage, CharacterSet> kCharacterSets[] = {
    {CodePage::Western, CharacterSet::Ansi},
    {CodePage::Oem, CharacterSet::Oem},
    {CodePage::ShiftJis, CharacterSet::ShiftJis},
    {CodePage::Gb2312, CharacterSet::Gb2312},
    {CodePage::Hangeul, CharacterSet::Hangeul},
    {CodePage::Big5, CharacterSet::Big5},
    {CodePage::EasternEurope, CharacterSet::EasternEurope},
    {CodePage::Russian, CharacterSet::Russian},
};
constexpr char kUtf8[] = "UTF-8";
constexpr char kWide[] = "WCHAR_T";
// iconv then writes a letter that the target lacks as its nearest one, by the rules of the locale
// in use when it converts.
constexpr char kBestFit[] = "//TRANSLIT";
constexpr size_t kMostBytesPerCharacter = 4;

std::optional<CodePage> activeCodePage;

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
}

bool IsDoubleByte(CodePage page) {
  return page == CodePage::ShiftJis || page == CodePage::Gb2312 || page == CodePage::Hangeul ||
         page == CodePage::Big5;
}

// In Shift-JIS the bytes 0xA0 to 0xDF are not lead bytes, as half-width katakana take one byte:
// 0xB1 is a whole character there.
bool IsLeadByte(unsigned char byte, CodePage page) {
  const bool isKatakana = page == CodePage::ShiftJis && byte >= 0xA0 && byte <= 0xDF;
  return IsDoubleByte(page) && byte >= 0x81 && byte <= 0xFE && !isKatakana;
}

bool IsUtf8Continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

std::string EncodingName(CodePage page) {
  return "CP" + std::to_string(static_cast<int>(page));
}

class Converter {
 public:
  Converter(const std::string& from, const std::string& to)
      : handle_(iconv_open(to.c_str(), from.c_str())), fromUtf8_(from == kUtf8) {}
  // Two copies would close the same handle.
  Converter(const Converter&) = delete;
  ~Converter() {
    if (IsOpen()) iconv_close(handle_);
  }

  std::string Convert(std::string_view text) const {
    // A pair of encodings that iconv does not know leaves the text as it was.
    if (!IsOpen()) return std::string(text);
    std::string result(text.size() * kMostBytesPerCharacter, '\0');
    char* in = const_cast<char*>(text.data());
    char* out = result.data();
    size_t inLeft = text.size();
    size_t outLeft = result.size();
    // On an error iconv has moved the pointers up to the offending character, so the loop puts in
    // a question mark and resumes behind it.
    while (inLeft > 0 && iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
      if (errno == E2BIG) break;
      *out++ = '?';
      --outLeft;
      // A UTF-8 character is skipped whole: the three bytes of a euro sign that the target lacks
      // give one question mark. From other encodings one byte is skipped at a time.
      do {
        ++in;
        --inLeft;
      } while (fromUtf8_ && inLeft > 0 && IsUtf8Continuation(*in));
    }
    result.resize(result.size() - outLeft);
    return result;
  }

 private:
  bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  iconv_t handle_;
  bool fromUtf8_;
};

std::string Convert(std::string_view text, const std::string& from, const std::string& to) {
  // An iconv handle carries conversion state and must not be used by two threads at once. The
  // best-fit target has a name of its own, hence a separate converter.
  thread_local std::map<std::string, Converter> converters;
  return converters.try_emplace(from + '>' + to, from, to).first->second.Convert(text);
}

locale_t UnicodeLocale() {
  // Made once and kept for the life of the program. It is null where the system lacks this locale,
  // so callers test it.
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return unicode;
}

// The Unicode locale knows the nearest letters; the program's own may be "C", which knows none.
std::string FromUtf8BestFit(std::string_view utf8, CodePage page) {
  if (IsAscii(utf8)) return std::string(utf8);
  // uselocale affects the calling thread alone. Without the Unicode locale the conversion runs
  // under the present one.
  const locale_t previous = UnicodeLocale() ? uselocale(UnicodeLocale()) : nullptr;
  std::string converted = Convert(utf8, kUtf8, EncodingName(page) + kBestFit);
  if (previous) uselocale(previous);
  return converted;
}

// The character that a byte of the active code page stands for; none for a lead byte.
std::optional<wchar_t> WideCharacter(char byte) {
  const std::string wide = Convert({&byte, 1}, EncodingName(ActiveCodePage()), kWide);
  wchar_t character;
  // A byte that cannot be converted comes back as a question mark one byte long, which is not the
  // size of a wide character.
  if (wide.size() != sizeof character) return std::nullopt;
  std::memcpy(&character, wide.data(), sizeof character);
  return character;
}

char ChangeLetterCase(char byte, bool upper) {
  if (IsAscii({&byte, 1})) return upper ? AsciiUpper(byte) : AsciiLower(byte);
  const std::optional<wchar_t> letter = WideCharacter(byte);
  if (!UnicodeLocale() || !letter) return byte;
  const wchar_t changed =
      upper ? towupper_l(*letter, UnicodeLocale()) : towlower_l(*letter, UnicodeLocale());
  const std::string text = Convert({reinterpret_cast<const char*>(&changed), sizeof changed}, kWide,
                                   EncodingName(ActiveCodePage()));
  // The new letter counts only if the code page has it as a single byte. In code page 1252 the
  // capital of the micro sign is a Greek letter that the page lacks, so the byte stays.
  return text.size() == 1 && text != "?" ? text.front() : byte;
}

std::string ChangeCase(std::string_view text, bool upper) {
  std::string result(text);
  for (size_t i = 0, length; i < text.size(); i += length) {
    length = CharacterLength(text.substr(i));
    // Two-byte characters are stepped over, because their second byte can look like a letter: 0x83
    // 0x61 in Shift-JIS ends in the code of "a". The length of the text does not change.
    if (length == 1) result[i] = ChangeLetterCase(text[i], upper);
  }
  return result;
}

}  // namespace

CodePage ActiveCodePage() {
  if (!activeCodePage) {
    // Finding WIN.INI may itself ask for the code page.
    activeCodePage = CodePage::Western;
    // A number that is absent or not in the table leaves the Western page in force.
    const int number = GetProfileInt(kWinIni, "intl", "CodePage", 0);
    for (const auto& [page, set] : kCharacterSets) {
      if (static_cast<int>(page) == number) activeCodePage = page;
    }
  }
  return *activeCodePage;
}

void SetActiveCodePage(CodePage page) {
  activeCodePage = page;
}

CharacterSet CharacterSetOf(CodePage page) {
  for (const auto& [known, set] : kCharacterSets) {
    if (known == page) return set;
  }
  return CharacterSet::Ansi;
}

CodePage CodePageOf(CharacterSet set) {
  for (const auto& [page, known] : kCharacterSets) {
    if (known == set) return page;
  }
  // An unlisted character set follows the active page, while CharacterSetOf falls back to a fixed
  // one.
  return ActiveCodePage();
}

std::string ToUtf8(std::string_view text, CodePage page) {
  return IsAscii(text) ? std::string(text) : Convert(text, EncodingName(page), kUtf8);
}

std::string FromUtf8(std::string_view utf8, CodePage page) {
  return IsAscii(utf8) ? std::string(utf8) : Convert(utf8, kUtf8, EncodingName(page));
}

bool IsUtf8(std::string_view text) {
  // Malformed bytes come back from the round trip as question marks, so the result differs from
  // the text.
  return IsAscii(text) || Convert(text, kUtf8, kUtf8) == text;
}

std::string OemToAnsi(std::string_view text) {
  // The East Asian pages serve as both OEM and ANSI, so there is nothing to convert.
  if (IsDoubleByte(ActiveCodePage())) return std::string(text);
  return FromUtf8(ToUtf8(text, CodePage::Oem));
}

std::string AnsiToOem(std::string_view text) {
  if (IsDoubleByte(ActiveCodePage())) return std::string(text);
  // Letters that the OEM page lacks become their nearest ones here; OemToAnsi turns those it
  // cannot place into question marks.
  return FromUtf8BestFit(ToUtf8(text), CodePage::Oem);
}

size_t CharacterLength(std::string_view text, CodePage page) {
  if (text.size() < 2) return text.size();
  // A lead byte at the end of the text or before a zero counts as one, so a terminator is not
  // swallowed. An empty text gives 0.
  return IsLeadByte(text[0], page) && text[1] != '\0' ? 2 : 1;
}

// Gives the longest start of at most that many bytes that splits no character: two two-byte
// characters with a limit of 3 give 2 bytes. The length 0 at the end of the text stops the loop.
std::string_view WholeCharacters(std::string_view text, size_t most) {
  size_t end = 0;
  for (size_t length; (length = CharacterLength(text.substr(end))) > 0 && end + length <= most;) {
    end += length;
  }
  return text.substr(0, end);
}

bool IsAnsiLetter(char byte) {
  if (IsAscii({&byte, 1})) return IsLetter(byte);
  const std::optional<wchar_t> character = WideCharacter(byte);
  // A lone lead byte is no letter, and without the Unicode locale no byte beyond ASCII is.
  return UnicodeLocale() && character && iswalpha_l(*character, UnicodeLocale());
}

std::string AnsiUpper(std::string_view text) {
  return ChangeCase(text, true);
}
std::string AnsiLower(std::string_view text) {
  return ChangeCase(text, false);
}

}  // namespace sys

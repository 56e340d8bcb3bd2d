/*
 * Fills caption texts, copies files and changes the current directory. Apart from
 * AppendResourceString, which passes on the failure of the string lookup, failures come back as a
 * plain false. Only CopyFile tells the user about one, through CopyFailed.
 */
#include "driver/shell/krvutils.h"

#include "driver/shell/help_contexts.h"
#include "engine/common/alert.h"
#include "platform/system/directory.h"
#include "platform/system/file.h"
#include "platform/system/path.h"
#include "platform/system/resources.h"

namespace krv {
namespace {

// The mark is taken before the alert, so restoring it drops whatever the error stack gained
// meanwhile. Returns false so that callers can return its result directly.
bool CopyFailed(Message message, std::string_view path) {
  const ErrorStackMark mark;
  ShowAlert(AlertIcon::Exclamation, help::kCopyFailed, message, path);
  mark.Restore();
  return false;
}

}  // namespace

Status AppendResourceString(std::string& buffer, Message string) {
  buffer += TRY(RequireString(string));
  return {};
}

std::string FillCaptionPlaceholders(const TextRules& rules, size_t size, std::string_view pattern,
                                    std::initializer_list<std::string_view> texts) {
  std::string caption;
  // With the texts "3" and "10", "%1 of %2" becomes "3 of 10". Steps go by whole characters, so a
  // byte inside a longer character is not taken for '%'. A '%' at the very end is dropped, and one
  // before anything but 1 to 9 just yields that character. Inserted texts are not scanned again.
  for (size_t at = 0; at < pattern.size();) {
    const bool escaped = pattern[at] == '%';
    if (escaped && ++at == pattern.size()) break;
    const size_t next = rules.AdvanceChar(pattern, at);
    if (escaped && pattern[at] >= '1' && pattern[at] <= '9') {
      const size_t index = pattern[at] - '1';
      // A placeholder without a text, such as "%3" when two are given, leaves nothing.
      if (index < texts.size()) caption += texts.begin()[index];
    } else {
      caption += pattern.substr(at, next - at);
    }
    at = next;
  }
  return std::string(rules.Prefix(caption, size > 0 ? size - 1 : 0));
}

bool CopyFile(std::string_view source, std::string_view target) {
  const auto file = sys::File::Open(source, sys::OpenMode::Read, sys::Share::DenyWrite);
  if (!file.ok()) return CopyFailed(Message::CannotOpenFileToCopy, source);
  // Comes after the open, so a source that cannot be opened fails even when it is its own target.
  if (sys::IsSameFile(source, target)) return true;

  // The whole source is in memory before the target is touched, so a read error cannot damage the
  // target.
  const auto contents = file->ReadAll();
  if (!contents.ok()) return CopyFailed(Message::CannotReadFileToCopy, source);
  const sys::IoStatus written = sys::ReplaceFile(target, *contents);
  if (written.ok()) return true;
  const bool cutShort = written.error() == std::errc::no_space_on_device ||
                        written.error() == std::errc::file_too_large ||
                        written.error() == std::errc::io_error;
  return CopyFailed(cutShort ? Message::CannotCopyFile : Message::CannotCreateCopy, target);
}

bool ChangeDirectory(std::string_view path) {
  std::string directory(path);
  // On Windows "C:" alone means the current directory of that drive, hence the added backslash.
  if (directory.size() == 2 && directory[1] == ':') directory += '\\';
  return sys::SetCurrentDirectory(directory).ok();
}

}  // namespace krv

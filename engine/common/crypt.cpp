/*
 * Shifts printable characters around a ring of 95, by an amount taken from the key at the
 * character's file offset. Text must therefore be decrypted at the offset it was encrypted for.
 * LoadCipherKey looks up the key for a role and returns a cipher ready for use.
 */
#include "engine/common/crypt.h"

#include <algorithm>

#include "platform/system/path.h"
#include "platform/system/profile.h"

namespace krv {
namespace {

constexpr int kFirstPrintable = ' ';
constexpr int kPrintableCount = 95;

constexpr std::string_view kKeyFile = "krv.ini";
constexpr std::string_view kKeySection = "Keys";
// Indexed by the value of KeyRole, so both must keep the same order.
constexpr std::string_view kKeyNames[] = {"Instance", "CandidateData", "ResponseLog"};

bool IsPrintable(char c) {
  return c >= kFirstPrintable && c < kFirstPrintable + kPrintableCount;
}

char Rotate(char c, int shift) {
  if (!IsPrintable(c)) return c;
  // The remainder wraps the ring: '~' is 94 places from the space, and a shift of 1 gives 95 % 95
  // = 0, the space.
  return static_cast<char>(kFirstPrintable + (c - kFirstPrintable + shift) % kPrintableCount);
}

}  // namespace

bool Cipher::SetCipherKey(std::string_view key) {
  // Checked before the assignment, so a refused key leaves the old one in force.
  if (!std::ranges::all_of(key, IsPrintable)) return false;
  key_ = key;
  return true;
}

int Cipher::ShiftAt(int64_t offset) const {
  return key_.empty() ? 0 : key_[offset % key_.size()] - kFirstPrintable;
}

char Cipher::EncryptChar(char plain, int64_t offset) const {
  return Rotate(plain, ShiftAt(offset));
}

char Cipher::DecryptChar(char stored, int64_t offset) const {
  // The rest of the full turn undoes the shift without a negative remainder: 94 is undone by 1.
  return Rotate(stored, kPrintableCount - ShiftAt(offset));
}

std::string Cipher::EncryptString(std::string_view plain, int64_t offset) const {
  std::string stored(plain);
  for (char& c : stored) c = EncryptChar(c, offset++);
  return stored;
}

std::string Cipher::DecryptString(std::string_view stored, int64_t offset) const {
  std::string plain(stored);
  for (char& c : plain) c = DecryptChar(c, offset++);
  return plain;
}

Result<Cipher> LoadCipherKey(KeyRole role) {
  const auto findIn = [role](std::string_view file) {
    return sys::Profile::Load(file).Find(kKeySection, kKeyNames[static_cast<int>(role)]);
  };
  std::optional<std::string> key = findIn(kKeyFile);
  if (!key) key = findIn(sys::JoinPath(sys::ProgramDirectory(), kKeyFile));

  Cipher cipher;
  // SetCipherKey accepts an empty key, which would leave the text unencrypted, so it is refused
  // here.
  if (!key || key->empty() || !cipher.SetCipherKey(*key)) return Fail(Message::BadCipherKey);
  return cipher;
}

}  // namespace krv

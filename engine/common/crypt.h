// The cipher of the field files, and the settings that hold its keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/common/failure.h"

namespace krv {

// Shifts each printable character by the key's character for its place in the file; other bytes
// pass unchanged. It keeps no position, so a file can be read or written from any offset.
class Cipher {
 public:
  // Without a key: changes nothing.
  Cipher() = default;

  // An empty text clears the key. Refuses one with a character outside 32 to 126.
  [[nodiscard]] bool SetCipherKey(std::string_view key);

  char EncryptChar(char plain, int64_t offset) const;
  char DecryptChar(char stored, int64_t offset) const;
  // `offset` is that of the first byte.
  std::string EncryptString(std::string_view plain, int64_t offset = 0) const;
  std::string DecryptString(std::string_view stored, int64_t offset = 0) const;

 private:
  int ShiftAt(int64_t offset) const;

  std::string key_;
};

enum class KeyRole { Instance, CandidateData, ResponseLog };

// The key of section [Keys] in krv.ini: the Windows directory's, else that of the file beside the
// program. A missing or unprintable key fails with Message::BadCipherKey, which is not yet shown.
Result<Cipher> LoadCipherKey(KeyRole role);

}  // namespace krv

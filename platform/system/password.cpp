#include "platform/system/password.h"

#include <sodium.h>

namespace sys {

IoResult<std::string> MakePasswordDigest(std::string_view password) {
  const std::string text(password);
  char digest[crypto_pwhash_argon2id_STRBYTES];
  if (sodium_init() < 0 ||
      crypto_pwhash_argon2id_str(digest, text.c_str(), text.size(),
                                 crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                 crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE) != 0) {
    return Unexpected{std::errc::not_enough_memory};
  }
  return std::string(digest);
}

bool IsPasswordDigest(std::string_view stored) {
  return stored.starts_with(crypto_pwhash_argon2id_STRPREFIX);
}

bool MatchesPasswordDigest(std::string_view digest, std::string_view password) {
  const std::string text(password);
  return sodium_init() >= 0 && crypto_pwhash_argon2id_str_verify(std::string(digest).c_str(),
                                                                 text.c_str(), text.size()) == 0;
}

}  // namespace sys

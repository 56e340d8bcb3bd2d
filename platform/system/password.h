// Salted one-way digests of passwords (Argon2id).
#pragma once

#include <string>
#include <string_view>

#include "platform/system/expected.h"

namespace sys {

// Printable ASCII, at most 127 characters, and different each time.
IoResult<std::string> MakePasswordDigest(std::string_view password);
bool IsPasswordDigest(std::string_view stored);
bool MatchesPasswordDigest(std::string_view digest, std::string_view password);

}  // namespace sys

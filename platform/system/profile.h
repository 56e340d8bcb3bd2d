// Ini files. Section and key names match in any case, and the first of two alike counts. A file
// name without a directory means a file in the Windows directory.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/expected.h"

namespace sys {

inline constexpr std::string_view kWinIni = "WIN.INI";

// A profile in memory. Changing it keeps the order and the comments of all else.
class Profile {
 public:
  struct Entry {
    std::string key;
    std::string value;
  };

  explicit Profile(std::string_view text = {});
  // Empty when the file is missing or cannot be read.
  static Profile Load(std::string_view file);

  // A value comes without the blanks and the pair of quotes around it.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view fallback = {}) const;
  int GetInt(std::string_view section, std::string_view key, int fallback) const;
  std::vector<std::string> SectionNames() const;
  std::vector<Entry> Entries(std::string_view section) const;

  // Fails with invalid_argument for a text that would be read back as something else, such as a
  // value with a line break in it.
  IoStatus Set(std::string_view section, std::string_view key, std::string_view value);
  std::string Text() const;

 private:
  struct Section {
    std::string heading;  // as written; empty for the lines before the first heading
    std::vector<std::string> lines;
  };

  std::optional<size_t> IndexOf(std::string_view section) const;

  std::vector<Section> sections_;
};

std::string GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view fallback = {});
int GetProfileInt(std::string_view file, std::string_view section, std::string_view key,
                  int fallback);

// All of an edit reaches the disk or none of it, and two writers lose nothing of each other's.
IoStatus EditProfile(std::string_view file, const std::function<IoStatus(Profile&)>& edit);
IoStatus WriteProfileString(std::string_view file, std::string_view section, std::string_view key,
                            std::string_view value);

}  // namespace sys

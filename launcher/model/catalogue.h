// The installed tests, as the *.tst files of the program directory describe them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brelvak {

struct TestEntry {
  bool IsList() const { return !testlist.empty(); }

  int level = 0;  // 1 for a member of a test list
  int sequence = 0;
  bool hideScore = false;
  bool hidePassFail = false;
  std::string title;
  std::string filename;
  std::string results;
  std::string testlist;
  std::string testname;
  std::string language;
  std::string subscriber;
  std::string series;
  std::string description;
};

// In display order: each test list is followed by its members.
using TestTable = std::vector<TestEntry>;

// Both tell the user what is wrong, and give nothing when the launcher cannot go on.
std::optional<TestTable> LoadTestDefinitions(std::string_view directory);
std::optional<TestEntry> LoadSingleTest(std::string_view directory, std::string_view file);

// The value of a "key = value" line whose first word begins with the key, in any case. Empty when
// there is none.
std::string_view GetKeyValue(std::string_view line, std::string_view key);

}  // namespace brelvak

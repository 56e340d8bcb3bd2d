// Reads a response log and rebuilds a run from it. What fails here fails fatally, and leaves the
// log as it is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/common/field_file.h"
#include "engine/run/run.h"

namespace krv {

// A log as it was found, not yet checked.
struct StoredLog {
  bool HasRecord(std::string_view tag) const;

  std::vector<FieldRecord> records;
  Cipher cipher;
  std::string bytes;  // up to the end marker
};

// Nothing when there is no such file. One that is there and cannot be read is a failure.
Result<std::optional<StoredLog>> ReadResponseLog(const std::string& path);

// What the log says that the run was of.
struct LoggedFiles {
  std::string resourcePath;
  int resourceVersion = 0;
  std::string testName;
  std::string alternativeName;
  std::string instancePath;
  std::string commentStorePath;
};
// Nothing, and no failure, when the log has no such record.
std::optional<LoggedFiles> FindLoggedFiles(const StoredLog& log);
// Checks the two records with which a log starts.
Result<LoggedFiles> ReadLogHeader(const StoredLog& log);

// Applies the records after those two to the opened test. The current item is the last visible one
// that was logged, and stays as it was when there is none.
Status ReplayRecords(Run& run, const StoredLog& log);

}  // namespace krv

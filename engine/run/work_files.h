// The files that a run keeps in the current directory while it lasts. Their names come back from
// the response log, so a name is trusted only when it is one that a run would have chosen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/run/run.h"
#include "platform/system/expected.h"

namespace krv {

std::string ResponseLogPath(std::string_view resourceFile);
// The file whose lock holds the run of that log.
std::string RunLockPath(std::string_view resourceFile);
// Takes the run of the current directory for as long as `run` lives, or its process does: no other
// driver can open it meanwhile. Fails with sys::kSharingViolation while another has it.
sys::IoStatus HoldRun(Run& run);
// One that no file has.
std::optional<std::string> MakeInstanceName();

// "cmt%05d.tmp"
bool IsCommentStoreName(std::string_view path);

// Deletes the log if it is this run's, then the instance file if it was generated, and the comment
// store. A log that cannot be deleted keeps its files. Safe at any stage of the start-up.
void DeleteWorkFiles(Run& run);
// Deletes a log that no run will use, and the generated instance file that it names.
void DeleteSpentLog(std::string_view logPath, std::string_view instancePath);

}  // namespace krv

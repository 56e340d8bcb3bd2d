// Opens a run: a new one, or the one that the response log shows to have been interrupted.
//
//   Run run;
//   run.options = ...;
//   TRY(OpenTestSession(run));
//   ApplyTimeOptions(run, cap, extra);
//   TRY(MarkItemsOnPath(run, kNoItem));
//   TRY(run.restarted ? LogTiming(run) : CreateResponseLog(run));
#pragma once

#include "engine/run/run.h"

namespace krv {

// Reads the candidate data, finds or generates the form, opens the test and replays any log, all
// as run.options say. Fails fatally.
Status OpenTestSession(Run& run);

}  // namespace krv

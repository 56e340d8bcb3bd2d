// Writes the candidate's results into the file that the candidate data names.
#pragma once

#include "engine/run/run.h"

namespace krv {

// An intermediate record is graded "Unfinished".
enum class ResultsRecord { Final, Intermediate };

// For a test that has been scored. The record is written whole or not at all. Fails fatally.
Status WriteResultsFile(const Run& run, ResultsRecord record);

}  // namespace krv

// What a test needs around a resource file: an opened form, and a candidate to take it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/model/candidate_data.h"
#include "engine/model/test_data.h"
#include "samples/builder/test_file.h"

namespace samples {

// Writes "sample.res" and "sample.ins" into the current directory, and opens the form.
krv::TestData OpenSample(const TestFile& file, std::string_view testName = "Main");

// As the launcher writes it. The driver wants a field "invoice".
void WriteCandidateData(std::string_view path, const std::vector<krv::CandidateField>& fields);

}  // namespace samples

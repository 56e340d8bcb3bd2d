// Reads the console tree against an answer key. It reports what is there and judges nothing.
#pragma once

#include "simulation/console/model/console_node.h"

namespace halvorn {

// A section of an ini file, whose keys name properties and whose values label their records.
struct AnswerKey {
  std::string AnswerFile;
  std::string AnswerSection;
};

// From "file, section". A file that is not found under a name with a directory is taken to lie
// above the current directory, which is the candidate's own.
AnswerKey LocateAnswerKey(std::string_view fields);

// The lines of the answer. The root may be null.
StringList BuildAnswer(TConsoleNode* root, const AnswerKey& key);

std::string_view WithoutLeadingBlanks(std::string_view text);

}  // namespace halvorn

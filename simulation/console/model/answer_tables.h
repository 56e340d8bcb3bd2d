// Which field of which node each page and property of an answer key stands for.
#pragma once

#include "simulation/console/model/answer_writer.h"

namespace halvorn {

// Field 0 of a key is the node's path, up to "?"; the page and further names are parted by ".".
std::string_view GetKeyField(std::string_view key, int index);

// Writes the records for a key. False when the node has no such page or property.
bool AnswerProperty(const TConsoleNode& node, std::string_view key, AnswerWriter& out);

}  // namespace halvorn

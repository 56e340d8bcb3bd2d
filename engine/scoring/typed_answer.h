// Rewrites a response by an item's rules and compares a typed one with the accepted answers. What
// fails here fails fatally.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/common/chkchar.h"
#include "engine/common/failure.h"
#include "engine/model/item_entry.h"

namespace krv {

// The response after each rule in turn. With `ignoreCase` the patterns are lower-cased, as the
// response must be.
Result<std::string> MatchPatternAnswer(TextRules text, std::span<const RewriteRule> rules,
                                       bool ignoreCase, std::string response);

// The number, from 1, of the first option that accepts the response; 0 when none does.
Result<int> MatchResponseText(const TestText& text, const ItemEntry& item,
                              std::string_view response);

}  // namespace krv

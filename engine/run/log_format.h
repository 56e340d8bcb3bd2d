// What the writer and the reader of the response log share; docs/formats.md has the records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/common/chkchar.h"
#include "engine/model/item_entry.h"
#include "platform/system/clock.h"

namespace krv {

inline constexpr int kLogVersion = 10;

namespace log_tag {
inline constexpr std::string_view kHeader = "ResponseLog";
inline constexpr std::string_view kFile = "file";
inline constexpr std::string_view kNoRestart = "NoRestart";
inline constexpr std::string_view kTiming = "timing";
inline constexpr std::string_view kTimeInTest = "TimeInTest";
inline constexpr std::string_view kSectionIntro = "SectionIntro";
inline constexpr std::string_view kTimeInSection = "TimeInSection";
inline constexpr std::string_view kItem = "item";
inline constexpr std::string_view kTestStatus = "TestStatus";
inline constexpr std::string_view kTestComplete = "TestComplete";
}  // namespace log_tag

// The response as the results file has it too: a typed one follows its markCount and a '*'.
std::string CountedResponse(TextRules rules, const ItemEntry& item);
// With the marks of a hot-area item. Nothing when they do not fit the field.
std::optional<std::string> EncodeResponse(TextRules rules, const ItemEntry& item);
[[nodiscard]] bool DecodeResponse(std::string_view field, ItemEntry& item);

std::string EncodeScore(float score);

// The reverse of FormatDateTime; an empty text gives 0.
std::optional<sys::Time> ParseLogTime(std::string_view date, std::string_view time);

}  // namespace krv

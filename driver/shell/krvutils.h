// Routines on texts and files that the screens and the commands share. ExpandTemplateText is in
// render/report/template_text.h, and GetReviewRange in engine/run/item_path.h.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/common/chkchar.h"
#include "engine/common/resource_string.h"

namespace krv {

// Fails as RequireString does.
Status AppendResourceString(std::string& buffer, Message string);

// "%1" to "%9" stand for the texts and "%%" for '%'. The result is shorter than `size`.
std::string FillCaptionPlaceholders(const TextRules& rules, size_t size, std::string_view pattern,
                                    std::initializer_list<std::string_view> texts);

// False after an alert, which leaves no record on the error stack and the target as it was.
bool CopyFile(std::string_view source, std::string_view target);
// A drive alone means its root.
bool ChangeDirectory(std::string_view path);

}  // namespace krv

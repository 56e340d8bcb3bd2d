#include "simulation/console/model/answer_builder.h"

#include <algorithm>

#include "platform/system/directory.h"
#include "platform/system/path.h"
#include "platform/system/profile.h"
#include "simulation/console/model/answer_tables.h"

namespace halvorn {
namespace {

// A label is looked up by this much of its key.
constexpr size_t kMaxLabelledKey = 225;

std::string LabelOf(const sys::Profile& file, std::string_view section, std::string_view key) {
  const std::string label = file.GetString(section, key.substr(0, kMaxLabelledKey));
  return label.empty() ? "No_Label" : label.substr(0, kMaxText);
}

}  // namespace

std::string_view WithoutLeadingBlanks(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

AnswerKey LocateAnswerKey(std::string_view fields) {
  const size_t comma = fields.find(',');
  const bool namesFile = comma != fields.npos;
  std::string file(namesFile ? WithoutLeadingBlanks(fields.substr(0, comma)) : "");
  if (sys::DirectoryOf(file).empty() || !sys::IsFile(file)) {
    file.insert(0, sys::DirectoryOf(sys::CurrentDirectory()));
  }
  return {file, std::string(WithoutLeadingBlanks(namesFile ? fields.substr(comma + 1) : fields))};
}

StringList BuildAnswer(TConsoleNode* root, const AnswerKey& key) {
  const sys::Profile file = sys::Profile::Load(key.AnswerFile);
  AnswerWriter out;
  for (const sys::Profile::Entry& entry : file.Entries(key.AnswerSection)) {
    out.SetLabel(LabelOf(file, key.AnswerSection, entry.key));
    const std::string_view path = GetKeyField(entry.key, 0);
    const TConsoleNode* node = root ? FindNodeByPath(path, *root) : nullptr;
    if (!node || !AnswerProperty(*node, entry.key, out)) out.EmitNotAvailableAnswer(path);
  }
  return out.lines();
}

}  // namespace halvorn

#include "launcher/screens/test_list.h"

#include <sstream>

#include "engine/dialogs/fit_text.h"

namespace brelvak {
namespace {

// In average characters.
constexpr int kIndent = 3;
constexpr int kScoreColumn = 6;
constexpr int kGradeColumn = 8;

gui::Font ListFont() {
  int height = 8;
  int bold = 1;
  int characterSet = 0;
  int pitchAndFamily = 0x22;
  std::istringstream shape(sys::LoadString(Text::ListFontShape));
  for (int* field : {&height, &bold, &characterSet, &pitchAndFamily}) {
    if (field == &pitchAndFamily) shape >> std::hex;
    if (int value; shape >> value) *field = value;
  }
  gui::Font font{.face = sys::LoadString(Text::ListFontFace),
                 .height = -height,
                 .weight = bold ? gui::Font::kBold : gui::Font::kNormal,
                 .characterSet = static_cast<sys::CharacterSet>(characterSet)};
  if (font.face.empty()) font.face = gui::DialogFont().face;
  font.SetPitchAndFamily(pitchAndFamily);
  return font;
}

}  // namespace

TestList::TestList(const Launcher& launcher, gui::Window list, Columns columns)
    : launcher_(&launcher), list_(list), columns_(std::move(columns)) {
  list_.SetFont(ListFont());
  ComputeListColumns();
}

void TestList::ComputeListColumns() {
  const gui::Surface surface = list_.GetSurface();
  const int character = surface.Metrics().averageWidth;
  // The longest grade must fit, also beside a scroll bar.
  const int right = list_.ClientRect().width() - gui::metric::kScrollBar;
  const int longestGrade = surface.TextWidth(sys::LoadString(Text::Incomplete)) + character;
  const int grade = right - std::max(kGradeColumn * character, longestGrade);
  const int score = grade - kScoreColumn * character;
  indent_ = kIndent * character;
  titleWidth_ = columns_ ? score - character : right;
  list_.SetTabStops(std::vector{indent_, score, grade});
}

void TestList::AddTestListLine(int line, size_t index) const {
  const TestEntry& entry = launcher_->tests[index];
  const gui::Surface surface = list_.GetSurface();
  const bool isMember = entry.level > 0;
  // Among the scores, a list's line has no columns to make room for.
  const bool isCut = !(columns_ && entry.IsList());
  std::string text =
      isCut ? krv::FitTextToWidth(surface, entry.title, titleWidth_ - (isMember ? indent_ : 0),
                                  sys::LoadString(Text::Ellipsis))
            : entry.title;
  // The first tab stop is the members' indent, which a very short title does not reach.
  if (isMember) {
    text.insert(0, "\t");
  } else if (surface.TextWidth(text) < indent_) {
    text += '\t';
  }
  if (columns_ && !entry.IsList()) text += columns_(entry);
  list_.Insert(line, text, index);
}

void TestList::FillTestList() const {
  list_.Clear();
  for (size_t index = 0; index < launcher_->tests.size(); ++index) {
    if (launcher_->settings.ExpandLists || launcher_->tests[index].level == 0) {
      AddTestListLine(list_.Count(), index);
    }
  }
  list_.Select(0);
}

void TestList::Refresh() const {
  const int selected = list_.Selection();
  for (int line = 0; line < list_.Count(); ++line) {
    const size_t index = list_.RowData(line);
    list_.Remove(line);
    AddTestListLine(line, index);
  }
  list_.Select(selected);
}

const TestEntry* TestList::EntryAt(int line) const {
  return line >= 0 && line < list_.Count() ? &launcher_->tests[list_.RowData(line)] : nullptr;
}

const TestEntry* TestList::Selected() const {
  return EntryAt(list_.Selection());
}

bool TestList::IsOpen(int line) const {
  const TestEntry* next = EntryAt(line + 1);
  return next && next->level > EntryAt(line)->level;
}

void TestList::ToggleTestList() const {
  const int line = list_.Selection();
  if (launcher_->settings.ExpandLists || !EntryAt(line)) return;
  if (IsOpen(line)) {
    while (IsOpen(line)) list_.Remove(line + 1);
    return;
  }
  const TestTable& tests = launcher_->tests;
  int next = line + 1;
  for (size_t index = list_.RowData(line) + 1;
       index < tests.size() && tests[index].level > EntryAt(line)->level; ++index) {
    AddTestListLine(next++, index);
  }
  constexpr int kLinesInView = 2;
  const int wanted = std::min(line + kLinesInView, list_.Count() - 1);
  if (list_.RowRect(wanted).bottom > list_.ClientRect().bottom) {
    list_.SetTopRow(list_.TopRow() + kLinesInView);
  }
}

void TestList::UpdateListButton(gui::Window button, Text forTest) const {
  const TestEntry* entry = Selected();
  const bool acts = entry && !(entry->IsList() && launcher_->settings.ExpandLists);
  button.Enable(acts);
  if (!acts) return;
  const Text forList = IsOpen(list_.Selection()) ? Text::CloseList : Text::OpenList;
  button.SetText(sys::LoadString(entry->IsList() ? forList : forTest));
}

}  // namespace brelvak

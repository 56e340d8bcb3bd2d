#include "simulation/console/pages/filters_page.h"

namespace halvorn {
namespace {

using namespace forms;

enum FilterColumn { kName, kExecutable };

constexpr int kStatusWidth = 55;
constexpr int kNameWidth = 160;
constexpr int kPriorityWidth = 80;
constexpr int kGridHeight = 190;
constexpr int kDetailWidth = 350;

class TFilterProps : public RecordDialog {
 public:
  TFilterProps() : RecordDialog("Filter Properties") {
    const Item name = Entry("&Filter Name:");
    const Item executable = Entry("&Executable:");
    SetContent(Table(name, executable), Buttons(DisabledButton("&Browse...")), Rule(),
               ButtonRow(Help::Disabled));
    RequireAll();
  }
};

}  // namespace

TFormID2009::TFormID2009()
    : grid_{{LoadString(Text::FilterStatusColumn), kStatusWidth},
            {LoadString(Text::FilterNameColumn), kNameWidth},
            {LoadString(Text::PriorityColumn), kPriorityWidth}} {
  grid_.SetHeight(kGridHeight);
  grid_.SetGrowing(true, false);
  SetContent(
      Paragraph("Filters installed here are active for this Web site only.  Filters are "
                "executed in the order listed below:",
                kPageTextWidth),
      Row(Column(up_, down_), grid_, Column(add_, remove_, edit_, DisabledButton("Disabl&e"))),
      details_.With(Table(Row("Filter Name:", Wide(kDetailWidth, filterName_)),
                          Row("Executable:", Wide(kDetailWidth, executable_)),
                          Row("Priority:", priority_))));
  Transfer<WebSiteFields>([this](WebSiteFields&) {
    ShowFilters();
    grid_.SetRow(-1);
  });
  Watch(grid_);
  AddRule([this] { ShowSelection(); });
  On(add_.onClick, [this] { AddFilter(); });
  On(edit_.onClick, [this] { EditFilter(); });
  On(remove_.onClick, [this] { RemoveFilter(); });
  On(up_.onClick, [this] { MoveFilter(MoveButton::kUp); });
  On(down_.onClick, [this] { MoveFilter(MoveButton::kDown); });
}

ParallelLists TFormID2009::Filters() const {
  auto& site = NodeAs<WebSiteFields>();
  return {&site.FilterNames, &site.FilterExecutables};
}

void TFormID2009::ShowFilters() {
  std::vector<Record> rows;
  for (const Record& filter : Filters().records()) {
    rows.push_back({"", filter[kName], priority_.caption()});
  }
  grid_.SetRows(std::move(rows));
}

void TFormID2009::ShowSelection() {
  const ParallelLists filters = Filters();
  const int index = SelectedRecord(grid_);
  const bool selected = filters.Has(index);
  filterName_.SetText(filters.Get(index)[kName]);
  executable_.SetText(filters.Get(index)[kExecutable]);
  details_.SetVisible(selected);
  Enable(selected, remove_, edit_);
  up_.SetEnabled(selected && filters.Has(index - 1));
  down_.SetEnabled(selected && filters.Has(index + 1));
}

void TFormID2009::AddFilter() {
  if (const auto filter = TFilterProps().Ask()) Filters().Append(*filter);
  ShowFilters();
}

void TFormID2009::EditFilter() {
  const int index = SelectedRecord(grid_);
  if (const auto filter = TFilterProps().Ask(Filters().Get(index))) Filters().Set(index, *filter);
  ShowFilters();
}

void TFormID2009::RemoveFilter() {
  Filters().Erase(SelectedRecord(grid_));
  ShowFilters();
}

void TFormID2009::MoveFilter(int step) {
  const int index = SelectedRecord(grid_);
  Filters().Exchange(index, index + step);
  ShowFilters();
  grid_.SetRow(grid_.row() + step);
}

}  // namespace halvorn

// The ISAPI Filters page of a web site.
#pragma once

#include "simulation/console/pages/base_page.h"

namespace halvorn {

class TFormID2009 : public TBasePageForm {
 public:
  TFormID2009();

 private:
  ParallelLists Filters() const;
  void ShowFilters();
  void ShowSelection();
  void AddFilter();
  void EditFilter();
  void RemoveFilter();
  void MoveFilter(int step);

  forms::StringGrid grid_;
  MoveButton up_{MoveButton::kUp};
  MoveButton down_{MoveButton::kDown};
  forms::Button add_{"A&dd..."};
  forms::Button remove_{"&Remove"};
  forms::Button edit_{"Ed&it..."};
  forms::GroupBox details_{"Details"};
  ValueLabel filterName_;
  ValueLabel executable_;
  forms::Label priority_{"*Unknown*"};
};

}  // namespace halvorn

// The HTTP Headers page: content expiration, custom headers and the MIME map.
#pragma once

#include "simulation/console/pages/base_page.h"

namespace halvorn {

class TFormID2006 : public TBasePageForm {
 public:
  TFormID2006();

 private:
  static constexpr int kHoursPerDay = 24;
  static constexpr int kMinutesPerHour = 60;

  forms::Item ExpirationGroup();
  forms::Item HeadersGroup();
  void ShowTime(double moment);
  double ChosenTime() const;
  void AddHeader();
  void EditHeader();
  void RemoveHeader();

  forms::CheckBox expires_{"&Enable Content Expiration"};
  forms::Panel expiration_;
  forms::RadioGroup when_{"Exp&ire Immediately", "E&xpire after", "Expire &on"};
  forms::Edit amount_;
  forms::ComboBox unit_{"Minute(s)", "Hour(s)", "Day(s)"};
  forms::Edit date_;
  forms::Button calendar_{"...", ShowNotAvailable};
  forms::SpinEdit hour_{0, kHoursPerDay - 1};
  forms::SpinEdit minute_{0, kMinutesPerHour - 1};

  forms::ListBox headers_;
  forms::Button add_{"A&dd..."};
  forms::Button edit_{"Edi&t..."};
  forms::Button remove_{"&Remove"};
};

}  // namespace halvorn

#include "simulation/console/pages/headers_page.h"

#include <algorithm>
#include <cmath>

#include "simulation/console/dialogs/file_types.h"

namespace halvorn {
namespace {

using namespace forms;

enum Expiration { kImmediately, kAfter, kOn };

constexpr std::string_view kHeaderSeparator = ": ";
constexpr int kDateWidth = 90;
constexpr int kCalendarWidth = 24;
constexpr int kTimeWidth = 44;  // two digits clear of the arrows

// Add/Edit Custom HTTP Header.
class TFormID2022 : public RecordDialog {
 public:
  TFormID2022() : RecordDialog("Add/Edit Custom HTTP Header") {
    const Item name = Entry("&Custom Header Name:");
    const Item value = Entry("C&ustom Header Value:");
    SetContent(Table(name, value), ButtonRow(Help::Unavailable));
  }

  std::optional<std::string> AskForHeader(const std::string& header) {
    const size_t cut = header.find(kHeaderSeparator);
    const std::string value =
        cut == header.npos ? "" : header.substr(cut + kHeaderSeparator.size());
    const std::optional<Record> parts = Ask({header.substr(0, cut), value});
    if (!parts) return std::nullopt;
    return (parts->front() + std::string(kHeaderSeparator) + parts->back()).substr(0, kMaxText);
  }
};

}  // namespace

TFormID2006::TFormID2006() : TBasePageForm("HTTP Headers") {
  const Item fileTypes = NewButton("&File Types...", [this] {
    auto& node = NodeAs<ServerFields>();
    TFileTypesFrm(node.MimeExtensions, node.MimeTypes).Run();
  });
  SetContent(ExpirationGroup(), HeadersGroup(),
             Row(Group("Content Rating", Row("Describe the content.", Spring(),
                                             UnavailableButton("Edit Rati&ngs..."))),
                 Group("MIME Map", Row("Add MIME types.", Spring(), fileTypes))));
}

Item TFormID2006::ExpirationGroup() {
  Bind(expires_, &ContentFields::EnableContentExpiration);
  Bind(when_, &ContentFields::ContentExpirationType);
  Bind(amount_, &ContentFields::ContentAfterAmount);
  Bind(unit_, &ContentFields::ContentAfterUnit);
  Transfer<ContentFields>([this](ContentFields& node) { ShowTime(node.ContentOn); },
                          [this](ContentFields& node) { node.ContentOn = ChosenTime(); });
  EnableWhen(Ticked(expires_), expiration_);
  EnableWhen(Chosen(when_, kAfter), amount_, unit_);
  EnableWhen(Chosen(when_, kOn), date_, calendar_, hour_, minute_);

  amount_.SetName("Amount");
  unit_.SetName("Unit");
  hour_.SetName("Hour");
  minute_.SetName("Minute");
  date_.SetReadOnly(true);
  date_.onMouseDown = [](const MouseEvent&) { ShowNotAvailable(); };
  expiration_.SetContent(
      Table(Row("&Content should:", when_[kImmediately]),
            Row(Space(0), when_[kAfter], Row(Wide(kDateWidth, amount_), Wide(kDateWidth, unit_))),
            Row(Space(0), when_[kOn],
                Row(Wide(kDateWidth, date_), Wide(kCalendarWidth, calendar_),
                    Wide(kTimeWidth, hour_), Wide(kTimeWidth, minute_))))
          .Spacing(4));
  return Group("Content Expiration", expires_, Indent(expiration_));
}

Item TFormID2006::HeadersGroup() {
  Bind(headers_, &ContentFields::CustomHeaders);
  EnableWhen(Selected(headers_), edit_, remove_);
  On(add_.onClick, [this] { AddHeader(); });
  On(edit_.onClick, [this] { EditHeader(); });
  On(remove_.onClick, [this] { RemoveHeader(); });
  headers_.onDoubleClick = [this] { edit_.Click(); };
  return Group("Custom HTTP Headers", Row(headers_, Column(add_, edit_, remove_)));
}

void TFormID2006::ShowTime(double moment) {
  constexpr int kMinutesPerDay = kHoursPerDay * kMinutesPerHour;
  // Most whole minutes have no exact binary fraction, and may be stored a hair too low.
  constexpr double kSlack = 1e-4;
  const double fraction = std::isfinite(moment) ? std::fabs(std::fmod(moment, 1.0)) : 0;
  const int minutes = std::min<int>(fraction * kMinutesPerDay + kSlack, kMinutesPerDay - 1);
  hour_.SetValue(minutes / kMinutesPerHour);
  minute_.SetValue(minutes % kMinutesPerHour);
}

double TFormID2006::ChosenTime() const {
  return (hour_.value() + static_cast<double>(minute_.value()) / kMinutesPerHour) / kHoursPerDay;
}

void TFormID2006::AddHeader() {
  if (const auto header = TFormID2022().AskForHeader({})) headers_.Add(*header);
}

void TFormID2006::EditHeader() {
  const int index = headers_.index();
  if (const auto header = TFormID2022().AskForHeader(headers_.text())) {
    headers_.SetItem(index, *header);
  }
}

void TFormID2006::RemoveHeader() {
  const int index = headers_.index();
  headers_.Delete(index);
  headers_.SetIndex(index - 1);
}

}  // namespace halvorn

#include "simulation/console/pages/log_sheet.h"

#include <algorithm>

namespace halvorn {
namespace {

using namespace forms;

constexpr gui::Size kPageSize{360, 260};

class TGenLogProps : public TBasePageForm {
 public:
  TGenLogProps() {
    SetContent(Group("New Log Time Period", period_, Indent(Row(size_, unit_))),
               "&Log file directory:",
               Row(EditFor(&SiteFields::LogFileDirectory), DisabledButton("&Browse")),
               Row("Log file name:", fileName_));
    size_.SetName("Log file size");
    Bind(period_, &SiteFields::LogPeriod, [](int32_t period) { return std::min(period, kBySize); });
    Bind(size_, &SiteFields::LogFileSize);
    Transfer<SiteFields>([this](SiteFields& site) { fileName_.SetText(FileNameOf(site)); },
                         [](SiteFields& site) { site.LogFileName = FileNameOf(site); });
    EnableWhen(Chosen(period_, kBySize), size_, unit_);
  }

 private:
  static constexpr int32_t kBySize = 4;
  static constexpr int kLargestSize = 999'999'999;

  static std::string FileNameOf(const SiteFields& site) {
    return site.LogFileName.empty() ? LoadString(Text::DefaultLogFileName) : site.LogFileName;
  }

  RadioGroup period_{"&Daily", "&Weekly", "&Monthly", "&Unlimited file size",
                     "When file &size reaches:"};
  SpinEdit size_{0, kLargestSize};
  Label unit_{"MB"};
  ValueLabel fileName_;
};

constexpr std::string_view kLogFieldCaptions[kLogFieldCount] = {
    "&Date",
    "Ti&me",
    "Client I&P Address",
    "&User Name",
    "&Service Name",
    "Se&rver Name",
    "Server &IP",
    "Server Port",
    "Met&hod",
    "URI St&em",
    "URI &Query",
    "H&ttp Status",
    "Win&32 Status",
    "B&ytes Sent",
    "Bytes Recei&ved",
    "Time Take&n",
    "Prolocal Version",
    "User A&gent",
    "Coo&kie",
    "Re&ferer",
};

class TExtLogProperty : public TBasePageForm {
 public:
  TExtLogProperty() {
    Item columns[] = {Column().Spacing(4), Column().Spacing(4)};
    for (int field = 0; field < kLogFieldCount; ++field) {
      auto& box = Own<CheckBox>(kLogFieldCaptions[field]);
      columns[field >= kLogFieldCount / 2].items.push_back(box);
      Transfer<SiteFields>(
          [&box, field](SiteFields& site) { box.SetChecked(site.ExtendedLogFields[field]); },
          [&box, field](SiteFields& site) { site.ExtendedLogFields[field] = box.checked(); });
    }
    SetContent(Group("Extended Logging Options", Row(columns[0], Spring(), columns[1], Spring())));
  }
};

class TODBCLogProperty : public TBasePageForm {
 public:
  TODBCLogProperty() {
    SetContent(Group("ODBC Logging Options", "ODBC Da&ta Source Name (DSN)",
                     EditFor(&SiteFields::OdbcDsn), "Ta&ble", EditFor(&SiteFields::OdbcTable),
                     "&User Name", EditFor(&SiteFields::OdbcUserName), "&Password",
                     EditFor<PasswordEdit>(&SiteFields::OdbcPassword)));
  }
};

}  // namespace

TLogPropertys::TLogPropertys() : Sheet(kPageSize, TabChange::Validated) {}

bool SetupLogSheet(TConsoleNode& site, int32_t logKind, TLogPropertys& sheet) {
  const auto setup = [&](Text caption, std::vector<Sheet::Tab> tabs) {
    sheet.Setup(LoadString(caption), std::move(tabs), site, nullptr);
    return true;
  };
  const Sheet::Tab general = TabOf<TGenLogProps>(Text::GeneralPropertiesTab);
  switch (logKind) {
    case kServerLog:
      return setup(Is<TFTPNode>(&site) ? Text::FtpLoggingCaption : Text::WebLoggingCaption,
                   {general});
    case kOdbcLog:
      return setup(Text::OdbcLoggingCaption, {TabOf<TODBCLogProperty>(Text::OdbcPropertiesTab)});
    case kExtendedLog:
      return setup(Text::ExtendedLoggingCaption,
                   {general, TabOf<TExtLogProperty>(Text::ExtendedPropertiesTab)});
    default: return false;
  }
}

}  // namespace halvorn

/*
 * Builds the pages for bandwidth, performance, master properties and FTP messages. The bandwidth
 * group comes from a shared base, which binds the controls and returns the layout for the derived
 * constructor to place. The computer page also opens a nested property sheet on one of the
 * computer's master nodes, which is given the computer as its parent only for as long as that
 * sheet is in use.
 */
#include "simulation/console/pages/service_pages.h"

#include "platform/system/scope_exit.h"
#include "simulation/console/dialogs/file_types.h"
#include "simulation/console/pages/property_sheet.h"

namespace halvorn {
namespace {

using namespace forms;

constexpr int kIndentedTextWidth = 390;
constexpr int kBusiestTuning = 2;
constexpr int kSliderIndent = 30;
constexpr int kWebService = 0;

}  // namespace

// Binds as well as lays out, so a page calls it once, from its constructor. The explanation and
// the limit sit together in one panel, so a single rule enables both.
Item ThrottlingPage::ThrottlingGroup(std::string_view explanation) {
  Bind(throttling_, &ServerFields::LimitNetworkUse);
  Bind(maximum_, &ServerFields::MaxNetworkUse);
  EnableWhen(Ticked(throttling_), limits_);
  return Group(
      "Bandwidth", throttling_,
      Indent(limits_.With(Paragraph(explanation, kIndentedTextWidth),
                          Row("Ma&ximum network use:", Wide(kNumberWidth, maximum_), "KB/S"))));
}

TFormID2031::TFormID2031() : ThrottlingPage("Performance") {
  SetContent(
      Group(
          "Performance Tuning",
          "&Tune your Web site performance based on the number of hits expected per day.",
          Row(Space(kSliderIndent), tuning_, Space(kSliderIndent)),
          Row("Fewer than 10,000", Spring(), "Fewer than 100,000", Spring(), "More than 100,000")),
      ThrottlingGroup("Limit the network bandwidth that this Web site may use. This value takes "
                      "the place of the one set for the computer."),
      Group("Connection Configuration",
            CheckFor("HTTP &Keep-Alives Enabled", &WebSiteFields::KeepAlives)));
  // The greatest position is 2, which gives three positions, 0 to 2, one for each of the captions
  // under the slider.
  tuning_.SetMaxValue(kBusiestTuning);
  tuning_.SetGrowing(true, false);
  Bind(tuning_, &WebSiteFields::PerformanceTuning);
}

// The button handlers keep a reference to the file dialogs, which must therefore outlive the page.
TFormID129::TFormID129(FileDialogs& files) {
  const Item fileTypes = NewButton("&File Types...", [this] {
    auto& computer = NodeAs<TComputerNode>();
    TFileTypesFrm(computer.MimeExtensions, computer.MimeTypes).Run();
  });
  SetContent(
      Group("Master Properties",
            Paragraph("Every site that is created on this computer starts with these properties.",
                      kPageTextWidth),
            Row("&Master Properties:", service_,
                NewButton("&Edit...", [this, &files] { EditMaster(files); }))),
      ThrottlingGroup("Limit the network bandwidth that all the Web and FTP sites on this "
                      "computer may use."),
      Group("Computer MIME Map", Row("Set the MIME types for all the Web sites on this computer.",
                                     Spring(), fileTypes)));
}

void TFormID129::EditMaster(FileDialogs& files) {
  auto& computer = NodeAs<TComputerNode>();
  // The choice in the combo box is read at the click and is not stored in a node. Index 0 is the
  // first entry, the web service. The cast gives both branches a common base type, since the
  // masters are separate members.
  TConsoleNode& master = service_.index() == kWebService
                             ? static_cast<TConsoleNode&>(computer.MasterWWW)
                             : computer.MasterFTP;
  master.BorrowParent(&computer);
  // Detaches the master on every way out, exceptions included. The sheet is declared later and so
  // is destroyed first, while the parent is still set.
  const sys::ScopeExit detach([&] { master.BorrowParent(nullptr); });
  master.SetName(computer.Name());
  TPropertyBase sheet(files);
  if (SetupPropertySheet(master, true, sheet)) sheet.ShowModal();
}

TFormFTPMsgs::TFormFTPMsgs() {
  SetContent(Group("FTP Site Messages", "&Welcome:", EditFor<Memo>(&FtpSiteFields::WelcomeMessage),
                   "E&xit:", EditFor(&FtpSiteFields::ExitMessage),
                   "&Maximum Connections:", EditFor(&FtpSiteFields::MaxConnectionsMessage)));
}

}  // namespace halvorn

/*
 * Builds the first page of a web or FTP site. The shared base transfers the description and
 * address, binds the connection and logging fields, and offers both groups as ready layouts. The
 * derived constructors arrange these with the identification controls and add their own port
 * checks. The web page also keeps its SSL port in step with the chosen address and exchanges
 * values with a dialog for further identities.
 */
#include "simulation/console/pages/site_pages.h"

#include "simulation/console/dialogs/identities.h"
#include "simulation/console/pages/log_sheet.h"

namespace halvorn {
namespace {

using namespace forms;

// The values double as indexes into the radio group, so their order must match its captions.
enum ConnectionChoice : int32_t { kUnlimited, kLimited };

}  // namespace

SitePage::SitePage(std::string_view caption) : TBasePageForm(caption) {
  Transfer<TWwwAndFtpNode>(
      [this](TWwwAndFtpNode& site) {
        description_.SetText(site.Name());
        FillAddressCombo(site, address_);
        SelectAddress(address_, site.IPAddress);
      },
      [this](TWwwAndFtpNode& site) {
        site.SetName(description_.text());
        site.IPAddress = NormalizeUnassignedAddress(address_.text());
      });
  Bind(port_, &SiteFields::TCPPort);
  // Reduces the stored number to one of the two buttons: 0 selects the first, and any other value,
  // such as 3, selects the second.
  Bind(limited_, &SiteFields::SiteConnectionType,
       [](int32_t type) { return type == kUnlimited ? kUnlimited : kLimited; });
  Bind(limit_, &SiteFields::ConnectionLimit);
  Bind(timeout_, &SiteFields::ConnectionTimeout);
  Bind(logging_, &SiteFields::EnableLogging);
  Bind(format_, &SiteFields::LogFormat);
  EnableWhen(Chosen(limited_, kLimited), limit_, limitUnit_);
  EnableWhen(Ticked(logging_), formatLabel_, format_, logProperties_);
  limit_.SetName("Connection limit");
}

Item SitePage::ConnectionsGroup() {
  return Group(
      "Connections",
      Table(limited_[kUnlimited], Row(limited_[kLimited], Wide(kNumberWidth, limit_), limitUnit_),
            Row("Co&nnection Timeout:", Wide(kNumberWidth, timeout_), "seconds")));
}

Item SitePage::LoggingGroup() {
  return Group("Logging", logging_, Indent(Row(formatLabel_, format_, logProperties_)));
}

void SitePage::EditLogging() {
  // Takes the format now chosen in the combo box, even if the page has not been saved yet. No
  // sheet is shown when the setup returns false.
  TLogPropertys sheet;
  if (SetupLogSheet(*Node, format_.index(), sheet)) sheet.ShowModal();
}

TFormID2000::TFormID2000() : SitePage("Web Site") {
  SetContent(Group("Web Site Identification",
                   Table(Row("De&scription:", description_),
                         Row("&IP Address:", address_,
                             NewButton("A&dvanced...", [this] { EditIdentities(); })),
                         Row("&TCP Port:", Row(Wide(kNumberWidth, port_), Space(12),
                                               "SS&L Port:", Wide(kNumberWidth, sslPort_))))),
             ConnectionsGroup(), LoggingGroup());
  Bind(sslPort_, &WebSiteFields::SSLPort);
  address_.onChange = [this] {
    // An address without a known SSL port leaves the typed one alone.
    if (const auto port = SslPortOf(NodeAs<TWWWNode>(), address_.text())) sslPort_.SetText(*port);
  };
}

bool TFormID2000::ValidatePage() {
  // The TCP port is checked first, and a failure there ends the check. The SSL port may be empty,
  // but is checked once it has text.
  return CheckPort(port_.text(), Text::WwwConfiguration) &&
         (sslPort_.empty() || CheckPort(sslPort_.text(), Text::WwwConfiguration));
}

void TFormID2000::EditIdentities() {
  auto& site = NodeAs<TWWWNode>();
  // Hands over what is typed now, so the dialog does not start from the values last loaded. After
  // Cancel the early return leaves the controls untouched; otherwise the node's new values are
  // read back into them.
  site.IPAddress = address_.text();
  site.TCPPort = port_.text();
  site.SSLPort = sslPort_.text();
  if (!TAdvWebFrm().RunOn(site)) return;
  SelectAddress(address_, site.IPAddress);
  port_.SetText(site.TCPPort);
  sslPort_.SetText(site.SSLPort);
}

TFormID2000Ftp::TFormID2000Ftp() : SitePage("Ftp Site") {
  SetContent(Group("Identification",
                   Table(Row("De&scription:", description_), Row("&IP Address:", address_),
                         Row("&TCP Port:", Wide(kNumberWidth, port_)))),
             ConnectionsGroup(), LoggingGroup(), Buttons(UnavailableButton("Cu&rrent Sessions")));
}

bool TFormID2000Ftp::ValidatePage() {
  return CheckPort(port_.text(), Text::FtpConfiguration);
}

}  // namespace halvorn

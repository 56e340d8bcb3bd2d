/*
 * Gathers the identities of a web site into two grids and splits them up again on OK. The site
 * keeps its main identity in single fields and the others in parallel lists, while in the first
 * grid record 0 is the main one and the rest follow. Each grid works on its own copy of the
 * records, gets new or changed ones from an editor callback that runs a modal dialog, and fires
 * onChange, from which the form decides whether OK is enabled.
 */
#include "simulation/console/dialogs/identities.h"

namespace halvorn {
namespace {

using namespace forms;

enum IdentityColumn { kAddress, kPort, kHostHeader };

constexpr int kAddressWidth = 120;
constexpr int kPortWidth = 70;
constexpr int kHostHeaderWidth = 190;
constexpr int kGridHeight = 100;

ParallelLists AdditionalIdentities(TWWWNode& site) {
  // Holds pointers to the site's own lists, so a write through the result changes the site. The
  // order of the lists must match IdentityColumn.
  return {&site.IdentityAddresses, &site.IdentityPorts, &site.IdentityHostHeaders};
}

ParallelLists SslIdentities(TWWWNode& site) {
  return {&site.SSLIdentityAddresses, &site.SSLIdentityPorts};
}

class IdentityDialog : public Dialog {
 public:
  // An empty proposal asks for a new identity.
  std::optional<Record> Ask(TConsoleNode& site, const Record& proposal) {
    FillAddressCombo(site, address_);
    // A new identity comes with an empty record, which has no columns to read. The first address
    // then stays selected.
    if (!proposal.empty()) {
      SelectAddress(address_, proposal[kAddress]);
      port_.SetText(proposal[kPort]);
      if (hostHeader_) hostHeader_->SetText(proposal[kHostHeader]);
    }
    if (!Run()) return std::nullopt;
    Record identity{address_.text(), port_.text()};
    // The record has three columns with a host header and two without, which must match the
    // headings of the grid that asked.
    if (hostHeader_) identity.push_back(hostHeader_->text());
    return identity;
  }

 protected:
  IdentityDialog(std::string_view caption, std::string_view portLabel, bool hasHostHeader)
      : Dialog(caption) {
    Item rows = Table(Row("I&P Address:", Wide(kFieldWidth, address_)),
                      Row(portLabel, Wide(kNumberWidth, port_)));
    // The edit exists only in the variant with host headers, and its presence is what Ask tests
    // later.
    if (hasHostHeader) rows.items.push_back(Row("&Host Header Name:", hostHeader_.emplace()));
    SetContent(Group("Identification", rows), ButtonRow(Help::None));
  }

 private:
  bool Accept() override {
    if (port_.empty()) ShowWarning(Text::PortMissing, Text::IdentityCaption);
    return !port_.empty();
  }

  ComboBox address_;
  Edit port_;
  std::optional<Edit> hostHeader_;
};

struct TAdvWebEdFrm : IdentityDialog {
  TAdvWebEdFrm() : IdentityDialog("Advanced Web Site Identification", "&TCP Port:", true) {}
};

struct TAdvWebSSLEdFrm : IdentityDialog {
  TAdvWebSSLEdFrm() : IdentityDialog("Advanced Web Site SSL Identification", "&SSL Port:", false) {}
};

}  // namespace

std::optional<std::string> SslPortOf(TWWWNode& site, std::string_view address) {
  const ParallelLists identities = SslIdentities(site);
  const int index = identities.Find(address);
  // No entry for the address gives nullopt, which differs from an entry whose port is an empty
  // text.
  if (index < 0) return std::nullopt;
  return identities.Get(index)[kPort];
}

IdentityGrid::IdentityGrid(const Captions& captions,
                           std::initializer_list<StringGrid::Heading> headings, Editor editor)
    : GroupBox(captions.group),
      editor_(std::move(editor)),
      grid_(headings),
      remove_(captions.remove, [this] { RemoveIdentity(); }),
      edit_(captions.edit, [this] {
        if (HasSelection()) EditIdentity();
      }) {
  SetContent(grid_, Buttons(NewButton(captions.add, [this] { AddIdentity(); }), remove_, edit_));
  grid_.SetHeight(kGridHeight);
  // Remove and Edit follow the selection: a row without an address enables neither.
  grid_.onClick = [this] { Enable(HasSelection(), remove_, edit_); };
  grid_.onDoubleClick = [this] {
    if (!FirstRowIsEmpty()) EditIdentity();
  };
}

void IdentityGrid::SetIdentities(std::vector<Record> identities) {
  identities_ = std::move(identities);
  grid_.SetRows(identities_);
  // Loading leaves no row selected, so both buttons start disabled.
  grid_.SetRow(-1);
  Enable(false, remove_, edit_);
}

bool IdentityGrid::HasSelection() const {
  return SelectedRecord(grid_) >= 0 && !grid_.cell(kAddress, grid_.row()).empty();
}

bool IdentityGrid::FirstRowIsEmpty() const {
  return identities_.empty() || identities_.front()[kAddress].empty();
}

void IdentityGrid::Changed() {
  grid_.SetRows(identities_);
  Enable(HasSelection(), remove_, edit_);
  Fire(onChange);
}

void IdentityGrid::AddIdentity() {
  const std::optional<Record> identity = editor_({});
  if (!identity) return;
  // FirstRowIsEmpty is also true for an empty list, which has no front to overwrite, so that case
  // is tested first.
  if (identities_.empty() || !FirstRowIsEmpty()) {
    identities_.push_back(*identity);
  } else {
    identities_.front() = *identity;
  }
  Changed();
}

void IdentityGrid::EditIdentity() {
  const int index = SelectedRecord(grid_);
  // A double-click can arrive here with no record selected, so the index is checked again before
  // it is used.
  if (index < 0 || index >= std::ssize(identities_)) return;
  Record& selected = identities_[index];
  const std::optional<Record> identity = editor_(selected);
  if (!identity) return;
  selected = *identity;
  Changed();
}

void IdentityGrid::RemoveIdentity() {
  if (!HasSelection()) return;
  // HasSelection has ruled out a negative index. Removing record 0 of the first grid moves record
  // 1 into its place, and SaveIdentities then stores that one as the main identity of the site.
  identities_.erase(identities_.begin() + SelectedRecord(grid_));
  Changed();
}

// The editor callbacks dereference Node only when a button is used, by which time RunOn has set
// it. Constructing the form without a node is therefore fine, but it must be run with RunOn.
TAdvWebFrm::TAdvWebFrm()
    : NodeDialog("Advanced Multiple Web Site Configuration"),
      plain_({"Multiple identities for this Web Site", "&Add", "&Remove", "&Edit..."},
             {{LoadString(Text::IpAddressColumn), kAddressWidth},
              {LoadString(Text::TcpPortColumn), kPortWidth},
              {LoadString(Text::HostHeaderColumn), kHostHeaderWidth}},
             [this](const Record& proposal) { return TAdvWebEdFrm().Ask(*Node, proposal); }),
      secure_({"M&ultiple SSL identities for this Web Site", "A&dd", "Rem&ove", "Ed&it..."},
              {{LoadString(Text::IpAddressColumn), kAddressWidth},
               {LoadString(Text::SslPortColumn), kPortWidth}},
              [this](const Record& proposal) { return TAdvWebSSLEdFrm().Ask(*Node, proposal); }) {
  SetContent(plain_, secure_, ButtonRow(Help::Disabled, "Help"));
  Transfer<TWWWNode>([this](TWWWNode& site) { LoadIdentities(site); },
                     [this](TWWWNode& site) { SaveIdentities(site); });
  // OK stays disabled until one of the grids changes, and after that it needs a first plain record
  // with an address. SaveIdentities counts on this, since at(0) throws on an empty list.
  ok_.SetEnabled(false);
  plain_.onChange = secure_.onChange = [this] {
    ok_.SetEnabled(!plain_.identities().empty() && !plain_.identities()[0][kAddress].empty());
  };
}

void TAdvWebFrm::LoadIdentities(TWWWNode& site) {
  std::vector<Record> identities = AdditionalIdentities(site).records();
  // The main identity goes to the front, where SaveIdentities expects it.
  identities.insert(identities.begin(), {site.IPAddress, site.TCPPort, site.HostHeader});
  plain_.SetIdentities(std::move(identities));

  // The site's own SSL port joins the list, and stays there even after Cancel.
  ParallelLists secure = SslIdentities(site);
  if (!site.SSLPort.empty()) {
    // The single SSLPort field wins over the list: with SSLPort 443 and a listed port of 444 for
    // the same address, the entry becomes 443. Without an entry for the address, a new pair is
    // appended.
    const int own = secure.Find(site.IPAddress);
    if (secure.Has(own)) {
      secure.Set(own, {secure.Get(own)[kAddress], site.SSLPort});
    } else {
      secure.Append({site.IPAddress, site.SSLPort});
    }
  }
  secure_.SetIdentities(secure.records());
}

void TAdvWebFrm::SaveIdentities(TWWWNode& site) const {
  const std::vector<Record>& identities = plain_.identities();
  const Record& own = identities.at(0);
  site.IPAddress = own[kAddress];
  site.TCPPort = own[kPort];
  site.HostHeader = own[kHostHeader];
  // Everything after record 0 becomes the additional identities. With a single record the range is
  // empty and the lists are emptied.
  AdditionalIdentities(site).Replace({identities.begin() + 1, identities.end()});

  std::vector<Record> secure = secure_.identities();
  // SSL rows without an address are dropped here and do not reach the site.
  std::erase_if(secure, [](const Record& identity) { return identity[kAddress].empty(); });
  SslIdentities(site).Replace(secure);
  // Must come last, as it looks the new IPAddress up in the SSL lists just replaced. If no entry
  // matches, the site is left without an SSL port.
  site.SSLPort = SslPortOf(site, site.IPAddress).value_or("");
}

}  // namespace halvorn

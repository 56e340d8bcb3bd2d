/*
 * Edits and searches a table of host names and addresses that the console root keeps as two
 * parallel lists. The list form works directly on those lists: each button changes them at once
 * and ShowHosts rebuilds the box, so box rows and table indexes agree. The lookup form instead
 * copies the table when it is opened, and its Accept refuses a name that the copy does not have.
 */
#include "simulation/console/dialogs/name_server.h"

#include "platform/system/ascii.h"
#include "simulation/console/dialogs/address_text.h"

namespace halvorn {
namespace {

using namespace forms;

enum HostColumn { kName, kAddress };

constexpr gui::Size kListSize{300, 180};

ParallelLists HostsOf(TConsoleRootNode& root) {
  return {&root.HostNames, &root.HostAddresses};
}

class TEditNDS : public Dialog {
 public:
  TEditNDS() : Dialog("NDS Value Editor") {
    SetContent(Table(Row("Name", Wide(kFieldWidth, name_)), Row("Address", address_)),
               ButtonRow(Help::None));
  }

  std::optional<Record> Ask(const Record& host) {
    name_.SetText(host[kName]);
    // The mask has groups of three places, so the address is padded on the way in and stripped
    // again on the way out.
    address_.SetText(PadAddress(host[kAddress]));
    if (!Run()) return std::nullopt;
    return Record{name_.text(), StripMaskChars(address_.text())};
  }

 private:
  Edit name_;
  MaskEdit address_{"###.###.###.###;1;_"};
};

}  // namespace

TNDSListFrm::TNDSListFrm(TConsoleRootNode& root)
    : TWin95Form("DNS Emulator"), hosts_(HostsOf(root)) {
  SetContent(Row(AtLeast(kListSize, list_), Column(NewButton("Done", ModalResult::Cancel), Space(8),
                                                   NewButton("Add", [this] { AddHost(); }),
                                                   NewButton("Edit", [this] { EditHost(); }),
                                                   NewButton("Delete", [this] { DeleteHost(); }))));
  list_.onDoubleClick = [this] { EditHost(); };
  ShowHosts(-1);
}

void TNDSListFrm::ShowHosts(int selected) {
  list_.Clear();
  for (const Record& host : hosts_.records()) list_.Add(host[kName] + " : " + host[kAddress]);
  list_.SetIndex(selected);
}

void TNDSListFrm::AddHost() {
  // Ask reads both columns of its argument, so a new host starts from two empty texts and not from
  // an empty record. Cancel appends nothing.
  if (const auto host = TEditNDS().Ask({"", ""})) hosts_.Append(*host);
  ShowHosts(list_.index());
}

void TNDSListFrm::EditHost() {
  const int index = list_.index();
  // Ends the edit when no host is selected, before Get is asked for a record.
  if (!hosts_.Has(index)) return;
  if (const auto host = TEditNDS().Ask(hosts_.Get(index))) hosts_.Set(index, *host);
  ShowHosts(index);
}

void TNDSListFrm::DeleteHost() {
  hosts_.Erase(list_.index());
  ShowHosts(-1);
}

TDNSLookupFrm::TDNSLookupFrm() : Dialog("DNS Lookup") {
  SetContent("&Enter the DNS Name:", Wide(kListSize.width, name_), ButtonRow(Help::None));
  Watch(name_);
  EnableWhen(Filled(name_), ok_);
}

std::optional<std::string> TDNSLookupFrm::LookUp(TConsoleNode& node) {
  // The copy is taken anew on each call, so edits made to the table in between are seen. If the
  // node has no console root above it, hosts_ keeps what it had, and in a new dialog that is an
  // empty table in which no name is found.
  if (auto* root = FindAncestorOfClass<TConsoleRootNode>(&node)) hosts_ = HostsOf(*root).records();
  if (!Run()) return std::nullopt;
  return address_;
}

bool TDNSLookupFrm::Accept() {
  // The last entry of a name counts.
  for (auto host = hosts_.rbegin(); host != hosts_.rend(); ++host) {
    if (!sys::EqualsNoCase((*host)[kName], name_.text())) continue;
    // Kept in a member because Accept can return only whether to close; LookUp hands it on after
    // OK.
    address_ = (*host)[kAddress];
    return true;
  }
  ShowWarning(Text::HostNotFound, Text::WwwConfiguration);
  return false;
}

}  // namespace halvorn

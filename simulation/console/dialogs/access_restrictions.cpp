/*
 * Edits which computers may reach a node: a default, and a list of exceptions to it. The default
 * chosen in TAccRestricts decides which of the node's two lists is shown, so changing it refills
 * the grid. Adding and editing go through TAccessSetForm, which copies an entry into its controls
 * and, after OK, back. The lists change in the node at once, while the default reaches it with
 * SaveToNode. LoadFromNode has to come first, since it supplies the node that the other methods
 * use.
 */
#include "simulation/console/dialogs/access_restrictions.h"

#include "simulation/console/dialogs/address_text.h"
#include "simulation/console/dialogs/name_server.h"

namespace halvorn {
namespace {

using namespace forms;

constexpr int kAccessWidth = 80;
constexpr int kAddressWidth = 230;

// Grant Access On, and Deny Access On.
class TAccessSetForm : public Dialog {
 public:
  // The index of kind_ serves as the page number in CheckState and as the stored Kind in
  // SaveEntry, so the captions, the pages and the kind constants must keep one order.
  TAccessSetForm(std::string_view caption, TConsoleNode& node) : Dialog(caption) {
    ok_.SetCaption("Ok");
    const Item lookUp = NewButton("D&NS Lookup...", [this, &node] {
      if (const auto address = TDNSLookupFrm().LookUp(node)) SetAddressText(address_, *address);
    });
    SetContent(Group("Type:", kind_),
               pages_.With(Column("&IP Address:", Row(address_, lookUp)),
                           Row(Column("Network &ID", network_), Column("Subnet &Mask", mask_)),
                           Column("Doma&in Name:", domain_)),
               ButtonRow(Help::Disabled, "Help"));
    // On applies the rules after the check, so the address edits need no Watch. The pointer is
    // captured by value because the loop variable is gone when the event fires.
    for (TIPEdit* edit : {&address_, &network_, &mask_}) {
      On(edit->onChange, [edit] { CheckAddress(*edit); });
    }
    Watch(domain_);
    Watch(kind_);
    AddRule([this] { CheckState(); });
  }

  // The entry is written only when Run succeeds, so a cancelled dialog leaves it untouched; this
  // lets EditEntry pass an entry of the list itself.
  bool RunOn(TTCPIPAccsObj& entry) {
    LoadEntry(entry);
    if (!Run()) return false;
    SaveEntry(entry);
    return true;
  }

 private:
  void LoadEntry(const TTCPIPAccsObj& entry) {
    if (entry.Kind == kGroupOfComputers) {
      kind_.SetIndex(kGroupOfComputers);
      SetAddressText(network_, entry.Address);
      SetAddressText(mask_, entry.Mask);
    } else if (entry.Kind == kDomainName) {
      kind_.SetIndex(kDomainName);
      domain_.SetText(entry.Address);
    } else {
      // kind_ keeps its initial choice here. AskForEntry builds a new form for each question, so
      // no choice is left over from an earlier entry.
      SetAddressText(address_, entry.Address);
    }
  }

  void SaveEntry(TTCPIPAccsObj& entry) const {
    entry.Kind = kind_.index();
    if (entry.Kind == kGroupOfComputers) {
      entry.Address = StripMaskChars(network_.text());
      // Mask is written for a group alone; with the other kinds the old one stays, and GridText
      // ignores it.
      entry.Mask = StripMaskChars(mask_.text());
    } else {
      entry.Address = entry.Kind == kDomainName ? domain_.text() : StripMaskChars(address_.text());
    }
  }

  void CheckState() {
    pages_.SetIndex(kind_.index());
    switch (kind_.index()) {
      case kGroupOfComputers: return ok_.SetEnabled(HasAddress(network_) && HasAddress(mask_));
      case kDomainName: return ok_.SetEnabled(!domain_.empty());
      default: return ok_.SetEnabled(HasAddress(address_));
    }
  }

  RadioGroup kind_{"&Single Computer", "&Group of Computers", "&Domain Name"};
  Notebook pages_;
  TIPEdit address_;
  TIPEdit network_;
  TIPEdit mask_;
  Edit domain_;
};

std::string GridText(const TTCPIPAccsObj& entry) {
  return entry.Kind == kGroupOfComputers ? entry.Address + " (" + entry.Mask + ')' : entry.Address;
}

}  // namespace

// WebCaptions must stay declared before grid_, whose column captions are picked with it during
// construction.
TAccRestricts::TAccRestricts(bool webCaptions)
    : WebCaptions(webCaptions),
      grid_{{LoadString(Text::AccessColumn), kAccessWidth},
            {LoadString(WebCaptions ? Text::WebAddressColumn : Text::FtpAddressColumn),
             kAddressWidth}} {
  SetContent(
      Group(LoadString(WebCaptions ? Text::IpAddressRestrictions : Text::TcpIpRestrictions),
            Group("By default, all computers will be:",
                  Table(Row(Picture("SMKEY"), default_[kGrantedByDefault]),
                        Row(Picture("SMLOCK"), default_[kDeniedByDefault]))),
            "Except those listed below:",
            Row(grid_, Column(NewButton("A&dd...", [this] { AddEntry(); }), remove_, edit_))));
  default_.onChange = [this] { RefreshGrid(); };
  grid_.pictureOf = [this](Cell cell) { return PictureOf(cell); };
  grid_.onClick = [this] { UpdateButtons(); };
  grid_.onDoubleClick = [this] { EditEntry(); };
}

void TAccRestricts::LoadFromNode(TBaseGXRNode& node) {
  Node = &node;
  // Any stored value other than kGrantedByDefault is shown as denied, and saved as such.
  default_.SetIndex(node.AccessDefault == kGrantedByDefault ? kGrantedByDefault : kDeniedByDefault);
  RefreshGrid();
}

void TAccRestricts::SaveToNode() {
  Node->AccessDefault = default_.index();
}

TTCPIPAccsObj* TAccRestricts::SelectedEntry() const {
  const int index = SelectedRecord(grid_);
  // The result points into the node's list, so fetch it again after an entry has been added or
  // removed.
  return index >= 0 && index < std::ssize(ShownList()) ? &ShownList()[index] : nullptr;
}

std::string TAccRestricts::PictureOf(Cell cell) const {
  if (!Node || cell.row > std::ssize(ShownList())) return {};
  // An exception is the opposite of the default, hence a lock when access is granted. Grid row 1
  // is entry 0, hence the subtraction below.
  if (cell.column == 0) return GrantedByDefault() ? "SMLOCK" : "SMKEY";
  return ShownList()[cell.row - 1].Kind == kSingleComputer ? "SMCOMP2" : "SMCOMPS";
}

void TAccRestricts::RefreshGrid() {
  const std::string access = LoadString(GrantedByDefault() ? Text::Denied : Text::Granted);
  std::vector<Record> rows;
  for (const TTCPIPAccsObj& entry : ShownList()) rows.push_back({access, GridText(entry)});
  grid_.SetRows(std::move(rows));
  UpdateButtons();
}

void TAccRestricts::UpdateButtons() {
  Enable(SelectedEntry() != nullptr, remove_, edit_);
}

bool TAccRestricts::AskForEntry(TTCPIPAccsObj& entry) {
  const Text caption = GrantedByDefault() ? Text::DenyAccessOn : Text::GrantAccessOn;
  return TAccessSetForm(LoadString(caption), *Node).RunOn(entry);
}

void TAccRestricts::AddEntry() {
  TTCPIPAccsObj entry;
  if (!AskForEntry(entry)) return;
  ShownList().push_back(entry);
  RefreshGrid();
}

void TAccRestricts::EditEntry() {
  TTCPIPAccsObj* entry = SelectedEntry();
  if (entry && AskForEntry(*entry)) RefreshGrid();
}

void TAccRestricts::RemoveEntry() {
  if (!SelectedEntry()) return;
  ShownList().erase(ShownList().begin() + SelectedRecord(grid_));
  RefreshGrid();
}

TWebTCPsec::TWebTCPsec() : NodeDialog("IP Address and Domain Name Restrictions") {
  SetContent(restrictions_, ButtonRow(Help::Disabled, "Help"));
  Transfer<TBaseGXRNode>([this](TBaseGXRNode& node) { restrictions_.LoadFromNode(node); },
                         [this](TBaseGXRNode&) { restrictions_.SaveToNode(); });
}

}  // namespace halvorn

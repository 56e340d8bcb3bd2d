// The Advanced dialog of a web site: all the addresses and ports at which it answers.
#pragma once

#include "simulation/console/dialogs/dialog.h"
#include "simulation/console/model/server_nodes.h"

namespace halvorn {

// The SSL port that the site has for an address, if any.
std::optional<std::string> SslPortOf(TWWWNode& site, std::string_view address);

// A group with a grid of identities and the buttons that change it.
class IdentityGrid : public forms::GroupBox {
 public:
  struct Captions {
    std::string_view group, add, remove, edit;
  };
  using Editor = std::function<std::optional<Record>(const Record& proposal)>;

  IdentityGrid(const Captions& captions, std::initializer_list<forms::StringGrid::Heading> headings,
               Editor editor);

  const std::vector<Record>& identities() const { return identities_; }
  void SetIdentities(std::vector<Record> identities);

  forms::Event onChange;

 private:
  // Whether the selected row has an address.
  bool HasSelection() const;
  // A first row without an address is taken by the next identity added.
  bool FirstRowIsEmpty() const;
  void Changed();
  void AddIdentity();
  // Of the selected row.
  void EditIdentity();
  void RemoveIdentity();

  Editor editor_;
  std::vector<Record> identities_;
  forms::StringGrid grid_;
  forms::Button remove_;
  forms::Button edit_;
};

class TAdvWebFrm : public NodeDialog {
 public:
  TAdvWebFrm();

 private:
  void LoadIdentities(TWWWNode& site);
  void SaveIdentities(TWWWNode& site) const;

  IdentityGrid plain_;
  IdentityGrid secure_;
};

}  // namespace halvorn

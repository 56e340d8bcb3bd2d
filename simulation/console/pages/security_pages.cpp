/*
 * Builds the property pages that decide who may administer a site and who may reach its content.
 * The constructors lay out the controls and tie them to node fields with Bind or Transfer, which
 * then carry the values both ways. The two operator pages share a base that owns the list and its
 * buttons, while the derived constructor places the group. The dialogs behind the Edit buttons
 * work on the page's node directly, not through bound controls.
 */
#include "simulation/console/pages/security_pages.h"

#include "simulation/console/dialogs/authentication.h"
#include "simulation/console/dialogs/user_pickers.h"

namespace halvorn {
namespace {

using namespace forms;

constexpr int kTopicTextWidth = 370;

Item Topic(std::string_view caption, std::string_view picture, std::string_view text, Item button) {
  return Group(caption, Row(Picture(picture), Paragraph(text, kTopicTextWidth)).Spacing(12),
               Buttons(std::move(button)));
}

}  // namespace

OperatorsPage::OperatorsPage(std::string_view caption) : TBasePageForm(caption) {
  Bind(operators_, &SiteFields::Operators);
  // Has no save half: the names go back to the node through the binding above.
  Transfer<TConsoleNode>([this](TConsoleNode& site) { FillUserList(operators_, site); });
  EnableWhen(Selected(operators_), remove_);
  On(add_.onClick, [this] { AddOperators(); });
  On(remove_.onClick, [this] { RemoveOperator(); });
}

Item OperatorsPage::OperatorsGroup(std::string_view caption) {
  return Group(caption, "These accounts may administer this site only.",
               "&Operators:", Row(operators_, Column(add_, remove_)));
}

void OperatorsPage::AddOperators() {
  TAddUserGrps picker;
  if (picker.ShowPicker(*Node, kAllKinds) != ModalResult::Ok) return;
  for (const std::string& name : picker.ChosenNames()) {
    // Skips names that are already listed. With Ann in the list, choosing Ann and Bob adds only
    // Bob.
    if (operators_.IndexOf(name) < 0) operators_.Add(name);
  }
  FillUserList(operators_, *Node);
}

void OperatorsPage::RemoveOperator() {
  const int index = operators_.index();
  operators_.Delete(index);
  // Puts the selection back at the same position, so that after deleting entry 1 of 0 to 3 the
  // former entry 2 is selected. The button is enabled only with a selection, which is why the
  // index is not tested here.
  operators_.SetIndex(index);
  FillUserList(operators_, *Node);
}

TFormID2016::TFormID2016() : OperatorsPage("Web Site Operators") {
  SetContent(OperatorsGroup(caption()));
}

TFormID2016ftp::TFormID2016ftp() : OperatorsPage("Security Accounts") {
  account_.SetContent(
      Table(Row("&Username:", userName_,
                NewButton("&Browse...", [this] { BrowseForUser(*Node, userName_); })),
            Row(passwordLabel_, password_, Space(0))),
      CheckFor("A&llow only anonymous connections", &FtpSiteFields::OnlyAnonymous), sync_);
  SetContent(Group("Anonymous Access", anonymous_, Indent(account_)),
             OperatorsGroup("FTP Site Operators"));
  Bind(anonymous_, &ContentFields::AllowAnonymous);
  Bind(userName_, &ContentFields::AnonymousUserName);
  Bind(password_, &ContentFields::AnonymousPassword);
  Bind(sync_, &ContentFields::PasswordSync);
  EnableWhen(Ticked(anonymous_), account_);
  // Works inside the account panel, which the rule above switches as a whole. The password can be
  // typed only while synchronization is off.
  EnableWhen(std::not_fn(Ticked(sync_)), passwordLabel_, password_);
  On(anonymous_.onClick, [this] {
    // The tick has already changed when this runs. Clearing it needs consent: if the question is
    // answered with false, the box is ticked again.
    if (!anonymous_.checked()) anonymous_.SetChecked(!ConfirmClearTextPasswords());
  });
}

TFormID2008::TFormID2008() {
  SetContent(restrictions_);
  // The save half passes no node on, so it depends on an earlier load having told the control
  // which node it edits.
  Transfer<TBaseGXRNode>([this](TBaseGXRNode& node) { restrictions_.LoadFromNode(node); },
                         [this](TBaseGXRNode&) { restrictions_.SaveToNode(); });
}

TFormID2005::TFormID2005() {
  SetContent(
      Topic("Password Authentication Method", "LGUsers",
            "Enable anonymous access and edit the authentication methods for this resource.",
            NewButton("&Edit...", [this] { TFormID2019().RunOn(*Node); })),
      Topic("Secure Communications", "LGKey",
            "Secure communications need a valid server certificate for this resource.",
            DisabledButton("&Key Manager...")),
      Topic("IP Address and Domain Name Restrictions", "LGLock",
            "Grant or Deny access to this resource using IP Address or Internet Domain Names",
            NewButton("Edit...", [this] { TWebTCPsec().RunOn(*Node); })));
}

}  // namespace halvorn

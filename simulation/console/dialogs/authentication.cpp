/*
 * Asks how visitors log on and under which accounts, with controls bound to the node's
 * ContentFields. TFormID2019 is the hub: its check boxes enable the buttons that open the
 * anonymous account and the default domain on the same node, and ticking Basic Authentication asks
 * for consent through ConfirmClearTextPasswords. TNetContFrm stands apart and takes the
 * credentials for a network directory.
 */
#include "simulation/console/dialogs/authentication.h"

#include "simulation/console/dialogs/user_pickers.h"

namespace halvorn {
namespace {

using namespace forms;

constexpr int kTextWidth = 300;

class TBasAuthQues : public TWin95Form {
 public:
  TBasAuthQues() : TWin95Form(LoadString(Text::ToolCaption)) {
    SetContent(Row(icon_, Column(Paragraph("With the authentication option that you have chosen, "
                                           "passwords are sent over the network without "
                                           "encryption. Anyone who watches the network could "
                                           "read them and use them to break into your system."),
                                 "Are you sure you want to continue?"))
                   .Spacing(12)
                   .Margin(4),
               Centered(NewButton("&Yes", ModalResult::Yes), no_, DisabledButton("&Help")));
    // No is default, cancel and first focus at once, so a hasty key press refuses.
    no_.SetDefault(true);
    no_.SetCancel(true);
    onShow = [this] { no_.SetFocus(); };
  }

 private:
  Image icon_{MessageIcon(MessageType::Warning)};
  Button no_{"&No", ModalResult::No};
};

class TFormID2038 : public NodeDialog {
 public:
  TFormID2038() : NodeDialog("Basic Authentication Domain") {
    SetContent(Paragraph("Users who log on with Basic Authentication and name no domain are looked "
                         "up in this one. Leave it empty to use the server's own domain.",
                         kTextWidth + kNumberWidth),
               Row("&Domain Name:", domain_, UnavailableButton("&Browse...")),
               Buttons(NewButton("&Use Default", [this] { domain_.SetText({}); })), Rule(),
               ButtonRow(Help::Unavailable));
    // Use Default merely empties the edit; the field itself changes when the dialog is saved.
    Bind(domain_, &ContentFields::BasicAuthDomain);
  }

 private:
  Edit domain_;
};

class TWebAnonyAcc : public NodeDialog {
 public:
  TWebAnonyAcc() : NodeDialog("Anonymous User Account") {
    // The browse button reads Node when it is clicked, because no node is known yet during
    // construction.
    SetContent(
        Group("Account used for anonymous access to this resource",
              Table(Row("&Username:", Wide(kFieldWidth, userName_),
                        NewButton("&Browse...", [this] { BrowseForUser(*Node, userName_); })),
                    Row(passwordLabel_, password_, Space(0)), Row(Space(0), sync_))),
        ButtonRow(Help::None));
    Bind(userName_, &ContentFields::AnonymousUserName);
    Bind(password_, &ContentFields::AnonymousPassword);
    Bind(sync_, &ContentFields::PasswordSync);
    // The rule only disables the password while synchronization is ticked; its text is still saved
    // with the other fields.
    EnableWhen(std::not_fn(Ticked(sync_)), passwordLabel_, password_);
  }

 private:
  Edit userName_;
  Label passwordLabel_{"&Password:"};
  PasswordEdit password_;
  CheckBox sync_{"&Enable Automatic Password Synchronization"};
};

}  // namespace

bool ConfirmClearTextPasswords() {
  // Closing the box in any way other than Yes counts as a refusal.
  return TBasAuthQues().ShowModal() == ModalResult::Yes;
}

TFormID2019::TFormID2019() : NodeDialog("Authentication Methods") {
  SetContent(
      "Select one or more Authentication Methods for this resource",
      Group("", anonymous_,
            Indent(Row("Account used for anonymous access:", Spring(), editAccount_)), Rule(),
            basic_, Indent(Row("Default domain for basic Authentication:", Spring(), editDomain_)),
            Rule(), CheckFor("&Windows NT Challenge/Response", &ContentFields::WindowsNTChallenge)),
      ButtonRow(Help::Unavailable));
  Bind(anonymous_, &ContentFields::AllowAnonymous);
  Bind(basic_, &ContentFields::BasicAuthentication);
  EnableWhen(Ticked(anonymous_), editAccount_);
  EnableWhen(Ticked(basic_), editDomain_);
  // This action joins the one that Bind has put on onClick, and the rules run again after it. When
  // the user answers No, the box is unticked first and editDomain_ is then disabled.
  On(basic_.onClick, [this] {
    if (basic_.checked()) basic_.SetChecked(ConfirmClearTextPasswords());
  });
  // Set directly instead of through On, since the rules here depend on the two check boxes and not
  // on what these dialogs change.
  editAccount_.onClick = [this] { TWebAnonyAcc().RunOn(*Node); };
  editDomain_.onClick = [this] { TFormID2038().RunOn(*Node); };
}

TNetContFrm::TNetContFrm() : NodeDialog("Network Directory Security Credentials") {
  // EditFor creates the password edit and hands it to the layout; userName_ is a member because
  // the browse button and the rule below refer to it.
  SetContent(
      Row(Picture("LGUsers"),
          Paragraph("Enter the Security Credentials that will be used to access this "
                    "Network Directory from this site.",
                    kTextWidth)),
      Table(Row("&Username:", userName_,
                NewButton("&Browse...", [this] { BrowseForUser(*Node, userName_); })),
            Row("&Password:", EditFor<PasswordEdit>(&ContentFields::ConnectionPassword), Space(0))),
      ButtonRow(Help::None));
  Bind(userName_, &ContentFields::ConnectionUsername);
  // This rule looks at the user name alone, so the password may stay empty.
  EnableWhen(Filled(userName_), ok_);
}

}  // namespace halvorn

#include "simulation/console/wizards/wizards.h"

namespace halvorn {
namespace {

using namespace forms;

constexpr std::string_view kScriptAccess = "Allow &Script Access";
constexpr std::string_view kExecuteAccess = "Allow &Execute Access (includes Script Access)";
constexpr std::string_view kBrowsing = "Allow &Directory Browsing";

class SiteWizard : public WizardForm {
 protected:
  static constexpr std::string_view kPathLabel = "&Enter the path for your home directory:";
  static constexpr std::string_view kAccessQuestion =
      "What access permissions do you want to set for this home directory?";

  SiteWizard(std::string_view caption, FileDialogs& files, std::string_view port)
      : WizardForm(caption, files), port_(port) {
    read_.SetChecked(true);
  }

  void AddPortStep(std::string_view addressLabel, std::string_view portLabel, Text warningCaption,
                   Item more = Column()) {
    AddStep(
        Column(addressLabel, address_, Space(6), portLabel, Wide(kNumberWidth, port_), Space(6),
               std::move(more)),
        {.accepted = [this, warningCaption] { return CheckPort(port_.text(), warningCaption); }});
  }

  template <class Site>
  std::unique_ptr<Site> BuildSite(const Site& master) const {
    std::unique_ptr<Site> site = Build<Site>(master);
    site->IPAddress = NormalizeUnassignedAddress(address_.text());
    site->TCPPort = port_.text();
    site->PasswordSync = true;
    site->AnonymousUserName = LoadString(Text::DefaultAnonymousUser);
    site->AnonymousPassword = LoadString(Text::DefaultAnonymousPassword);
    return site;
  }

  // After the last site of its kind; the first of a kind becomes the second child.
  template <class Site>
  void InsertSite(std::unique_ptr<Site> site) {
    size_t place = 1;
    for (size_t i = 0; i < Node->GetChildCount(); ++i) {
      if (Is<Site>(&Node->GetChild(i))) place = i + 1;
    }
    Node->InsertChild(place, std::move(site));
  }

 private:
  void Prepare() override { FillAddressCombo(*Node, address_); }

  ComboBox address_;
  Edit port_;
};

class TFormID2043 : public SiteWizard {
 public:
  explicit TFormID2043(FileDialogs& files) : SiteWizard("New Web Site Wizard", files, "80") {
    AddNameStep(
        "This wizard creates a new Web site on this computer. The description helps you to "
        "tell it from the other sites.",
        "&Web Site Description:");
    AddPortStep("&Select the IP Address to use for this Web Site:",
                "&TCP Port this Web Site should use (Default: 80)", Text::WwwConfiguration,
                Column(sslLabel_, Wide(kNumberWidth, sslPort_)));
    AddPathSteps(kPathLabel, anonymous_);
    AddAccessStep(kAccessQuestion, Column(read_, script_, execute_, write_, browsing_));
    Enable(false, sslLabel_, sslPort_);
    EnableWhen(Filled(path_), anonymous_);
  }

 private:
  void Finish() override {
    const auto* computer = FindAncestorOfClass<TComputerNode>(Node);
    if (!computer) return;
    auto site = BuildSite(computer->MasterWWW);
    site->SSLPort = sslPort_.text();
    site->AllowAnonymous = anonymous_.checked();
    site->DirectoryBrowsing = browsing_.checked();
    site->Permissions = execute_.checked()  ? kExecute
                        : script_.checked() ? kScriptOnly
                                            : kNoExecute;
    CopyChosenFolder(*site);
    InsertSite(std::move(site));
  }

  Label sslLabel_{"SSL Port this Web Site should use"};
  Edit sslPort_;
  CheckBox anonymous_{"A&llow anonymous access to this web site.", true};
  CheckBox script_{kScriptAccess, true};
  CheckBox execute_{kExecuteAccess};
  CheckBox browsing_{kBrowsing};
};

class TFtpWizFrm : public SiteWizard {
 public:
  explicit TFtpWizFrm(FileDialogs& files) : SiteWizard("New FTP Site Wizard", files, "21") {
    AddNameStep(
        "This wizard creates a new FTP site on this computer. The description helps you to "
        "tell it from the other sites.",
        "&FTP Site Description:");
    AddPortStep("&Select the IP Address to use for this FTP Site:",
                "&TCP Port this FTP Site should use (Default: 21)", Text::FtpConfiguration);
    AddPathSteps(kPathLabel);
    AddAccessStep(kAccessQuestion, Column(read_, write_));
  }

 private:
  void Finish() override {
    const auto* computer = FindAncestorOfClass<TComputerNode>(Node);
    if (!computer) return;
    auto site = BuildSite(computer->MasterFTP);
    site->AllowAnonymous = site->OnlyAnonymous = true;
    InsertSite(std::move(site));
  }
};

class DirectoryWizard : public WizardForm {
 protected:
  static constexpr std::string_view kAccessQuestion =
      "What access permissions do you want to set for this virtual directory?";

  explicit DirectoryWizard(FileDialogs& files) : WizardForm("New Virtual Directory Wizard", files) {
    AddNameStep(
        "This wizard creates a new virtual directory. Visitors reach it by its alias, which "
        "follows the same rules as the name of a directory.",
        "A&lias to be used to access virtual directory:");
    AddPathSteps(
        "&Enter the physical path of the directory containing the content you want to publish:");
  }
};

class TFormID2044 : public DirectoryWizard {
 public:
  explicit TFormID2044(FileDialogs& files) : DirectoryWizard(files) {
    // Three ticks are for show: stored answer keys expect the site's settings in their place.
    AddAccessStep(kAccessQuestion, Column(read_, Own<CheckBox>(kScriptAccess), write_,
                                          Own<CheckBox>(kExecuteAccess), Own<CheckBox>(kBrowsing)));
  }

 private:
  void Finish() override {
    const auto* site = FindAncestorOfClass<TWWWNode>(Node);
    if (!site) return;
    auto directory = Build<TVirtWebDirNode>(*site);
    CopyChosenFolder(*directory);
    Node->AddChild(std::move(directory));
  }
};

class TFtpVDirWizFrm : public DirectoryWizard {
 public:
  explicit TFtpVDirWizFrm(FileDialogs& files) : DirectoryWizard(files) {
    AddAccessStep(kAccessQuestion, Column(read_, write_));
  }

 private:
  void Finish() override {
    if (const auto* site = FindAncestorOfClass<TFTPNode>(Node)) {
      Node->AddChild(Build<TVirtDirNode>(*site));
    }
  }
};

}  // namespace

std::unique_ptr<WizardForm> CreateWizard(Wizard wizard, FileDialogs& files) {
  switch (wizard) {
    case Wizard::WebSite: return std::make_unique<TFormID2043>(files);
    case Wizard::FtpSite: return std::make_unique<TFtpWizFrm>(files);
    case Wizard::WebVirtualDirectory: return std::make_unique<TFormID2044>(files);
    case Wizard::FtpVirtualDirectory: break;
  }
  return std::make_unique<TFtpVDirWizFrm>(files);
}

}  // namespace halvorn

#include "simulation/console/pages/directory_pages.h"

#include "simulation/console/dialogs/authentication.h"

namespace halvorn {
namespace {

using namespace forms;

enum ListingStyle : int32_t { kUnixListing, kDosListing };

}  // namespace

ContentPage::ContentPage(std::initializer_list<std::string_view> sources) : source_(sources) {
  Bind(localPath_, &ServerFields::LocalPath);
  Bind(share_, &ContentFields::NetworkShare);
  Bind(read_, &ContentFields::ReadAccess);
  Bind(write_, &ContentFields::WriteAccess);
}

Item ContentPage::SourceChoice() {
  return Column("When connecting to this resource, the content should come from:",
                Indent(Item(source_).Spacing(1)))
      .Spacing(3);
}

Item ContentPage::PathRows(Item local, Item share) {
  auto& rows = Own<Notebook>();
  AddRule([this, &rows] { rows.SetIndex(source_.index() == kNetworkShare); });
  return rows.With(std::move(local), std::move(share));
}

Item ContentPage::OrRedirection(Item content) {
  auto& pages = Own<Notebook>();
  AddRule([this, &pages] { pages.SetIndex(source_.index() == kRedirection); });
  return pages.With(
      std::move(content),
      Column(Row("Redirec&t to:", EditFor(&ContentFields::URLName)),
             Group("The client will be sent to",
                   CheckFor("The e&xact URL entered above", &ContentFields::URLExact),
                   CheckFor("A directory belo&w this one", &ContentFields::URLDirectoryBelow),
                   CheckFor("A pe&rmanent redirection for this resource",
                            &ContentFields::URLPermanent))));
}

Item ContentPage::BrowseButton(std::string_view caption, FileDialogs& files) {
  return NewButton(caption, [this, &files] {
    if (files.browse.ShowModal() == ModalResult::Ok)
      localPath_.SetText(files.browse.SelectedPath());
  });
}

Item ContentPage::ConnectAsButton(std::string_view caption) {
  return NewButton(caption, [this] { TNetContFrm().RunOn(*Node); });
}

TFormID2011::TFormID2011(FileDialogs& files)
    : ContentPage({"A &directory located on this computer", "A share located on another com&puter",
                   "A redirection to a &URL"}) {
  const Item paths =
      PathRows(Row("Local Path:", localPath_, BrowseButton("Br&owse...", files)),
               Row("Network Direc&tory:", share_, ConnectAsButton("C&onnect As...")));
  const Item contentControl =
      Row(Column(CheckFor("Log acces&s", &ContentFields::LogAccess),
                 CheckFor("Directory &browsing allowed", &ContentFields::DirectoryBrowsing))
              .Spacing(2),
          Column(CheckFor("&Index this directory", &ContentFields::IndexThisDirectory), authoring_)
              .Spacing(2));
  SetContent(SourceChoice(), Rule(),
             OrRedirection(Column(paths,
                                  Row(Group("Access Permissions", Column(read_, write_).Spacing(2)),
                                      Group("Content Control", contentControl)),
                                  ApplicationGroup())
                               .Spacing(4)));
  Bind(source_, &ServerFields::ConnectionType);
  Bind(authoring_, &ContentFields::BrandrelWeb);
}

void TFormID2011::LoadPage(TConsoleNode& node) {
  ContentPage::LoadPage(node);
  // A directory lies where its site puts it.
  const bool isMovable = !Is<TDirNode>(&node);
  Enable(isMovable, source_[kNetworkShare], localPath_, share_);
  authoring_.SetVisible(isMovable);
}

Item TFormID2011::ApplicationGroup() {
  Transfer<ContentFields>([this](ContentFields& node) { hasApplication_ = node.ApplicationSet; },
                          [this](ContentFields& node) { node.ApplicationSet = hasApplication_; });
  Bind(applicationName_, &ContentFields::ApplicationName);
  Bind(separateMemory_, &ContentFields::RunInSeparateMemory);
  Bind(permissions_, &ContentFields::Permissions);
  AddRule([this] { ShowApplication(); });
  On(createOrRemove_.onClick, [this] {
    hasApplication_ = !hasApplication_;
    if (!hasApplication_) applicationName_.SetText({});
  });
  return Group("Application Settings",
               Table(Row(nameLabel_, applicationName_, createOrRemove_),
                     Row("Starting Point:", startingPoint_, DisabledButton("Confi&guration...")),
                     Row(Space(0), separateMemory_, DisabledButton("Un&load")),
                     Row("Permissions", Row(permissions_[kNoExecute], permissions_[kScriptOnly],
                                            permissions_[kExecute])))
                   .Spacing(4));
}

void TFormID2011::ShowApplication() {
  createOrRemove_.SetCaption(hasApplication_ ? "R&emove" : "Cr&eate");
  startingPoint_.SetText(hasApplication_ ? '<' + Node->Name() + '>'
                                         : LoadString(Text::NoDefaultApplication));
  Enable(hasApplication_, nameLabel_, applicationName_, separateMemory_);
}

TFormID2011File::TFormID2011File()
    : ContentPage({"The &designated file", "A share located on another com&puter",
                   "A redirection to a &URL"}) {
  SetContent(
      SourceChoice(), Rule(),
      OrRedirection(Column(
          PathRows(Row("Local Path:", localPath_),
                   Row("Network Direc&tory:", share_, UnavailableButton("C&onnect As..."))),
          Row(Group("Access Permissions", read_, write_),
              Group("Content Control", CheckFor("Log acces&s", &ContentFields::LogAccess))))));
  Bind(source_, &ServerFields::ConnectionType);
  Enable(false, source_[kNetworkShare], localPath_);
}

TFormID2011ftp::TFormID2011ftp(FileDialogs& files)
    : ContentPage(
          {"a &directory located on this computer", "a share &located on another computer"}) {
  SetContent(SourceChoice(),
             Group("FTP Site Directory",
                   PathRows(Row("L&ocal Path:", localPath_, BrowseButton("&Browse...", files)),
                            Row("Netw&ork Share:", share_, ConnectAsButton("Co&nnect As..."))),
                   read_, write_, CheckFor("Log A&ccess", &ContentFields::LogAccess)),
             styleGroup_.With(style_));
  Bind(source_, &ServerFields::ConnectionType,
       [](int32_t source) { return source == kNetworkShare ? kNetworkShare : kLocalDirectory; });
  Bind(style_, &ContentFields::Permissions,
       [](int32_t style) { return style == kUnixListing ? kUnixListing : kDosListing; });
}

void TFormID2011ftp::LoadPage(TConsoleNode& node) {
  ContentPage::LoadPage(node);
  styleGroup_.SetVisible(!Is<TVirtDirNode>(&node));
}

}  // namespace halvorn

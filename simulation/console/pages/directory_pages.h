// The pages that say where content comes from and what a visitor may do with it.
#pragma once

#include "simulation/console/dialogs/file_dialogs.h"
#include "simulation/console/pages/base_page.h"

namespace halvorn {

class ContentPage : public TBasePageForm {
 protected:
  // The captions are in the order of ContentSource.
  explicit ContentPage(std::initializer_list<std::string_view> sources);

  forms::Item SourceChoice();
  // Shows the row that goes with the chosen source.
  forms::Item PathRows(forms::Item local, forms::Item share);
  // Shows the redirection settings in place of the content while a URL is the source.
  forms::Item OrRedirection(forms::Item content);
  forms::Item BrowseButton(std::string_view caption, FileDialogs& files);
  forms::Item ConnectAsButton(std::string_view caption);

  forms::RadioGroup source_;
  forms::Edit localPath_;
  forms::Edit share_;
  forms::CheckBox read_{"&Read"};
  forms::CheckBox write_{"&Write"};
};

// Home Directory, Virtual Directory and Directory of the web.
class TFormID2011 : public ContentPage {
 public:
  explicit TFormID2011(FileDialogs& files);
  void LoadPage(TConsoleNode& node) override;

 private:
  forms::Item ApplicationGroup();
  void ShowApplication();

  bool hasApplication_ = false;
  forms::CheckBox authoring_{"&Brandrel Web"};
  forms::Label nameLabel_{"Na&me:"};
  forms::Edit applicationName_;
  forms::Button createOrRemove_{""};
  ValueLabel startingPoint_;
  forms::CheckBox separateMemory_{"Run in separate memor&y space"};
  forms::RadioGroup permissions_{"&None", "S&cript", "E&xecute (including script)"};
};

class TFormID2011File : public ContentPage {
 public:
  TFormID2011File();
};

// Home Directory and Virtual Directory of FTP.
class TFormID2011ftp : public ContentPage {
 public:
  explicit TFormID2011ftp(FileDialogs& files);
  void LoadPage(TConsoleNode& node) override;

 private:
  forms::GroupBox styleGroup_{"Directory Listing Style"};
  forms::RadioGroup style_{"UNI&X \xAE", "M&S-DOS \xAE"};
};

}  // namespace halvorn

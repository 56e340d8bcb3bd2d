/*
 * Lays out a static form from a logo, product text and one OK button, which is also marked as the
 * cancel button because there is no other.
 */
#include "simulation/console/dialogs/about_box.h"

namespace halvorn {

using namespace forms;

TAboutBox::TAboutBox() : TWin95Form("About") {
  auto& ok = Own<Button>("OK", ModalResult::Ok);
  ok.SetCancel(true);
  SetContent(Row(Picture("Logo"), Column("PVX Simulator", "Version 1.11",
                                         "Enhanced for double-byte language compliance", Space(4),
                                         "Quarnex", "All rights reserved."))
                 .Spacing(14)
                 .Margin(6),
             Rule(), Centered(ok));
}

}  // namespace halvorn

// The strings of the drawn controls, and all the simulation's pictures.
//
// Nodes, 16 x 16:  SMFOLDER SMOPENFOLDER SMComp SMWebSite SMFTPSite SMFolderFiles SMVirtualDir
//                  SMWebFile SMDesktop SMMyComputer SmFloppy SMHardDisk SMCDROMDRIVE
//                  SMNetNeighborhood SMEntireNet SMVantorWindowsNet SMWorkgroup SMNetComputer
// Nodes, 32 x 32:  LGFOLDER LGComp LGWebSite LGFTPSite LGFolderFiles LGVirtualDir LGWebFile
// Lists:           SMLOCK SMKEY SMCOMP2 SMCOMPS World UserGroup User
// Tool buttons:    New Open Save NewWindow About Cut Copy Paste Delete Properties UpOneLevel Scope
//                  AddComputer Start Stop Pause KeyManager PerformanceMonitor EventViewer
//                  ServerManager ViewDesktop NewFolder List Details MoveUp MoveDown
// Frames:          SYSTEM MIN MAXIM MAXED CLOSE (these four also with PUSHED after the name)
// Menus and trees: SYSRESTORE SYSMINIMIZE SYSMAXIMIZE SYSCLOSE CHECKED PLUSSIGN MINUSSIGN
// Dialogs:         Logo LGKey LGLock LGUsers (32 x 32), Wizard (120 x 240), Splash (320 x 160)
#pragma once

#include "platform/system/resources.h"

namespace halvorn {

extern const sys::ResourceTable kControlResources;
extern const sys::ResourceTable kNodePictures;
extern const sys::ResourceTable kLargePictures;
extern const sys::ResourceTable kToolPictures;
extern const sys::ResourceTable kFramePictures;
extern const sys::ResourceTable kDialogPictures;

enum class ControlText {
  Yes = 5000,
  No,
  Ok,
  Cancel,
  Abort,
  Retry,
  Ignore,
  All,
  Help,
  Restore = 9991,
  Move,
  Size,
  Minimize,
  Maximize,
  Close,
  CloseShortCut,
  Next,
};

}  // namespace halvorn

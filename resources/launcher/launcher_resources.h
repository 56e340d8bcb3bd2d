// The launcher's English resources, built into both brelvak and brelenu.dll, and the names of its
// strings, help topics and controls.
#pragma once

#include "platform/system/resources.h"

namespace brelvak {

sys::ResourceTables LauncherResources();

enum class Text {
#define STRING(name, number, text) name = number,
#include "resources/launcher/strings.def"
#undef STRING
};

enum class HelpTopic {
  None = -1,
  Options = 100,
  MainWindow = 101,
  Scores = 103,
  OptionsPassword = 104,
  SingleOptions = 105,
  SingleTest = 106,
  AutoCollect = 107,
  History = 108,
  UserList = 109,
  EditUser = 110,
  UserPassword = 111,
  AdministratorMode = 112,
  Configuration = 113,
  AdministratorPassword = 114,
  VerifyPassword = 115,
};

// What string 0 of a language library must be.
inline constexpr std::string_view kResourceVersion = "30";

inline constexpr std::string_view kIcon = "brelvak";
inline constexpr std::string_view kMainClass = "brelvak";
inline constexpr std::string_view kSingleClass = "single";
inline constexpr std::string_view kSplashClass = "splash";

namespace id {
// In many dialogs.
inline constexpr int kOk = 1, kCancel = 2, kAbout = 96, kHelp = 97, kOptions = 98, kExit = 99;
// SelectTestDlg
inline constexpr int kDescription = 102, kTests = 103, kFeedback = 104, kScores = 107;
// AboutDlg
inline constexpr int kVersion = 202;
// OptionsDlg
inline constexpr int kOptionsFirst = 300, kOptionsLast = 301, kOptionsInitial = 302, kPrint = 303;
// ScoresDlg
inline constexpr int kScoreList = 402, kClear = 403, kClearAll = 504, kHistory = 505;
// ScoreHistoryDlg
inline constexpr int kHistoryTitle = 602, kHistoryList = 603, kScoreLabel = 605, kGradeLabel = 606;
// SingleTestLaunch
inline constexpr int kFirst = 701, kInitial = 702, kLast = 703, kNumber = 704;
inline constexpr int kSingleDescription = 705, kInstructions = 810;
// singleOptions and AutoCollect
inline constexpr int kDrive = 800, kCollect = 801, kNewPassword = 802, kRepeatPassword = 803;
inline constexpr int kChangePassword = 804, kLocation = 805, kCollectAll = 806;
inline constexpr int kNewPasswordLabel = 807, kRepeatPasswordLabel = 808, kPasswordGroup = 809;
// collect
inline constexpr int kProgress = 900;
// GetPassword, VerifyPassword and GetAdminPassword
inline constexpr int kPassword = 1000, kVerifiedPassword = 1300, kAdminPassword = 1400;
// UserName
inline constexpr int kUsers = 1101, kNewUser = 1106, kDeleteUser = 1107, kChangeUser = 1108;
// EditUserName
inline constexpr int kUserFirst = 1201, kUserInitial = 1202, kUserLast = 1203;
inline constexpr int kUserPassword = 1204, kUserPasswordLabel = 1205;
// ConfigurationOptions
inline constexpr int kMultiUser = 1501, kUsePasswords = 1502;
}  // namespace id

}  // namespace brelvak

#include "resources/launcher/launcher_resources.h"

#include <array>

#include "resources/common/common_resources.h"

namespace brelvak {
namespace {

using namespace id;
using namespace sys::control;
using sys::ControlTemplate;
using sys::Style;
using sys::Styles;

constexpr sys::StringResource kStrings[] = {
#define STRING(name, number, text) {number, text},
#include "resources/launcher/strings.def"
#undef STRING
};

#include "resources/launcher/icon.xpm"
constexpr sys::PictureResource kPictures[] = {{kIcon, kIconXpm}};

constexpr Styles kModal = {Style::Caption, Style::DialogFrame, Style::SystemMenu};
constexpr Styles kMain = kModal | Style::MinimizeBox;
constexpr Styles kSecret = {Style::AutoHorizontalScroll, Style::Password};
constexpr Styles kColumns = {Style::VerticalScroll, Style::UseTabStops};

constexpr ControlTemplate RowButton(int id, std::string_view text, int x, int y) {
  return Button(id, text, {x, y, 48, 14}, id == kOk ? Style::DefaultButton : Styles());
}

constexpr ControlTemplate kSelectTest[] = {
    Label("Select a &Test:", {8, 6, 200, 9}),
    ListBox(kTests, {8, 17, 318, 86}, kColumns),
    Label("Description:", {8, 109, 200, 9}),
    Edit(kDescription, {8, 120, 318, 44},
         {Style::MultiLine, Style::ReadOnly, Style::VerticalScroll}),
    CheckBox(kFeedback, "&Display Feedback in Tests", {8, 169, 200, 11}),
    RowButton(kOk, "&Start", 8, 187),
    RowButton(kExit, "E&xit", 62, 187),
    RowButton(kScores, "S&cores...", 116, 187),
    RowButton(kOptions, "&Options...", 170, 187),
    RowButton(kAbout, "&About...", 224, 187),
    RowButton(kHelp, "&Help", 278, 187),
};

constexpr ControlTemplate kAboutBox[] = {
    Icon(sys::kNoControlId, kIcon, {10, 10, 22, 20}),
    Label("Quarnex Test Launcher", {42, 11, 120, 9}),
    Label(kVersion, "Version: 2.%s (%s)", {42, 23, 120, 9}),
    RowButton(kOk, "OK", 61, 44),
};

constexpr ControlTemplate kOptionsBox[] = {
    Label("&First Name:", {8, 10, 50, 9}),
    Edit(kOptionsFirst, {60, 8, 112, 13}),
    Label("&Initial:", {8, 27, 50, 9}),
    Edit(kOptionsInitial, {60, 25, 18, 13}),
    Label("&Last Name:", {8, 44, 50, 9}),
    Edit(kOptionsLast, {60, 42, 112, 13}),
    CheckBox(kPrint, "&Print Score Reports", {8, 62, 164, 11}),
    RowButton(kOk, "OK", 8, 81),
    RowButton(kCancel, "Cancel", 66, 81),
    RowButton(kHelp, "&Help", 124, 81),
};

constexpr ControlTemplate kScoresBox[] = {
    Label("The latest score and grade of each &test:", {8, 6, 280, 9}),
    ListBox(kScoreList, {8, 17, 280, 110}, kColumns),
    Button(kCancel, "Close", {8, 135, 48, 14}, Style::DefaultButton),
    RowButton(kHistory, "H&istory", 66, 135),
    RowButton(kClear, "&Clear", 124, 135),
    RowButton(kClearAll, "Clear &All", 182, 135),
    RowButton(kHelp, "&Help", 240, 135),
};

constexpr ControlTemplate kHistoryBox[] = {
    Label(kHistoryTitle, "", {8, 6, 194, 18}, Style::NoPrefix),
    Label("&Date", {10, 27, 60, 9}),
    Label(kScoreLabel, "Score", {84, 27, 40, 9}),
    Label(kGradeLabel, "Grade", {132, 27, 50, 9}),
    ListBox(kHistoryList, {8, 38, 194, 80}, kColumns),
    RowButton(kOk, "Close", 52, 126),
    RowButton(kHelp, "&Help", 110, 126),
};

constexpr ControlTemplate kSingleTest[] = {
    Label(kSingleDescription, "", {8, 8, 274, 52}, Style::NoPrefix),
    Label(kInstructions, "Enter the candidate's name and identification number, then click Start.",
          {8, 64, 274, 26}, Style::NoPrefix),
    GroupBox(sys::kNoControlId, "Candidate", {8, 92, 274, 72}),
    Label("&First Name:", {16, 104, 100, 9}),
    Edit(kFirst, {16, 114, 108, 13}),
    Label("&Initial:", {132, 104, 26, 9}),
    Edit(kInitial, {132, 114, 22, 13}),
    Label("&Last Name:", {162, 104, 100, 9}),
    Edit(kLast, {162, 114, 112, 13}),
    Label("Identification &Number:", {16, 133, 108, 9}),
    Edit(kNumber, {16, 143, 108, 13}),
    RowButton(kOk, "&Start", 8, 172),
    RowButton(kExit, "E&xit", 64, 172),
    RowButton(kOptions, "&Options...", 121, 172),
    RowButton(kAbout, "&About...", 178, 172),
    RowButton(kHelp, "&Help", 234, 172),
};

constexpr ControlTemplate kSingleOptions[] = {
    GroupBox(sys::kNoControlId, "Collect Results", {8, 6, 214, 34}),
    Label("&Drive:", {16, 21, 26, 9}),
    ComboBox(kDrive, {44, 18, 40, 14}),
    CheckBox(kCollectAll, "&All", {100, 20, 40, 11}),
    RowButton(kCollect, "&Collect", 166, 18),
    GroupBox(kPasswordGroup, "Options Password", {8, 46, 214, 50}),
    Label(kNewPasswordLabel, "&New password:", {16, 61, 60, 9}),
    Edit(kNewPassword, {78, 59, 80, 13}, kSecret),
    Label(kRepeatPasswordLabel, "&Type it again:", {16, 78, 60, 9}),
    Edit(kRepeatPassword, {78, 76, 80, 13}, kSecret),
    RowButton(kChangePassword, "Chan&ge", 166, 75),
    Label("&Location:", {8, 106, 40, 9}),
    Edit(kLocation, {50, 104, 172, 13}),
    Button(kCancel, "Close", {62, 126, 48, 14}, Style::DefaultButton),
    RowButton(kHelp, "&Help", 120, 126),
};

constexpr ControlTemplate kAutoCollect[] = {
    Label("Put a disk in the drive and click OK to copy the test result to it.", {8, 8, 164, 18}),
    Label("&Drive:", {8, 34, 26, 9}),
    ComboBox(kDrive, {36, 31, 40, 14}),
    RowButton(kOk, "OK", 8, 54),
    RowButton(kCancel, "Cancel", 66, 54),
    RowButton(kHelp, "&Help", 124, 54),
};

constexpr ControlTemplate kCollecting[] = {
    Label(kProgress, "Preparing to collect test results...", {8, 12, 154, 9}, Style::AlignCenter),
    Button(kCancel, "Cancel", {61, 32, 48, 14}, Style::DefaultButton),
};

constexpr std::array<ControlTemplate, 5> PasswordBox(std::string_view prompt, int edit) {
  return {Label(prompt, {8, 8, 164, 9}), Edit(edit, {8, 20, 164, 13}, kSecret),
          RowButton(kOk, "OK", 8, 42), RowButton(kCancel, "Cancel", 66, 42),
          RowButton(kHelp, "&Help", 124, 42)};
}
constexpr auto kGetPassword = PasswordBox("Enter the &password:", kPassword);
constexpr auto kVerifyPassword = PasswordBox("Enter the &password again:", kVerifiedPassword);
constexpr auto kGetAdminPassword =
    PasswordBox("Choose the administrator's &password:", kAdminPassword);

constexpr ControlTemplate kUserName[] = {
    Label("&Select your name:", {8, 6, 160, 9}),
    ListBox(kUsers, {8, 17, 170, 116}, {Style::VerticalScroll, Style::Sorted}),
    RowButton(kOk, "OK", 186, 17),
    RowButton(kExit, "E&xit", 186, 35),
    RowButton(kNewUser, "&New...", 186, 59),
    RowButton(kChangeUser, "&Change...", 186, 77),
    RowButton(kDeleteUser, "&Delete", 186, 95),
    RowButton(kHelp, "&Help", 186, 119),
};

constexpr ControlTemplate kEditUser[] = {
    Label("&First Name:", {8, 10, 50, 9}),
    Edit(kUserFirst, {60, 8, 112, 13}),
    Label("&Initial:", {8, 27, 50, 9}),
    Edit(kUserInitial, {60, 25, 18, 13}),
    Label("&Last Name:", {8, 44, 50, 9}),
    Edit(kUserLast, {60, 42, 112, 13}),
    Label(kUserPasswordLabel, "&Password:", {8, 61, 50, 9}),
    Edit(kUserPassword, {60, 59, 112, 13}, kSecret),
    RowButton(kOk, "OK", 8, 81),
    RowButton(kCancel, "Cancel", 66, 81),
    RowButton(kHelp, "&Help", 124, 81),
};

constexpr ControlTemplate kConfiguration[] = {
    Label("Choose how this installation is to be used.", {8, 8, 164, 9}),
    CheckBox(kMultiUser, "&Allow Multiple Users", {8, 24, 164, 11}),
    CheckBox(kUsePasswords, "&Use Passwords", {8, 38, 164, 11}),
    RowButton(kOk, "OK", 8, 58),
    RowButton(kCancel, "Cancel", 66, 58),
    RowButton(kHelp, "&Help", 124, 58),
};

constexpr ControlTemplate kSplash[] = {
    RowButton(kOk, "OK", 8, 20),
    RowButton(kCancel, "E&xit", 66, 20),
};

constexpr sys::DialogTemplate Dialog(std::string_view name, std::string_view caption, int width,
                                     int height, std::span<const ControlTemplate> controls,
                                     Styles styles = kModal, std::string_view className = {}) {
  return {.name = name,
          .caption = caption,
          .box = {0, 0, width, height},
          .controls = controls,
          .styles = styles,
          .className = className};
}

constexpr sys::DialogTemplate kDialogs[] = {
    Dialog("SelectTestDlg", "Select a Test", 334, 208, kSelectTest, kMain, kMainClass),
    Dialog("AboutDlg", "About", 170, 65, kAboutBox),
    Dialog("OptionsDlg", "Options", 180, 102, kOptionsBox),
    Dialog("ScoresDlg", "Scores", 296, 156, kScoresBox),
    Dialog("ScoreHistoryDlg", "Score History", 210, 147, kHistoryBox),
    Dialog("SingleTestLaunch", "Assessment Test", 290, 193, kSingleTest, kMain, kSingleClass),
    Dialog("singleOptions", "Options", 230, 147, kSingleOptions),
    Dialog("AutoCollect", "Collect Result", 180, 75, kAutoCollect),
    Dialog("collect", "Collecting Results", 170, 53, kCollecting),
    Dialog("GetPassword", "Password", 180, 63, kGetPassword),
    Dialog("VerifyPassword", "Verify Password", 180, 63, kVerifyPassword),
    Dialog("GetAdminPassword", "Administrator Password", 180, 63, kGetAdminPassword),
    Dialog("UserName", "Select Name", 242, 141, kUserName, kModal, kMainClass),
    Dialog("EditUserName", "Name", 180, 102, kEditUser),
    Dialog("ConfigurationOptions", "Configuration", 180, 79, kConfiguration),
    Dialog("Splash", "Assessment Test", 122, 40, kSplash, kModal, kSplashClass),
};

constexpr sys::ResourceTable kOwn = {
    .strings = kStrings, .dialogs = kDialogs, .pictures = kPictures};
constexpr const sys::ResourceTable* kTables[] = {&kOwn, &krv::kCommonResources};

}  // namespace

sys::ResourceTables LauncherResources() {
  return kTables;
}

}  // namespace brelvak

/*
 * Takes the driver from its arguments to an open run. StartUpDriver goes through the steps in a
 * fixed order: options and search path, texts, the hold on the run, the announcement, the opening
 * of the run, the checks of the machine, and last the help file, the printer and the word breaks.
 * The steps share the Driver, whose options the command line fills first and the later steps read.
 * A failure travels up through TRY, while a run that is held elsewhere or a candidate's refusal
 * gives Cancelled.
 */
#include "driver/delivery/krvinit.h"

#include <algorithm>

#include "driver/delivery/display_services.h"
#include "driver/delivery/language_library.h"
#include "driver/delivery/requirements.h"
#include "driver/delivery/tdargs.h"
#include "driver/delivery/version_check.h"
#include "driver/shell/comment_store.h"
#include "driver/shell/krvutils.h"
#include "driver/shell/status_window.h"
#include "driver/time/krvtimer.h"
#include "driver/time/time_text.h"
#include "engine/common/file_names.h"
#include "engine/run/item_path.h"
#include "engine/run/run_clock.h"
#include "engine/run/tdrdtest.h"
#include "engine/run/tdrlog.h"
#include "engine/run/work_files.h"
#include "platform/gui/application.h"
#include "platform/system/ascii.h"
#include "platform/system/directory.h"
#include "platform/system/path.h"
#include "platform/system/profile.h"
#include "render/print/krvprint.h"

namespace krv {
namespace {

constexpr std::string_view kFacesSection = "Faces";

struct DriverFont {
  std::string face;
  gui::Size cell;
};

// The directory of the last call is searched first.
void ExtendPath(std::string_view directory) {
  if (!directory.empty()) sys::AddToSearchPath(directory, sys::PathEnd::Front);
}

Status ReadCommandLine(Driver& driver, const std::vector<std::string>& arguments) {
  const DriverCommandLine line = TRY(ParseOptions(SplitCommandLine(arguments)));
  driver.run.options = line.run;
  driver.options = line.driver;
  driver.run.startDirectory = sys::CurrentDirectory();
  // The calls stand in reverse order of search: the program's directory ends up first, then the
  // Windows directory, the resource file's directory and the home directory.
  ExtendPath(driver.homeDirectory);
  ExtendPath(sys::DirectoryOf(line.run.resourceFile));
  ExtendPath(sys::WindowsDirectory());
  // The system directory: here the program's, where the shipped libraries lie.
  ExtendPath(sys::ProgramDirectory());
  return {};
}

// The text is the height, then the width.
Result<gui::Size> LoadCellSize(Message string) {
  // With "16 8" the blank is at 2, so " 8" gives the width and the leading 16 the height: Size{8,
  // 16}. Without a blank the width is read from an empty text.
  const std::string text(sys::Trim(TRY(RequireString(string))));
  const size_t blank = std::min(text.find(' '), text.size());
  return gui::Size{sys::LeadingInteger(text.substr(blank)), sys::LeadingInteger(text)};
}

Result<DriverFont> LoadDriverFont() {
  const std::string name = sys::LoadString(Message::DriverFontFile);
  // An empty name, or one that starts with a blank, means that no font file is wanted, and the
  // fallback face is taken without a search.
  const auto file = name.empty() || name.front() == ' ' ? std::nullopt : LocateFile(name);
  if (file) {
    // The typeface is looked up in the font file's own profile section. If no entry is found
    // there, the fallback face and its cell are used together, so that a face never gets the other
    // one's cell.
    const std::string typeface =
        sys::GetProfileString(sys::HostPath(*file).value_or(*file), kFacesSection,
                              TRY(RequireString(Message::DriverFontFace)));
    if (!typeface.empty()) return DriverFont{typeface, TRY(LoadCellSize(Message::DriverFontCell))};
  }
  const std::string face = TRY(RequireString(Message::FallbackFontFace));
  return DriverFont{face, TRY(LoadCellSize(Message::FallbackFontCell))};
}

Status ApplyOverrides(Run& run, const DriverOptions& options) {
  TestSettings& settings = run.test.settings;
  // Comes before the test below, which reads the period to decide whether a comment file is
  // needed.
  if (options.commentMinutes > 0) settings.commentPeriod = options.commentMinutes;
  if (settings.allowComments || settings.commentPeriod >= 0) TRY(CreateCommentTempFile(run));
  ApplyTimeOptions(run, options.capMinutes, options.extraMinutes);
  // An option that was not given keeps the test's own setting.
  settings.showFeedback = options.feedback.value_or(settings.showFeedback);
  return {};
}

// One driver at a time delivers a run; a second says so and leaves the run's files to the first.
bool HoldTheRun(Run& run) {
  const sys::IoStatus held = HoldRun(run);
  if (held) return true;
  if (held.error() == sys::kSharingViolation) {
    ShowAlert(AlertIcon::Exclamation, kNoHelp, Message::RunInUse, sys::CurrentDirectory());
  } else {
    ShowAlert(AlertIcon::Exclamation, kNoHelp, Message::CannotHoldRun,
              RunLockPath(run.options.resourceFile), std::make_error_code(held.error()).message());
  }
  return false;
}

Status OpenRun(Driver& driver, DisplayServices& displays) {
  Run& run = driver.run;
  // Loaded before the session is opened, so that a missing font text fails before the run is
  // touched.
  const DriverFont font = TRY(LoadDriverFont());
  TRY(OpenTestSession(run));
  DisplayContext& context = displays.MakeContext();
  context.driverFontFace = font.face;
  context.driverFontCell = font.cell;

  TRY(CheckScreen(run.test.settings));
  TRY(ApplyOverrides(run, driver.options));
  TRY(MarkItemsOnPath(run, kNoItem));
  // A restarted run already has its log and goes on with it; only a new one gets a fresh log.
  return run.restarted ? LogTiming(run) : CreateResponseLog(run);
}

Status CheckRun(Driver& driver) {
  TRY(CheckSoundDevice(driver.run.test));
  TRY(CheckTestRequirements(driver));
  TRY(CheckRequiredFiles(driver));
  if (driver.run.restarted && !driver.run.test.settings.allowRestart) {
    return FailFatally(Message::RestartsNotAllowed);
  }
  return {};
}

// False when the file is missing and the candidate will not go on without it.
bool UseHelpFile(Dialogs& dialogs, const std::string& name, Message missing) {
  if (const auto file = LocateFile(name)) {
    dialogs.helpFile = sys::HostPath(*file).value_or(*file);
    return true;
  }
  // With OK the help file stays as it was and the start-up goes on.
  return ShowAlert({AlertIcon::Exclamation, AlertButtons::OkCancel}, kNoHelp, missing, name) !=
         AlertAnswer::Cancel;
}

bool SettleHelpFile(Dialogs& dialogs, const std::string& ownFile) {
  // If the test's own file is found, it replaces the driver's, and the call below merely looks it
  // up again. If it is missing and the candidate goes on, that call tries the driver's file, so
  // two alerts can follow each other.
  if (!ownFile.empty() && !UseHelpFile(dialogs, ownFile, Message::TestHelpMissing)) return false;
  return UseHelpFile(dialogs, dialogs.helpFile, Message::HelpMissing);
}

bool TakesOneChoiceAtMost(const ItemEntry& item) {
  using enum ItemType;
  constexpr ItemType kTypes[] = {SingleChoice, SingleChoiceVariant, TrueFalse, Information,
                                 OldSingleChoice};
  return std::ranges::count(kTypes, item.type) > 0 && !item.flags.Has(ItemFlag::AnswerGroups);
}

HelpContext HelpContents(const TestData& test) {
  // An adaptive section decides alone, whatever the types of the items. A test without items gets
  // the choice contents, since all_of is true for an empty list.
  if (test.hasAdaptiveSection) return help::kAdaptiveContents;
  return std::ranges::all_of(test.items, TakesOneChoiceAtMost) ? help::kChoiceContents
                                                               : help::kFullContents;
}

void DisableIme() {
  gui::EnableInputMethod(false);
}

}  // namespace

Result<StartUp> StartUpDriver(Driver& driver, DisplayServices& displays,
                              const std::vector<std::string>& arguments,
                              const std::function<Status()>& announce) {
  TRY(ReadCommandLine(driver, arguments));
  // Must come before the first text is fetched: the title, the status window and the alerts below
  // take their texts from the resource module that this sets.
  const LanguageLibrary language = TRY(LoadLanguageLibrary(driver.run.options.language));
  if (driver.closing) return StartUp::Cancelled;
  driver.mainWindow.SetText(TRY(RequireString(Message::DriverTitle)));
  const gui::OwnedWindow status = TRY(CreateStatusWindow(driver, kPreparingProgress));
  ReadTimeFormatSettings(driver);
  driver.dialogs.helpFile = TRY(RequireString(Message::DriverHelpFile));

  if (!HoldTheRun(driver.run)) return StartUp::Cancelled;
  TRY(announce());
  TRY(OpenRun(driver, displays));
  // The run has to be open by now, because the sounds, the required files and the restart rule are
  // all read from the test.
  TRY(CheckRun(driver));
  const TestData& test = driver.run.test;
  if (!SettleHelpFile(driver.dialogs, test.settings.helpFile)) return StartUp::Cancelled;
  // Asked now, so that a printer problem shows before the test and not after it, when the report
  // is due.
  if (PrintsReport(test.settings)) TRY(CheckPrinter());

  driver.dialogs.CallHelp(HelpCommand::SetContents, HelpContents(test));
  DisableIme();
  driver.displays().wordBreaks = TRY(LoadWordBreakRules(language));
  DropPastAlerts(driver);
  return StartUp::Ready;
}

}  // namespace krv

/*
 * Opens a run, either by resuming from the response log or by starting afresh. OpenTestSession
 * settles where the form comes from, and RestoreOrStartTest then lets the log decide between
 * RestoreTest and StartTest. Both routes open the test, reset the clock, start the estimates and
 * find the position in that order; a restart replays the log's records between the clock and the
 * estimates.
 */
#include "engine/run/tdrdtest.h"

#include "engine/common/alert.h"
#include "engine/common/file_names.h"
#include "engine/model/testgen.h"
#include "engine/run/item_path.h"
#include "engine/run/log_format.h"
#include "engine/run/log_replay.h"
#include "engine/run/run_clock.h"
#include "engine/run/work_files.h"
#include "platform/system/ascii.h"
#include "platform/system/directory.h"
#include "platform/system/path.h"

namespace krv {
namespace {

bool HaveSameStem(std::string_view a, std::string_view b) {
  return sys::EqualsNoCase(sys::StemOf(a), sys::StemOf(b));
}

Result<TestInstance> ReadForm(const std::string& path) {
  Result<TestInstance> form = ReadInstanceFile(path);
  // An error that has already been shown is passed on as it is, so staff do not get a second
  // message for it.
  if (form || form.error().shown) return form;
  return FailFatally(Message::CannotReadInstanceFile, path, form.error().value);
}

Result<TestInstance> GenerateForm(Run& run) {
  const RunOptions& options = run.options;
  const std::optional<std::string> name = MakeInstanceName();
  if (!name) return FailFatally(Message::CannotMakeInstance, options.resourceFile);
  const std::optional<std::string> located = LocateFile(options.resourceFile);
  if (!located) return FailFatally(Message::FileNotFound, options.resourceFile);
  // Recorded before the form is generated, so that the path is already on the run if generating
  // fails and StartTest calls DeleteWorkFiles.
  run.instancePath = *name;

  int storeError = 0;
  Result<TestInstance> form = GenerateTestForm(*located, options.testName, *name, &storeError);
  if (form || form.error().shown) return form;
  switch (static_cast<FormError>(form.error().value)) {
    case FormError::CannotOpenResource:
      return FailFatally(Message::CannotOpenResourceFile, options.resourceFile, storeError);
    case FormError::NoTest:
      return FailFatally(Message::CannotOpenTestInFile, options.testName, *located);
    case FormError::PcodeTooNew: return FailFatally(Message::PcodeTooNew, options.testName);
    default:
      return FailFatally(Message::CannotCreateInstanceFile, *name, *located, form.error().value);
  }
}

// Resource files are compared by stem, so a different folder does not matter, but version and test
// name must match exactly. A form without an alternative name accepts whatever the log has.
bool LogIsOfForm(const LoggedFiles& logged, const TestInstance& form, const RunOptions& options) {
  return HaveSameStem(logged.resourcePath, form.resourcePath) &&
         HaveSameStem(options.resourceFile, form.resourcePath) &&
         logged.resourceVersion == form.resourceVersion && logged.testName == options.testName &&
         (form.alternativeName.empty() || logged.alternativeName == form.alternativeName);
}

// A finished run's log serves only to print its report again.
bool IsSpent(const StoredLog& log, const RunOptions& options) {
  // A no-restart record spends the log even for a reprint; a completed test spends it only when no
  // reprint is asked for.
  return log.HasRecord(log_tag::kNoRestart) ||
         (log.HasRecord(log_tag::kTestComplete) && !options.reprint);
}

Result<std::optional<StoredLog>> FindUsableLog(const RunOptions& options) {
  const std::string path = ResponseLogPath(options.resourceFile);
  std::optional<StoredLog> log = TRY(ReadResponseLog(path));
  if (!log || !IsSpent(*log, options)) return log;
  const std::string instance = FindLoggedFiles(*log).value_or(LoggedFiles{}).instancePath;
  // The logged instance is not passed on when it is the very file given in the options, since this
  // run is about to use it.
  DeleteSpentLog(path, sys::IsSameFile(instance, options.instanceFile) ? "" : instance);
  return std::nullopt;
}

Status StartEstimates(Run& run) {
  for (int index = 0; index < run.test.sectionCount(); ++index) {
    if (run.test.sections[index].kind == SectionKind::Adaptive) {
      TRY(StartAdaptiveSection(run.test, run.adaptive, index));
    }
  }
  if (KeepsRunningEstimate(run.test)) {
    const bool atItem = run.restartPoint == RestartPoint::Items;
    // The current item counts only when the restart leads back to the items. On a new run it is
    // still kNoItem here, because FindPosition comes later.
    TRY(ReplayAdaptiveState(run.test, run.adaptive, atItem ? run.currentItem : kNoItem));
  }
  return {};
}

// A candidate who has not yet been at an item starts at the head of the path.
Status FindPosition(Run& run) {
  run.clock.sessionDeadline = SessionDeadline(run);  // a rule may ask for the time left
  // Done before the early return below, because a restarted candidate who already has a position
  // needs the path marked too.
  if (run.test.hasRuleSection || run.test.settings.routes) TRY(MarkItemsOnPath(run, kNoItem));
  if (run.currentItem != kNoItem) return {};
  if (run.path.order.empty()) {
    run.currentItem = 0;
  } else {
    run.MoveTo(run.path.order.front());
  }
  return {};
}

Status OpenNewRun(Run& run, std::optional<TestInstance> given) {
  const std::string& resourceFile = run.options.resourceFile;
  if (given) run.instancePath = run.options.instanceFile;
  TestInstance form = given ? *std::move(given) : TRY(GenerateForm(run));
  // The form names the resource file it was made from, and a form of another resource is refused
  // before the test is opened.
  if (!HaveSameStem(resourceFile, form.resourcePath)) {
    return FailFatally(Message::ResourceNameMismatch, sys::StemOf(resourceFile),
                       sys::StemOf(form.resourcePath));
  }
  run.test = TRY(OpenTest(resourceFile, std::move(form)));
  // Must come before FindPosition, which counts the session deadline from testStartTime: a session
  // limit of 60 minutes puts it 3600 seconds after this moment.
  ResetRunClock(run);
  TRY(StartEstimates(run));
  return FindPosition(run);
}

// A form that no run will use would be left in the centre's folder, one more at every failed start.
Status StartTest(Run& run, std::optional<TestInstance> given) {
  Status started = OpenNewRun(run, std::move(given));
  // The clean-up does not replace the status, so the caller still sees why the start failed.
  if (!started) DeleteWorkFiles(run);
  return started;
}

Status RestoreTest(Run& run, std::optional<TestInstance> given, StoredLog log) {
  const RunOptions& options = run.options;
  // Also keeps ApplyTimeOptions from granting the extra minutes a second time.
  run.restarted = true;
  const LoggedFiles logged = TRY(ReadLogHeader(log));
  if (given && options.instanceFile != logged.instancePath) {
    return FailFatally(Message::InstanceMismatch, options.instanceFile);
  }
  TestInstance form = given ? *std::move(given) : TRY(ReadForm(logged.instancePath));
  if (!LogIsOfForm(logged, form, options)) {
    return FailFatally(Message::InstanceMismatch, logged.instancePath);
  }
  // The test opens from the path given at this start. This has to wait until LogIsOfForm has
  // compared the form's own path.
  form.resourcePath = options.resourceFile;
  run.test = TRY(OpenTest(options.resourceFile, std::move(form)));

  // Resetting after the replay would wipe the times that the records bring back.
  ResetRunClock(run);
  TRY(ReplayRecords(run, log));
  // Needs the replay first, because it reads the restart point and the current item.
  TRY(StartEstimates(run));
  TRY(FindPosition(run));

  // Only now are the files this run's, to write and to delete.
  run.instancePath = logged.instancePath;
  // A logged path that IsCommentStoreName does not accept is ignored, and the run keeps the path
  // it had.
  if (IsCommentStoreName(logged.commentStorePath)) run.commentStorePath = logged.commentStorePath;
  // Comes last because it moves the log's bytes away, and the steps above still read the log.
  run.log.Attach(ResponseLogPath(options.resourceFile), log.cipher, std::move(log.bytes));
  return {};
}

// Staff, who must set a damaged log aside to go on, are told which file it is.
Status NameDamagedLog(Status status, const RunOptions& options) {
  // Only these two errors point to the log itself; others pass through unchanged, and the status
  // is returned in either case.
  if (!status && (status.error() == Message::CannotReadResponseLog ||
                  status.error() == Message::ResponseLogFormat)) {
    FatalError(Message::DamagedResponseLog, ResponseLogPath(options.resourceFile));
  }
  return status;
}

Status RestoreOrStartTest(Run& run, std::optional<TestInstance> given) {
  Result<std::optional<StoredLog>> found = FindUsableLog(run.options);
  if (!found) return NameDamagedLog(sys::Unexpected{found.error()}, run.options);
  std::optional<StoredLog> log = *std::move(found);
  if (log) {
    return NameDamagedLog(RestoreTest(run, std::move(given), *std::move(log)), run.options);
  }
  // A completed log is kept for a reprint, so this is reached only when there is no log or it
  // forbids a restart.
  if (run.options.reprint) return FailFatally(Message::NothingToReprint);
  return StartTest(run, std::move(given));
}

}  // namespace

Status OpenTestSession(Run& run) {
  RunOptions& options = run.options;
  if (options.candidateFile.empty()) return FailFatally(Message::NoCandidateData);
  if (options.resourceFile.empty()) return FailFatally(Message::NoResourceFile);
  run.candidate = TRY(ReadCandidateData(options.candidateFile));

  // Must be read before the test name is filled in from the form below, or a run on a given
  // instance would pass for a generated one.
  run.generatedInstance = !options.testName.empty();
  if (run.generatedInstance) {
    if (!options.instanceFile.empty()) return FailFatally(Message::InstanceAndResourceFile);
    return RestoreOrStartTest(run, std::nullopt);
  }
  if (options.instanceFile.empty()) return FailFatally(Message::NoTestName);
  TestInstance form = TRY(ReadForm(options.instanceFile));
  // LogIsOfForm compares the logged test name with the options, so they need the name even when
  // only an instance was given.
  options.testName = form.testName;
  return RestoreOrStartTest(run, std::move(form));
}

}  // namespace krv

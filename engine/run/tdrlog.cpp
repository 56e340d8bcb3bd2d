/*
 * Turns the state of a run into text records and hands them to the log in batches. A batch has two
 * parts: the records of an event, and closing records that hold the standing booking and the time
 * counters. Events go through CloseResponseLog, which also restarts the five-minute count, while a
 * standing booking goes through WriteBatch alone and leaves that count running. AddElapsedTime
 * chooses between the two on each tick. CreateResponseLog attaches the log, and LogTestComplete
 * writes its own batch to end it.
 */
#include "engine/run/tdrlog.h"

#include "engine/common/alert.h"
#include "engine/common/field_file.h"
#include "engine/model/item_lookup.h"
#include "engine/run/log_format.h"
#include "engine/run/run_clock.h"
#include "engine/run/work_files.h"
#include "engine/scoring/item_score.h"

namespace krv {
namespace {

using std::to_string;

constexpr size_t kLongestStatus = 255;

Failure WriteFailed(std::errc reason) {
  return FailFatally(Message::CannotWriteResponseLog, static_cast<int>(reason));
}

std::string_view Bit(bool set) {
  return set ? "1" : "0";
}

// Stores the value in run.clock as well as returning it, so making a timing record changes the
// run. The functions that build on it therefore take a Run that is not const.
std::string ElapsedTime(Run& run) {
  run.clock.elapsedTime = static_cast<int32_t>(sys::Now() - run.clock.clockBase);
  return to_string(run.clock.elapsedTime);
}

std::string OpeningRecords(const Run& run) {
  const DateTimeText now = FormatDateTime(sys::Now());
  const TestInstance& instance = run.test.instance;
  std::string records =
      EncodeFieldRecord({log_tag::kHeader, to_string(kLogVersion), now.date, now.time}) +
      EncodeFieldRecord({log_tag::kFile, instance.resourcePath, to_string(instance.resourceVersion),
                         instance.testName, instance.alternativeName, run.instancePath,
                         run.commentStorePath});
  if (!run.test.settings.allowRestart) records += EncodeFieldRecord({log_tag::kNoRestart});
  return records;
}

std::string TimingRecord(Run& run) {
  const DateTimeText start = FormatDateTime(run.clock.testStartTime);
  return EncodeFieldRecord({log_tag::kTiming, start.date, start.time, ElapsedTime(run),
                            to_string(run.clock.restartCount)});
}

std::string SectionRecord(const TestData& test, int index) {
  const SectionEntry& section = test.sections[index];
  // A time of zero means that the section has not started or ended. It gives two empty fields
  // rather than none, so that the fields after it keep their places.
  const DateTimeText start = section.startTime ? FormatDateTime(section.startTime) : DateTimeText{};
  const DateTimeText end = section.endTime ? FormatDateTime(section.endTime) : DateTimeText{};
  return EncodeFieldRecord({log_tag::kTimeInSection, section.name, to_string(index), start.date,
                            start.time, end.date, end.time, to_string(section.timeUsed),
                            to_string(section.timeLimit)});
}

// A stay that a section's limit bounds is added while the candidate is on its item, so that a
// restart goes on with it. It is never in a finished log: a later batch replaces these records.
std::string WriteTimeInTest(Run& run) {
  const TestSettings& settings = run.test.settings;
  const std::string elapsed = ElapsedTime(run);
  const std::string point = to_string(static_cast<int>(run.restartPoint));
  const std::string used = to_string(run.clock.testTimeUsed);
  const std::string limit = to_string(settings.timeLimit);
  const std::string sessionLimit = to_string(settings.sessionTimeLimit);
  const std::string stay = to_string(StayBooked(run));
  std::vector<std::string_view> fields = {
      log_tag::kTimeInTest, elapsed, point, used, limit, sessionLimit, Bit(run.inCommentPeriod)};
  // The stay is an optional last field. It is left out when nothing is booked or the restart point
  // is not among the items, and the record then ends with the comment period's bit.
  if (StayBooked(run) > 0 && run.restartPoint == RestartPoint::Items) fields.push_back(stay);
  std::string records = EncodeFieldRecord(fields);
  const ItemEntry* item = run.CurrentItem();
  // In this mode the current section's times and counters go with each batch too, so they are as
  // fresh in the log as those of the test.
  if (settings.perSectionMode && item && run.test.IsSection(item->section)) {
    records += SectionRecord(run.test, item->section);
  }
  return records;
}

Result<std::string> WriteItemRecord(const TestData& test, int index) {
  const ItemEntry& item = test.items[index];
  const std::optional<std::string> response = EncodeResponse(test.text.rules, item);
  // A response that cannot be encoded is reported as a failed write. The callers build their
  // records before they write, so nothing of the batch reaches the log.
  if (!response) return WriteFailed(std::errc::value_too_large);
  return EncodeFieldRecord(
      {log_tag::kItem, to_string(index), item.name, *response, to_string(item.timeUsed),
       to_string(item.section), Bit(item.flags.Has(ItemFlag::Marked)),
       Bit(item.flags.Has(ItemFlag::Complete)), to_string(item.category),
       Bit(item.flags.Has(ItemFlag::Seen)), Bit(item.flags2.Has(ItemFlag2::CommandSetScore)),
       EncodeScore(WeightedScore(item))});
}

// The item comes after its parts, so that it is the one at which a restart resumes.
Result<std::string> ItemAndPartRecords(const TestData& test, int index) {
  std::string records;
  // Parts are held by name and looked up each time; a name without an item is an internal error.
  // The search goes one level deep: the parts of a part are not followed.
  for (const std::string& name : test.items[index].parts) {
    const int part = FindItemIndex(test, name);
    if (part == kNoItem) return FailFatally(Message::InternalError);
    records += TRY(WriteItemRecord(test, part));
  }
  return records + TRY(WriteItemRecord(test, index));
}

// The standing booking goes on closing batches, so that no other batch drops it.
Status WriteBatch(Run& run, std::string_view events) {
  // The booking is sent again with each batch made here, ahead of the time counters, until it is
  // cleared or replaced.
  const sys::IoStatus status =
      run.log.WriteBatch(events, run.standingBooking + WriteTimeInTest(run));
  if (!status) return WriteFailed(status.error());
  // Set only after a successful write, so the age that IsBookingDue measures is that of records
  // that were really written.
  run.clock.lastLogWrite = sys::Now();
  return {};
}

Status CloseResponseLog(Run& run, std::string_view events) {
  TRY(WriteBatch(run, events));
  // Event records are there for good, so the count towards kRecordedBookingSeconds starts again
  // here. LogStandingBooking must not do this, or bookings every few seconds would put the lasting
  // record off for ever.
  run.clock.lastRecordWrite = run.clock.lastLogWrite;
  return {};
}

// More than this after the last records for good, the stay is booked for good, as a record of its
// own, and a section's limit in whole-test delivery counts afresh.
constexpr int kRecordedBookingSeconds = 300;

bool IsRecordedBookingDue(const RunClock& clock) {
  return sys::Now() - clock.lastRecordWrite > kRecordedBookingSeconds;
}

// The booking takes the place of the last one, so that a long stay does not make the log grow.
Status LogStandingBooking(Run& run, int item) {
  // An index that is no item's empties the booking, and the batch then carries the time counters
  // alone.
  run.standingBooking = run.IsItem(item) ? TRY(ItemAndPartRecords(run.test, item)) : "";
  return WriteBatch(run, {});
}

}  // namespace

Status CreateResponseLog(Run& run) {
  // The key is loaded and the records are built before the log is attached, so a failure in either
  // leaves the run without an attached log.
  const Result<Cipher> cipher = LoadCipherKey(KeyRole::ResponseLog);
  if (!cipher) return FailFatally(cipher.error());
  std::string records = OpeningRecords(run) + TimingRecord(run);
  for (int index = 0; index < run.test.sectionCount(); ++index) {
    const SectionEntry& section = run.test.sections[index];
    if (section.startTime != 0 || section.endTime != 0) records += SectionRecord(run.test, index);
  }
  for (int index = 0; index < run.test.itemCount(); ++index) {
    // A run may begin with items already seen, and their state has to be in the log from the
    // start. A seen part of a seen item is written twice, with the same values.
    if (run.test.items[index].flags.Has(ItemFlag::Seen)) {
      records += TRY(ItemAndPartRecords(run.test, index));
    }
  }
  run.log.Attach(ResponseLogPath(run.options.resourceFile), *cipher);
  return CloseResponseLog(run, records);
}

Status LogTiming(Run& run) {
  return CloseResponseLog(run, TimingRecord(run));
}

Status LogItems(Run& run, int first, int second) {
  std::string records;
  // The order counts: `second` is logged last, so a restart prefers it to `first`.
  for (const int index : {first, second}) {
    if (run.IsItem(index)) records += TRY(ItemAndPartRecords(run.test, index));
  }
  // The items in memory are at least as new as the booking, which would otherwise come after them.
  if (!records.empty()) run.standingBooking.clear();
  return CloseResponseLog(run, records);
}

Status LogTimeInSection(Run& run, int section) {
  if (!run.test.IsSection(section)) return FailFatally(Message::InternalError);
  return CloseResponseLog(run, SectionRecord(run.test, section));
}

Status LogSectionIntro(Run& run, int section, int page) {
  if (!run.test.IsSection(section)) return FailFatally(Message::InternalError);
  const SectionEntry& entry = run.test.sections[section];
  // Checked before the page is used as an index below; an empty intro has no valid page at all.
  if (page < 0 || page >= std::ssize(entry.intro)) return FailFatally(Message::InternalError);
  return CloseResponseLog(run,
                          EncodeFieldRecord({log_tag::kSectionIntro, entry.name, to_string(section),
                                             entry.intro[page], to_string(page)}));
}

Status LogTestStatus(Run& run, std::string_view text) {
  const DateTimeText now = FormatDateTime(sys::Now());
  // Here the time comes before the date, unlike in the header and timing records.
  return CloseResponseLog(run, EncodeFieldRecord({log_tag::kTestStatus, now.time, now.date,
                                                  text.substr(0, kLongestStatus)}));
}

Status LogTestComplete(Run& run) {
  run.standingBooking.clear();
  // The completion record goes at the very end of the closing part, after the final time counters.
  // This call bypasses WriteBatch, so the clock's write times stay as they were.
  const sys::IoStatus status =
      run.log.WriteBatch({}, WriteTimeInTest(run) + EncodeFieldRecord({log_tag::kTestComplete}));
  if (!status) return WriteFailed(status.error());
  return {};
}

bool IsBookingDue(const Run& run) {
  const RunClock& clock = run.clock;
  // Zero means that nothing has been written yet or that no interval is running, so there is
  // nothing to book.
  if (clock.lastLogWrite == 0 || clock.intervalStart == 0) return false;
  return sys::Now() - clock.lastLogWrite >= kBookingSeconds || IsRecordedBookingDue(clock);
}

Status AddElapsedTime(Run& run) {
  RunClock& clock = run.clock;
  if (clock.lastLogWrite == 0 || clock.intervalStart == 0) {
    // While no interval runs, each tick moves both times on. An interval that starts later thus
    // waits the full kBookingSeconds for its first booking.
    clock.lastLogWrite = clock.lastRecordWrite = sys::Now();
  }
  if (!IsBookingDue(run)) return {};

  const bool reviewing = run.deliveryState == DeliveryState::DELIVERY_REVIEW;
  const TimeAccount account = run.inCommentPeriod ? TimeAccount::TestOnly
                              : reviewing         ? TimeAccount::Section
                                                  : TimeAccount::ItemAndSection;
  // In a review no item is charged or logged; the time goes to the section.
  const int item = reviewing ? kNoItem : run.currentItem;
  // With a tick each second and no other batch since a record at 0, standing bookings come at 5,
  // 10 and so on up to 300. At 301 the difference first exceeds 300, and the item is logged for
  // good.
  if (IsRecordedBookingDue(clock)) {
    BookInterval(run, account);
    // As the record for good starts a new interval, a section's limit on a stay counts afresh.
    clock.stayBooked = 0;
    return LogItems(run, kNoItem, item);
  }
  BookInterval(run, account);
  return LogStandingBooking(run, item);
}

}  // namespace krv

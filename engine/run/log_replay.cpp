/*
 * Loads a response log as a list of records, checks the two opening ones, and applies the others
 * to the run in the order in which they were written. That order matters: a later record overrides
 * an earlier one, an item record may insert a row that shifts the indexes of those behind it, and
 * the time record refers to the item made current before it. Scores and item numbers are worked
 * out only after the last record, when the table has its final shape.
 */
#include "engine/run/log_replay.h"

#include <algorithm>
#include <ranges>

#include "engine/common/alert.h"
#include "engine/run/log_format.h"
#include "engine/run/prepitem.h"
#include "engine/scoring/item_score.h"
#include "platform/system/ascii.h"

namespace krv {
namespace {

// The number of fields of each record, with its tag.
constexpr size_t kHeaderFields = 4;
constexpr size_t kFileFields = 7;
constexpr size_t kTimingFields = 5;
// The tag and five numbers. The comment-period flag and the booked stay may follow, so records of
// 6, 7 and 8 fields can be read.
constexpr size_t kFewestTimeInTestFields = 6;
constexpr size_t kSectionIntroFields = 5;
constexpr size_t kTimeInSectionFields = 9;
constexpr size_t kItemFields = 12;
constexpr size_t kOpeningRecords = 2;

// As a default argument, the location is that of the caller, so the alert names the check that
// failed and not this helper.
Failure ReadFailed(std::errc reason = std::errc::invalid_argument,
                   std::source_location where = std::source_location::current()) {
  return FailFatally({Message::CannotReadResponseLog, where}, static_cast<int>(reason));
}

Failure BadFormat(std::source_location where = std::source_location::current()) {
  return FailFatally({Message::ResponseLogFormat, where});
}

// Hands out the fields after a record's tag, in order. The caller has checked their number.
class Fields {
 public:
  // Keeps a reference, so the record must outlive this object. A copy has its own position, which
  // is why the replay functions can take theirs by value.
  explicit Fields(const FieldRecord& record) : record_(record) {}

  bool AtEnd() const { return next_ == record_.size(); }
  void Skip() { ++next_; }
  const std::string& Text() { return record_[next_++].text; }
  int32_t Number() { return sys::LeadingInteger(Text()); }
  bool Bit() { return (Number() & 1) != 0; }
  Result<sys::Time> Time() {
    // The date is taken in a statement of its own because the order in which function arguments
    // are evaluated is unspecified. Two calls of Text() in one argument list could swap date and
    // time.
    const std::string& date = Text();
    const std::optional<sys::Time> time = ParseLogTime(date, Text());
    if (!time) return BadFormat();
    return *time;
  }

 private:
  const FieldRecord& record_;
  size_t next_ = 1;
};

const std::string& TagOf(const FieldRecord& record) {
  return record.front().text;
}

// The count is compared first, so back() is not reached for an empty record.
bool IsWhole(const FieldRecord& record, size_t fields) {
  return record.size() == fields && record.back().IsField();
}

// Moves the clock's base back by the time already used, so that the time between two sessions does
// not count. With 600 seconds logged and a present time of 10000, the base becomes 9400.
void RestoreElapsedTime(RunClock& clock, int32_t seconds) {
  clock.elapsedTime = seconds;
  clock.clockBase = sys::Now() - seconds;
}

Status ReplayTiming(RunClock& clock, Fields fields) {
  clock.testStartTime = TRY(fields.Time());
  RestoreElapsedTime(clock, fields.Number());
  // Counts the present restart as well. Clamping before the addition keeps a damaged number from
  // overflowing or going negative: -5 gives 1, and the largest result is 32768.
  clock.restartCount = std::clamp<int32_t>(fields.Number(), 0, INT16_MAX) + 1;
  return {};
}

Status ReplayTimeInTest(Run& run, Fields fields) {
  RestoreElapsedTime(run.clock, fields.Number());
  run.restartPoint = static_cast<RestartPoint>(fields.Number());
  run.clock.testTimeUsed = fields.Number();
  run.test.settings.timeLimit = fields.Number();
  run.test.settings.sessionTimeLimit = fields.Number();
  if (!fields.AtEnd()) run.inCommentPeriod = fields.Number() != 0;
  // The stay on the item logged last, which a section's limit bounds.
  run.clock.stayBooked = fields.AtEnd() ? 0 : std::max(fields.Number(), 0);
  // Relies on the item records before this one having set the current item.
  run.clock.stayItem = run.currentItem;
  run.clock.stayResumes = run.clock.stayBooked > 0;
  return {};
}

// Takes the section's name and its index.
Result<int> LoggedSection(const TestData& test, Fields& fields) {
  // The name is passed over and the index alone decides. The fields come by reference, so the
  // caller reads on behind both.
  fields.Skip();
  const int index = fields.Number();
  if (!test.IsSection(index)) return BadFormat();
  return index;
}

Status ReplaySectionIntro(Run& run, Fields fields) {
  run.currentSection = TRY(LoggedSection(run.test, fields));
  fields.Skip();
  run.introPage = fields.Number();
  return {};
}

Status ReplayTimeInSection(TestData& test, Fields fields) {
  SectionEntry& section = test.sections[TRY(LoggedSection(test, fields))];
  section.startTime = TRY(fields.Time());
  section.endTime = TRY(fields.Time());
  section.timeUsed = fields.Number();
  section.timeLimit = fields.Number();
  return {};
}

// Puts an item that was drawn during delivery where it was: into its slot, or behind the items
// that its adaptive section has had so far.
Status RereadItem(TestData& test, int section, int index, const std::string& name) {
  if (!test.IsSection(section)) return ReadFailed();
  SectionEntry& entry = test.sections[section];
  const bool adaptive = entry.kind == SectionKind::Adaptive;
  // The first drawn item replaces the section's slot, and later ones are inserted as rows of their
  // own. With the slot at row 10, the first lands in row 10 and the second is inserted at the
  // logged index, such as 11.
  if (adaptive && entry.delivered > 0) {
    if (test.itemCount() >= test.itemCapacity || entry.delivered >= entry.poolCount) {
      return ReadFailed();
    }
    test.items.insert(test.items.begin() + index, TRY(ReadDrawnItem(test, name, section)));
  } else {
    // ReplayItem lets through an index equal to the item count, since an insertion may be at the
    // end. A slot has to exist already.
    if (index == test.itemCount()) return ReadFailed();
    ItemEntry& slot = test.items[index];
    const bool fits = adaptive ? slot.flags.Has(ItemFlag::AdaptiveSlot) && slot.section == section
                               : slot.flags.Has(ItemFlag::ReferenceSlot);
    if (!fits) return ReadFailed();
    slot = TRY(ReadDrawnItem(test, name, section));
  }
  // Makes the next new item of this section an insertion. An item logged again is found under its
  // name and does not get here, so it is counted once.
  if (adaptive) ++entry.delivered;
  return {};
}

Status ReplayItem(Run& run, Fields fields) {
  TestData& test = run.test;
  const int index = fields.Number();
  const std::string& name = fields.Text();
  const std::string& response = fields.Text();
  const int32_t timeUsed = fields.Number();
  const int section = fields.Number();
  if (index < 0 || index > test.itemCount()) return ReadFailed();
  // A different name in that row, or no row, means that the item was drawn during delivery and has
  // to be read again before its answer can be applied.
  if (!run.IsItem(index) || test.items[index].name != name) {
    TRY(RereadItem(test, section, index, name));
  }

  // Taken only now, as an insertion in RereadItem may move the whole table and leave an older
  // reference dangling. The item's type, by which the response is decoded, is also settled only
  // now.
  ItemEntry& item = test.items[index];
  const bool mayLackSection = item.flags.Has(ItemFlag::ReferenceSlot) && section == kNoSection;
  if (!test.IsSection(section) && !mayLackSection) return ReadFailed();
  if (!DecodeResponse(response, item)) return ReadFailed();
  item.timeUsed = timeUsed;
  item.section = section;
  // From here on the order of the calls is the order of the fields in the record.
  item.flags.Set(ItemFlag::Marked, fields.Bit());
  item.flags.Set(ItemFlag::Complete, fields.Bit());
  item.category = fields.Number();
  item.flags.Set(ItemFlag::Seen, fields.Bit());
  item.flags2.Set(ItemFlag2::CommandSetScore, fields.Bit());
  item.score = static_cast<float>(sys::LeadingReal(fields.Text()));
  if (!item.flags.Has(ItemFlag::Hidden)) run.MoveTo(index);
  return {};
}

// A timing record of the wrong length is a read failure, while other records of the wrong length
// end as a bad format, as does a tag without a case here, NoRestart among them. The two status
// records are accepted without effect.
Status ReplayRecord(Run& run, const FieldRecord& record) {
  if (!record.back().IsField()) return ReadFailed();
  const std::string& tag = TagOf(record);
  const size_t count = record.size();
  const Fields fields(record);
  if (tag == log_tag::kItem && count == kItemFields) return ReplayItem(run, fields);
  if (tag == log_tag::kTiming) {
    return count == kTimingFields ? ReplayTiming(run.clock, fields) : ReadFailed();
  }
  if (tag == log_tag::kTimeInTest && count >= kFewestTimeInTestFields) {
    return ReplayTimeInTest(run, fields);
  }
  if (tag == log_tag::kSectionIntro && count == kSectionIntroFields) {
    return ReplaySectionIntro(run, fields);
  }
  if (tag == log_tag::kTimeInSection && count == kTimeInSectionFields) {
    return ReplayTimeInSection(run.test, fields);
  }
  if (tag == log_tag::kTestStatus || (tag == log_tag::kTestComplete && count == 1)) return {};
  return BadFormat();
}

// The log has neither the NoAnswer flag nor the groups' results, and only six decimals of a score.
// Scoring the response again gives them back. Where that disagrees with the log, the log holds.
Status RestoreScoring(const TestData& test, ItemEntry& item) {
  // Scoring gives an item with answer groups a response, so one without has not been left.
  const bool wasLeft = item.response || (item.groups.empty() &&
                                         (item.flags.Has(ItemFlag::Seen) || item.timeUsed > 0));
  if (!wasLeft) return {};
  const float loggedScore = item.score;
  const int loggedCount = item.markCount;
  TRY(ScoreItem(test, item));
  item.markCount = loggedCount;
  // Compares as the log writes. A logged 0.333333 matches a fresh 1/3, whose full precision is
  // then kept, while a logged 0.5 against a fresh 1 puts 0.5 back.
  if (EncodeScore(item.score) != EncodeScore(loggedScore)) item.score = loggedScore;
  return {};
}

}  // namespace

bool StoredLog::HasRecord(std::string_view tag) const {
  return std::ranges::find(records, tag, TagOf) != records.end();
}

Result<std::optional<StoredLog>> ReadResponseLog(const std::string& path) {
  sys::IoResult<FieldReader> reader = FieldReader::OpenFieldReader(path);
  if (!reader && reader.error() == std::errc::no_such_file_or_directory) return std::nullopt;
  if (!reader) return ReadFailed(reader.error());
  const Result<Cipher> cipher = LoadCipherKey(KeyRole::ResponseLog);
  if (!cipher) return FailFatally(cipher.error());
  reader->SetFieldFileKey(*cipher);

  StoredLog log{.cipher = *cipher};
  int64_t end = 0;
  for (FieldRecord record; !(record = reader->ReadFieldRecord()).empty();) {
    log.records.push_back(std::move(record));
    // Ends up behind the last record that was not empty, which is where the next batch is to be
    // appended.
    end = reader->TellFieldFile();
  }
  log.bytes = reader->contents().substr(0, end);
  // The next batch would drop what follows an empty line, and join a record without an end.
  if (reader->TellFieldFile() != end || !log.bytes.ends_with("\r\n")) return ReadFailed();
  return log;
}

// Can be called on a log that has not been checked, as it tests the length and the tag itself and
// raises no alert.
std::optional<LoggedFiles> FindLoggedFiles(const StoredLog& log) {
  if (log.records.size() < kOpeningRecords) return std::nullopt;
  const FieldRecord& record = log.records[1];
  if (!IsWhole(record, kFileFields) || TagOf(record) != log_tag::kFile) return std::nullopt;
  Fields fields(record);
  // A braced list evaluates its elements from left to right, so the fields are taken in the order
  // of the record.
  return LoggedFiles{fields.Text(), fields.Number(), fields.Text(),
                     fields.Text(), fields.Text(),   fields.Text()};
}

Result<LoggedFiles> ReadLogHeader(const StoredLog& log) {
  if (log.records.empty() || !IsWhole(log.records[0], kHeaderFields)) return ReadFailed();
  // Logs of an older version are accepted and only a newer one is refused.
  if (TagOf(log.records[0]) != log_tag::kHeader || Fields(log.records[0]).Number() > kLogVersion) {
    return BadFormat();
  }
  if (log.records.size() < kOpeningRecords || !IsWhole(log.records[1], kFileFields)) {
    return ReadFailed();
  }
  const std::optional<LoggedFiles> files = FindLoggedFiles(log);
  if (!files) return BadFormat();
  return *files;
}

// Expects ReadLogHeader to have succeeded, since the opening records are skipped unseen.
Status ReplayRecords(Run& run, const StoredLog& log) {
  for (const FieldRecord& record : log.records | std::views::drop(kOpeningRecords)) {
    TRY(ReplayRecord(run, record));
  }
  // Numbering starts afresh because inserted items have shifted the rows. An item's scoring also
  // has to wait, as a later record may have replaced its answer.
  run.test.itemNumberCounter = 0;
  for (ItemEntry& item : run.test.items) {
    TRY(RestoreScoring(run.test, item));
    if (item.IsNumbered()) item.number = ++run.test.itemNumberCounter;
  }
  return {};
}

}  // namespace krv

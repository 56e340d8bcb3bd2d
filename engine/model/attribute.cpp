/*
 * Moves property values from an object's stream into typed fields. Each reader uses up its whole
 * value, so that the next read starts at the next property.
 */
#include "engine/model/attribute.h"

#include "engine/common/alert.h"

namespace krv {
namespace {

Result<ScoreConversionRow> ReadConversionRow(ObjectHandle& object) {
  // Braces fix the order of evaluation from left to right, so the first float in the stream fills
  // the first member.
  return ScoreConversionRow{TRY(ReadPcodeFloat(object)), TRY(ReadPcodeFloat(object))};
}

}  // namespace

Status Attribute::Into(int& first, int& second) const {
  const WordPair pair = TRY(As<WordPair>());
  first = pair.first;
  second = pair.second;
  return {};
}

Status Attribute::Into(PassRule& rule) const {
  const TaggedValue value = TRY(As<TaggedValue>());
  // A rule stored without a number keeps the pass score it had.
  rule = {PassRuleKind{value.tag}, value.number.value_or(rule.passScore), value.count};
  return {};
}

Status Attribute::Skip() const {
  TRY(SkipPcodeValue(object_, code_));
  return {};
}

Status ReadScoreConversion(ObjectHandle& object, ScoreConversionTable& table) {
  table = TRY(ReadPcodeList(object, ReadConversionRow));
  return {};
}

Status ReadTimedAlert(ObjectHandle& object, std::vector<TimedAlert>& alerts) {
  TimedAlert alert;
  // The first trigger is the alert's own time.
  alert.time = alert.nextTrigger = TRY(ReadPcodeWord(object));
  alert.repeat = TRY(ReadPcodeWord(object));
  alert.text = TRY(ReadPcodeString(object));
  alerts.push_back(std::move(alert));
  return {};
}

// The default argument records the caller's place, which both messages then carry.
Failure FailReading(ErrorCode cause, const ObjectStore& store, std::string_view name,
                    std::source_location where) {
  if (cause == Message::InternalError) return FailFatally({cause, where});
  return FailFatally({Message::CannotReadTest, where}, name, store.StoreLastError());
}

}  // namespace krv

#include "driver/delivery/supervisor.h"

#include <algorithm>

#include "driver/shell/driver.h"
#include "engine/run/run_clock.h"
#include "engine/run/tdrlog.h"
#include "platform/desktop/task.h"

namespace krv {
namespace {

using enum SupervisorMessage;

constexpr char kMessageName[] = "HVB/TDMsg";
constexpr int32_t kNoLimit = -1;

enum class GradeCode { Other = 0, Pass = 1, Taken = 2 };

desktop::RegisteredMessage Encode(SupervisorMessage type, int32_t data) {
  return {kMessageName, static_cast<uint32_t>(type), data};
}

Status AddTime(Run& run, int minutes) {
  // The session limit grows beside a test limit too: a restart works the deadline out from it.
  TestSettings& settings = run.test.settings;
  if (settings.timeLimit > 0) settings.timeLimit += minutes;
  if (settings.sessionTimeLimit > 0) settings.sessionTimeLimit += minutes;
  run.clock.sessionDeadline += minutes * kSecondsPerMinute;

  SectionEntry* section = run.CurrentItem() ? run.test.SectionOf(*run.CurrentItem()) : nullptr;
  if (section && section->timeLimit != 0 && run.deliveryState > DeliveryState::DELIVERY_INTRO) {
    section->timeLimit += minutes;
  }
  if (run.log.path().empty()) return {};
  return LogItems(run, kNoItem, kNoItem);
}

int32_t SecondsLeft(const Run& run) {
  if (!HasTimeLimit(run)) return kNoLimit;
  return std::max(GetRemainingTime(run, IntervalSeconds(run), SectionLimit::Check).seconds, 0);
}

}  // namespace

void Supervisor::AnnounceDriver() {
  port_.emplace([this](const desktop::RegisteredMessage& message) {
    if (message.name != kMessageName || driver_.closing) return;
    HandleSupervisorMessage(static_cast<SupervisorMessage>(message.wParam), message.lParam);
  });
  const int32_t task = static_cast<int32_t>(desktop::CurrentTask());
  port_->Broadcast(Encode(TDMSG_DRIVER_STARTED, task << 16 | port_->handle()));
}

void Supervisor::PostToSupervisor(SupervisorMessage type, int32_t data) const {
  if (supervisorWindow_ != 0) port_->Post(supervisorWindow_, Encode(type, data));
}

void Supervisor::ReportGrade() const {
  const ResultGrade grade = driver_.run.test.results.grade;
  const GradeCode code = grade == ResultGrade::Pass    ? GradeCode::Pass
                         : grade == ResultGrade::Taken ? GradeCode::Taken
                                                       : GradeCode::Other;
  PostToSupervisor(TDMSG_TEST_SCORED, static_cast<int32_t>(code));
}

void Supervisor::HandleSupervisorMessage(SupervisorMessage type, int32_t data) {
  const auto lowWord = static_cast<uint16_t>(data);
  switch (type) {
    case TDMSG_REGISTER: supervisorWindow_ = lowWord; break;
    case TDMSG_ADD_TIME:
      if (const Status added = AddTime(driver_.run, lowWord); !added) ShowFailure(added.error());
      break;
    case TDMSG_END_TEST: PostDeliveryState(driver_, DeliveryState::DELIVERY_EXIT); break;
    case TDMSG_QUERY_TIME: PostToSupervisor(TDMSG_TIME_LEFT, SecondsLeft(driver_.run)); break;
    default: break;
  }
}

}  // namespace krv

// The messages between the driver and the program that supervises the test centre's seats.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/desktop/registered_message.h"

namespace krv {

struct Driver;

enum class SupervisorMessage : uint32_t {
  TDMSG_REGISTER = 0,
  TDMSG_DRIVER_STARTED = 1,
  TDMSG_ADD_TIME = 2,
  TDMSG_END_TEST = 3,
  TDMSG_QUERY_TIME = 4,
  TDMSG_TIME_LEFT = 5,
  TDMSG_DRIVER_EXITING = 6,
  TDMSG_TEST_SCORED = 7,
  TDMSG_TIMED_PART_STARTED = 8,
};

class Supervisor {
 public:
  explicit Supervisor(Driver& driver) : driver_(driver) {}

  // From here on the driver listens.
  void AnnounceDriver();
  // Does nothing until a supervisor has registered.
  void PostToSupervisor(SupervisorMessage type, int32_t data = 0) const;
  void ReportGrade() const;

 private:
  void HandleSupervisorMessage(SupervisorMessage type, int32_t data);

  Driver& driver_;
  std::optional<desktop::MessagePort> port_;
  desktop::WindowHandle supervisorWindow_ = 0;
};

}  // namespace krv

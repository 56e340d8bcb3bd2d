#include "platform/desktop/session.h"

#include "platform/desktop/qt_task_protocol.h"

namespace desktop {

Session::Session() : service_(std::make_unique<TaskService>()) {}
Session::~Session() = default;

}  // namespace desktop

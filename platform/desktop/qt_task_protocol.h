// How one of our programs asks another about its windows: both ends of org.quarnex.Task.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop/qt_bus.h"
#include "platform/desktop/task_window.h"

namespace desktop {

// Answers for this program's windows while it exists.
class TaskService {
 public:
  TaskService();
  ~TaskService();

 private:
  std::shared_ptr<Bus> bus_ = Bus::Share();
  BusObject object_;
};

// Each question waits a few seconds at most, and dispatches no messages.
class RemoteTask {
 public:
  // The processes that have a TaskService.
  static std::vector<pid_t> All();

  explicit RemoteTask(pid_t pid) : pid_(pid) {}

  // Nothing when it has no TaskService or does not answer. The list leaves the task out.
  std::optional<std::vector<TaskWindow>> TopWindows() const;
  std::optional<gui::Rect> MoveWindow(uint32_t id, const gui::Rect& bounds) const;
  void ActivateWindow(uint32_t id) const;
  void CloseWindow(uint32_t id) const;
  bool DeleteMenuItem(uint32_t id, int menu, int item) const;

 private:
  // The one value of an answer that has this signature.
  std::optional<QVariant> Ask(const QString& method, const QVariantList& arguments,
                              const QString& signature) const;

  std::shared_ptr<Bus> bus_ = Bus::Share();
  pid_t pid_;
};

}  // namespace desktop

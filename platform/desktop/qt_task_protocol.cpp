#include "platform/desktop/qt_task_protocol.h"

#include <unistd.h>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QRect>

#include "platform/desktop/qt_own_windows.h"

namespace desktop {
namespace {

constexpr char kNamePrefix[] = "org.quarnex.Task.P";
constexpr char kPath[] = "/org/quarnex/Task";
constexpr char kInterface[] = "org.quarnex.Task";
constexpr char kRectSignature[] = "(iiii)";
constexpr char kWindowListSignature[] = "a(uss(iiii)bb)";
constexpr std::chrono::milliseconds kAnswerLimit{5000};

QString NameOf(pid_t pid) {
  return kNamePrefix + QString::number(pid);
}

QRect ToQRect(const gui::Rect& rect) {
  return {rect.left, rect.top, rect.width(), rect.height()};
}

gui::Rect FromQRect(const QRect& rect) {
  return gui::Rect::At({rect.x(), rect.y()}, {rect.width(), rect.height()});
}

}  // namespace

QDBusArgument& operator<<(QDBusArgument& out, const TaskWindow& window) {
  out.beginStructure();
  out << window.id << ToBus(window.className) << ToBus(window.title) << ToQRect(window.bounds)
      << window.visible << window.enabled;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, TaskWindow& window) {
  QString className;
  QString title;
  QRect bounds;
  in.beginStructure();
  in >> window.id >> className >> title >> bounds >> window.visible >> window.enabled;
  in.endStructure();
  window.className = FromBus(className);
  window.title = FromBus(title);
  window.bounds = FromQRect(bounds);
  return in;
}

namespace {

QVariantList ServeList(const QVariantList&) {
  qDBusRegisterMetaType<TaskWindow>();
  qDBusRegisterMetaType<std::vector<TaskWindow>>();
  return {QVariant::fromValue(own::TopWindows())};
}

QVariantList ServeMove(const QVariantList& in) {
  const gui::Rect bounds =
      gui::Rect::At({in[1].toInt(), in[2].toInt()}, {in[3].toInt(), in[4].toInt()});
  return {ToQRect(own::MoveWindow(in[0].toUInt(), bounds))};
}

QVariantList ServeActivate(const QVariantList& in) {
  own::ActivateWindow(in[0].toUInt());
  return {};
}

QVariantList ServeClose(const QVariantList& in) {
  own::CloseWindow(in[0].toUInt());
  return {};
}

QVariantList ServeDeleteMenuItem(const QVariantList& in) {
  return {own::DeleteMenuItem(in[0].toUInt(), in[1].toInt(), in[2].toInt())};
}

}  // namespace

TaskService::TaskService()
    : object_(*bus_, kPath, kInterface,
              {{"ListWindows", "", kWindowListSignature, ServeList},
               {"Move", "uiiii", kRectSignature, ServeMove},
               {"Activate", "u", "", ServeActivate},
               {"Close", "u", "", ServeClose},
               {"DeleteMenuItem", "uii", "b", ServeDeleteMenuItem}}) {
  if (object_.registered()) bus_->connection().registerService(NameOf(getpid()));
}

TaskService::~TaskService() {
  if (object_.registered()) bus_->connection().unregisterService(NameOf(getpid()));
}

std::vector<pid_t> RemoteTask::All() {
  const std::shared_ptr<Bus> bus = Bus::Share();
  std::vector<pid_t> pids;
  if (!bus->connection().isConnected()) return pids;
  for (QString name : bus->connection().interface()->registeredServiceNames().value()) {
    if (name.startsWith(kNamePrefix)) pids.push_back(name.remove(kNamePrefix).toInt());
  }
  return pids;
}

std::optional<std::vector<TaskWindow>> RemoteTask::TopWindows() const {
  const std::optional<QVariant> list = Ask("ListWindows", {}, kWindowListSignature);
  if (!list) return std::nullopt;
  return qdbus_cast<std::vector<TaskWindow>>(*list);
}

std::optional<gui::Rect> RemoteTask::MoveWindow(uint32_t id, const gui::Rect& bounds) const {
  const std::optional<QVariant> taken =
      Ask("Move", {id, bounds.left, bounds.top, bounds.width(), bounds.height()}, kRectSignature);
  if (!taken) return std::nullopt;
  return FromQRect(qdbus_cast<QRect>(*taken));
}

void RemoteTask::ActivateWindow(uint32_t id) const {
  Ask("Activate", {id}, {});
}

void RemoteTask::CloseWindow(uint32_t id) const {
  bus_->connection().send(MakeCall(NameOf(pid_), kPath, kInterface, "Close", {id}));
  bus_->Flush();
}

bool RemoteTask::DeleteMenuItem(uint32_t id, int menu, int item) const {
  return Ask("DeleteMenuItem", {id, menu, item}, "b").value_or(false).toBool();
}

std::optional<QVariant> RemoteTask::Ask(const QString& method, const QVariantList& arguments,
                                        const QString& signature) const {
  const QDBusMessage reply =
      bus_->connection().call(MakeCall(NameOf(pid_), kPath, kInterface, method, arguments),
                              QDBus::Block, kAnswerLimit.count());
  if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != signature) {
    return std::nullopt;
  }
  return reply.arguments().value(0);
}

}  // namespace desktop
